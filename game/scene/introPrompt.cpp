#include "scene/introPrompt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/timers.h"
#include "engine/services/clock.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"

namespace introPrompt {
namespace {
// Where the intro's art leaves room: the letters' middle at 0.806 of the box's height,
// capitals 0.03 of it tall.
constexpr float kMiddle = 0.806f, kSize = 0.0417f;
}  // namespace

float alphaAt(int64_t ms) {
  if (ms < kShowAtMs) return 0;
  const float t = float(ms - kShowAtMs) / 1000.f;
  const float in = std::min(1.f, t / 0.4f);
  const float pulse = 0.5f + 0.5f * std::sin(t * 5);
  return in * (0.65f + 0.35f * pulse);
}

std::shared_ptr<engine::BitmapText> create(engine::Group* parent, const engine::Rect& videoBox, float visibleWidth,
                                           const engine::Handle<engine::VideoObject>& video) {
  const float size = kSize * videoBox.height();
  auto t = engine::BitmapText::create(parent, {.text = lang.getString("tap_to_begin"),
                                               .font = std::string(FONT[2]),
                                               .fontSize = size,
                                               .x = (videoBox.xMin + videoBox.xMax) / 2,
                                               .y = videoBox.yMin + kMiddle * videoBox.height()});
  scaleTextToWidth(t.get(), 0.9f * visibleWidth, size);
  t->name = "introPrompt";
  t->alpha = 0;
  const int64_t start = engine::clock().millis();
  engine::BitmapText* self = t.get();
  engine::timers().start(
      1,
      [self, video, start](engine::TimerEvent&) {
        const auto* v = video.get();
        const bool paced = v && !v->ended() && v->currentTime() >= 0;
        self->alpha = alphaAt(paced ? v->currentTime() : engine::clock().millis() - start);
      },
      -1, "", t);
  return t;
}

}  // namespace introPrompt
