#include "src/windows/uiWindowCredits.h"

#include "engine/core/contentArea.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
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
  const Line lines[] = {{"game_by", small, false, 0},       {"developer_name_a", large, true, 0.3f},
                        {"developer_name_b", large, true, 0.2f}, {"materials_used", small, false, 1.6f},
                        {"credits_mat_a", medium, true, 0.3f}, {"credits_mat_b", medium, true, 0.2f},
                        {"credits_mat_c", medium, true, 0.2f}, {"credits_mat_d", medium, true, 0.2f}};
  // Each line stands under the one before, by their heights and a gap, so large
  // lines never run into each other; a line wider than the window is shrunk.
  const float width = o.width > 0 ? o.width : 0.6f * engine::contentArea().width;
  float bottom = 0;
  for (const auto& l : lines) {
    const std::string s = lang.getString(l.key);
    auto t = newBitmapText({.parent = c.get(), .text = l.caps ? upperText(s) : s, .y = 0, .size = l.size,
                            .font = std::string(FONT[1])});
    scaleTextToWidth(t.get(), width, l.size);
    const float top = bottom + l.gapBefore * 0.02f * ch;
    t->y = top + t->height() / 2;
    bottom = top + t->height();
    t->name = std::string("credits_") + l.key;
  }
  return c;
}
