#include "engine/core/desktopAds.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/nativeLayer.h"
#include "engine/core/runtime.h"
#include "engine/core/touch.h"
#include "engine/core/ttfText.h"
#include "engine/services/ads.h"
#include "engine/services/clock.h"

namespace engine {
namespace {

std::shared_ptr<DisplayObject> button(Group* parent, const std::string& name, float x, float y, float w, float h,
                                      std::function<void()> action) {
  auto b = newRoundedRect(parent, x, y, w, h, h / 2);
  b->name = name;
  b->addTouchListener([action = std::move(action)](TouchEvent& e) {
    if (e.phase == TouchPhase::Ended) action();
    return true;
  });
  return b;
}

// A five-pointed star, the made-up product's emblem.
std::vector<Point> star(float outer, float inner) {
  std::vector<Point> v;
  for (int i = 0; i < 10; ++i) {
    float a = float(i) * 3.14159265f / 5 - 3.14159265f / 2;
    float r = i % 2 ? inner : outer;
    v.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return v;
}

// The card's texts. A first line in a font size costs up to a millisecond or two (the
// font opened, its glyphs hinted), so they are drawn once an advert is loaded, one a
// frame, and the card only places them.
struct CardText {
  const char* font;
  float size;
  Color color;
};
enum { kRewardedTag, kTag, kName, kSlogan, kPlay, kCountdown, kSkip, kTexts };
constexpr CardText kCardTexts[kTexts] = {
    {kTtfBold, 13, {1, 1, 1, 0.7f}},             // kRewardedTag
    {kTtfBold, 13, {1, 1, 1, 0.7f}},             // kTag
    {kTtfBold, 34, {1, 1, 1, 1}},                // kName
    {kTtfBoldItalic, 16, {0.85f, 0.92f, 1, 1}},  // kSlogan
    {kTtfBold, 20, {1, 1, 1, 1}},                // kPlay
    {kTtfBold, 16, {1, 1, 1, 1}},                // kCountdown
    {kTtfBold, 15, {1, 1, 1, 0.9f}}};            // kSkip

int countdownSeconds() { return std::max(0, (adsSettings().countdownMs + 999) / 1000); }

std::string cardText(size_t i) {
  const AdsSettings::CardTexts& t = adsSettings().card;
  switch (i) {
    case kRewardedTag: return t.rewardedAdvert;
    case kTag: return t.advert;
    case kName: return t.name;
    case kSlogan: return t.slogan;
    case kPlay: return t.play;
    case kCountdown: return std::to_string(countdownSeconds());
    default: return t.skip;
  }
}

// A button at least minW wide and wide enough for text i with a margin each side: the
// words come in the player's language, some much longer than the English.
float buttonWidth(size_t i, float minW, float margin) {
  const CardText& t = kCardTexts[i];
  return std::max(minW, ttfTextWidth(cardText(i), t.font, t.size) + 2 * margin);
}

}  // namespace

DesktopAds::~DesktopAds() {
  // The ticker notices on its own that this service is gone (see present): at process
  // exit the queue may already be destroyed, so it is not touched here.
  if (Group* c = card_.get()) c->removeSelf();
}

int DesktopAds::loadDelayMs(const std::string&) const { return adsSettings().loadDelayMs; }
bool DesktopAds::enabled() const { return adsSettings().enabled; }

// Every placement shows the same texts: a later load starts over, skipping what is
// drawn, and the earlier run stops.
void DesktopAds::prepare(const std::string&) { drawAhead(0, ++aheadRun_); }

void DesktopAds::drawAhead(size_t i, int run) {
  if (i >= kTexts || run != aheadRun_) return;
  if (aheadScale_ != contentArea().scale) {  // drawn for another window size: of no use
    ahead_.clear();
    aheadScale_ = contentArea().scale;
  }
  ahead_.resize(kTexts);
  auto later = [this, alive = aliveToken(), run](size_t j) {
    serviceQueue().post([this, alive, run, j] {
      if (!alive.expired()) drawAhead(j, run);
    });
  };
  if (ahead_[i]) {
    drawAhead(i + 1, run);
  } else if (aheadFrame_ == frameNumber()) {
    later(i);  // one line a frame
  } else {
    const CardText& t = kCardTexts[i];
    ahead_[i] = TtfLine::create(nullptr, cardText(i), 0, 0, t.font, t.size, t.color);
    aheadFrame_ = frameNumber();
    later(i + 1);
  }
}

std::shared_ptr<TtfLine> DesktopAds::line(Group* parent, size_t i, float x, float y) {
  std::shared_ptr<TtfLine> l;
  if (i < ahead_.size() && aheadScale_ == contentArea().scale) l = std::move(ahead_[i]);
  const CardText& t = kCardTexts[i];
  if (l) l->setText(cardText(i));  // the countdown's settings may have changed since
  else l = TtfLine::create(nullptr, cardText(i), 0, 0, t.font, t.size, t.color);
  l->x = x;
  l->y = y;
  parent->insert(l);
  return l;
}

void DesktopAds::present(const std::string& placementId) {
  const Rect vis = contentArea().visible();
  const float cx = (vis.xMin + vis.xMax) / 2, cy = (vis.yMin + vis.yMax) / 2;
  const float W = vis.width(), H = vis.height();
  auto card = newGroup(nativeLayer());
  raiseNativeLayer();
  card->name = "advertCard";
  card_ = card;

  auto bg = newRect(card.get(), cx, cy, W, H);
  bg->setFillGradient({0.16f, 0.09f, 0.36f, 1}, {0.05f, 0.32f, 0.52f, 1}, 90);
  bg->addTouchListener([](TouchEvent&) { return true; });  // nothing below is reachable

  const bool rewarded = placementId.rfind("Rewarded", 0) == 0;
  const float top = vis.yMin + contentArea().safe.top;
  auto tag = line(card.get(), rewarded ? kRewardedTag : kTag, vis.xMin + 16, top + 26);
  tag->anchorX = 0;

  // The advert itself: an invented game, so nothing real is promoted.
  const float ey = cy - H * 0.12f, r = W * 0.3f;
  auto sky = newCircle(card.get(), cx, ey, r);
  sky->setFillGradient({0.55f, 0.82f, 1, 0.6f}, {0.3f, 0.55f, 0.95f, 0.1f}, 90);
  for (auto [dx, dy, cr] : {std::tuple{-0.45f, 0.55f, 0.3f}, {0.0f, 0.48f, 0.38f}, {0.45f, 0.56f, 0.28f}}) {
    auto cloud = newCircle(card.get(), cx + dx * r, ey + dy * r, cr * r);
    cloud->setFillColor(0.95f, 0.97f, 1, 1);
  }
  auto emblem = newPolygon(card.get(), cx, ey - r * 0.12f, star(W * 0.17f, W * 0.072f));
  emblem->setFillGradient({1, 0.9f, 0.4f, 1}, {0.98f, 0.55f, 0.15f, 1}, 90);
  emblem->strokeWidth = 3;
  emblem->setStrokeColor(1, 1, 1, 0.85f);
  line(card.get(), kName, cx, cy + H * 0.07f);
  line(card.get(), kSlogan, cx, cy + H * 0.07f + 40);
  auto cta = newRoundedRect(card.get(), cx, cy + H * 0.25f, std::min(W - 32, buttonWidth(kPlay, W * 0.56f, 24)), 54, 27);
  cta->name = "advertPlay";
  cta->setFillGradient({0.35f, 0.9f, 0.45f, 1}, {0.12f, 0.62f, 0.28f, 1}, 90);
  line(card.get(), kPlay, cx, cy + H * 0.25f);

  // Countdown in the top-right corner; it becomes the close button.
  const float bx = vis.xMax - 36, by = top + 30;
  auto ring = newCircle(card.get(), bx, by, 18);
  ring->name = "advertCountdown";
  ring->setFillColor(0, 0, 0, 0.35f);
  ring->strokeWidth = 2;
  ring->setStrokeColor(1, 1, 1, 0.8f);
  secondsLeft_ = countdownSeconds();
  countdownText_ = line(card.get(), kCountdown, bx, by);

  auto skipGroup = newGroup(card.get());
  skipGroup->name = "advertSkip";
  const float skipW = buttonWidth(kSkip, 84, 14);
  auto skipBtn = button(skipGroup.get(), "advertSkipButton", vis.xMin + 10 + skipW / 2, vis.yMax - contentArea().safe.bottom - 40, skipW,
                        34, [this] { skip(); });
  skipBtn->setFillColor(0, 0, 0, 0.35f);
  line(skipGroup.get(), kSkip, skipBtn->x, skipBtn->y);

  startedAt_ = clock().millis();
  counting_ = true;
  auto id = std::make_shared<ServiceQueue::Id>(0);
  ticker_ = *id = serviceQueue().addTicker([this, alive = aliveToken(), id](int64_t now) {
    if (alive.expired()) serviceQueue().removeTicker(*id);
    else tick(now);
  });
  if (adsSettings().countdownMs <= 0) tick(startedAt_);
}

void DesktopAds::tick(int64_t now) {
  if (!counting_) return;
  Group* card = card_.get();
  if (!card) {  // an engine reset took the card away: the advert ends unwatched
    end(false);
    return;
  }
  int64_t left = adsSettings().countdownMs - (now - startedAt_);
  int secs = int(std::max<int64_t>(0, (left + 999) / 1000));
  if (secs != secondsLeft_) {
    secondsLeft_ = secs;
    if (auto* t = static_cast<TtfLine*>(countdownText_.get())) t->setText(std::to_string(secs));
  }
  if (left <= 0) {
    counting_ = false;
    showCloseButton();
  }
}

void DesktopAds::showCloseButton() {
  Group* card = card_.get();
  if (!card) return;
  if (DisplayObject* t = countdownText_.get()) t->removeSelf();
  if (DisplayObject* s = card->findByName("advertSkip")) s->isVisible = false;
  DisplayObject* ring = card->findByName("advertCountdown");
  float bx = ring ? ring->x : 0, by = ring ? ring->y : 0;
  if (ring) ring->removeSelf();
  auto b = button(card, "advertClose", bx, by, 36, 36, [this] { close(); });
  b->setFillColor(1, 1, 1, 0.95f);
  for (float rot : {45.f, -45.f}) {
    auto bar = newRect(card, bx, by, 18, 3);
    bar->rotation = rot;
    bar->setFillColor(0.15f, 0.12f, 0.25f, 1);
  }
}

void DesktopAds::close() {
  if (!card_.get()) return;
  end(!counting_);
}

void DesktopAds::skip() {
  if (!card_.get()) return;
  end(false);
}

void DesktopAds::end(bool completed) {
  counting_ = false;
  if (ticker_) serviceQueue().removeTicker(ticker_);
  ticker_ = 0;
  if (Group* c = card_.get()) c->removeSelf();
  card_.reset();
  finish(completed);
}

}  // namespace engine
