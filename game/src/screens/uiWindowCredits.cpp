#include "src/screens/uiWindowCredits.h"

#include "engine/core/contentArea.h"
#include "libs/lang.h"
#include "libs/quenlithDisplay.h"
#include "src/model/gameGlobals.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/upperText.h"

std::shared_ptr<uiWindowCredits> uiWindowCredits::create(const Options& o) {
  auto c = std::make_shared<uiWindowCredits>();
  placeComponent(c, o.parent, o.x, o.y, 1);
  c->isVisible = false;
  const float ch = engine::contentArea().height;
  const float small = 0.0145f * ch, large = 0.025f * ch, medium = 0.015f * ch;
  struct Line {
    const char* key;
    float size;
    bool caps;
    float gapBefore;
  };
  const Line lines[] = {{"game_by", small, false, 0},         {"developer_name_a", large, true, 0.6f},
                        {"developer_name_b", large, true, 0.4f}, {"materials_used", small, false, 1.6f},
                        {"credits_mat_a", medium, true, 0.6f},   {"credits_mat_b", medium, true, 0.4f},
                        {"credits_mat_c", medium, true, 0.4f},   {"credits_mat_d", medium, true, 0.4f}};
  float y = 0;
  for (const auto& l : lines) {
    y += l.gapBefore * 0.04f * ch;
    const std::string s = lang.getString(l.key);
    auto t = newBitmapText({.parent = c.get(), .text = l.caps ? upperText(s) : s, .y = y, .size = l.size,
                            .font = std::string(FONT[1])});
    t->name = std::string("credits_") + l.key;
  }
  return c;
}
