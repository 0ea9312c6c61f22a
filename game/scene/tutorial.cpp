#include "scene/tutorial.h"

#include <algorithm>
#include <set>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/scenes.h"
#include "engine/core/touch.h"
#include "engine/core/transitions.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "scene/gameScene.h"
#include "src/battle/objLoot.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/ui/contentSize.h"
#include "src/ui/screenDim.h"
#include "src/ui/tutorialBubble.h"
#include "src/ui/upperText.h"

Tutorial tutorial;

namespace {

engine::Point centre() { return {W() / 2, H() / 2}; }

constexpr double kStep2Gold = 18;  // what step 2 leaves the player at least

}  // namespace

engine::Group* Tutorial::hudLayer() const {
  auto* layer = g.get();
  auto* scene = layer ? dynamic_cast<GScene*>(layer->parent()) : nullptr;
  return scene ? scene->hudLayer() : nullptr;
}

void Tutorial::init(const InitOptions& o) {
  unwatch();
  if (auto* old = g.get()) old->removeSelf();
  g.reset();
  inProgressToShow = false;
  shownStep_ = 0;
  darkeningConsumes_ = false;
  ++serial_;
  home_ = {};
  hudBefore_.clear();
  raised_.clear();
  transferdObj.reset();
  if (!o.parent) return;

  auto layer = std::make_shared<tutorialLayer>();
  layer->name = "tutorial";
  o.parent->insert(layer);
  layer->isVisible = false;
  g = layer;

  bbg = addScreenDim(layer.get(), {.name = "tutorialDarkening",
                                   .alpha = 0.75f,
                                   .touch = [](engine::TouchEvent&) { return tutorial.darkeningConsumes_; }});

  auto hand = engine::newImageRect(layer.get(), "img/ui_tutorial_pointer.png", 0.2f * W(), 0.2f * W());
  hand->anchorX = hand->anchorY = 0;
  hand->name = "tutorialHand";
  pointer = hand;

  auto zone = engine::newRect(layer.get(), 0, 0, 1, 1);
  zone->setFillColor(0, 0, 0);
  zone->alpha = 0.01f;
  zone->name = "tutorialTapZone";
  // Never consumes: the same tap goes on to the target below.
  zone->addTouchListener([](engine::TouchEvent& e) {
    if (e.phase == engine::TouchPhase::Ended && tutorial.isShown()) {
      tutorial.darkeningConsumes_ = false;
      tutorial.finishStep();
    }
    return false;
  });
  tapZone = zone;
}

void Tutorial::buildBubble(const TutorialStep& s, engine::Point at) {
  auto* layer = g.get();
  if (auto* old = bubble.get()) old->removeSelf();
  const float bw = s.bubble.w.value_or(0.48f * W());
  const float bh = s.bubble.h.value_or(0.08f * H());
  auto b = makeTutorialBubble(layer, bw, bh, s.bubble.corner);
  b->x = at.x;
  b->y = at.y;
  bubble = b;

  // The step number in its circle at the bubble's left end.
  const float c = 0.15f * bw;
  auto circle = engine::newImageRect(b.get(), "img/ui_tutorial_circle_bg.png", c, c);
  circle->x = -bw / 2 + 0.75f * c;
  circle->y = -2;
  stepBg = circle;
  const float numSize = 0.024f * H();
  auto num = newBitmapText({.parent = b.get(), .text = std::to_string(s.stepId), .x = circle->x, .y = circle->y,
                            .size = numSize, .font = std::string(FONT[2])});
  if (num->height() > c) {
    num->setFontSize(numSize * c / num->height());
    num->y = circle->y - 0.25f * num->fontSize();
  }
  stepNum = num;

  const auto fit = tutorialTextBox(bw, bh, circle->x + c / 2);
  auto text = newBitmapText({.parent = b.get(), .text = upperText(lang.getString(s.info)), .x = fit.left, .y = 0,
                             .size = 0.02f * H(), .font = std::string(FONT[1]), .align = "left",
                             .width = std::min(0.42f * W(), fit.width)});
  scaleTextToWidth(text.get(), 1.5f * bw);
  fitTutorialText(text.get(), fit);
  text->y = -0.25f * text->fontSize();
  recolorBitmapText(text.get(), MY_COLORS.ui_tutorial_text_acc);
  tutText = text;
}

void Tutorial::lift(const std::shared_ptr<engine::DisplayObject>& obj) {
  auto* layer = g.get();
  engine::Group* from = obj->parent();
  if (!layer || !from) return;
  home_ = {engine::handleOf(from), from->childIndex(obj.get()), {obj->x, obj->y}};
  const engine::Point screen = from->localToContent(obj->x, obj->y);
  // Just above the darkening, under the bubble, the hand and the tap zone.
  transferObjectToGroup(obj, layer, 2);
  const engine::Point local = layer->contentToLocal(screen.x, screen.y);
  obj->x = local.x;
  obj->y = local.y;
  transferdObj = obj;
}

void Tutorial::putBack() {
  auto obj = transferdObj.lock();
  transferdObj.reset();
  const Home h = home_;
  home_ = {};
  if (!obj) return;
  auto* group = h.group.get();
  if (!group) {
    // What it belonged to is gone; a stray copy above the darkening helps nobody.
    obj->removeSelf();
    return;
  }
  transferObjectToGroup(obj, group, h.index);
  obj->x = h.pos.x;
  obj->y = h.pos.y;
}

void Tutorial::showStep(const TutorialStep& s) {
  auto* layer = g.get();
  auto* dark = bbg.get();
  auto* zone = tapZone.get();
  auto* hand = pointer.get();
  if (!layer || !dark || !zone || !hand) return;
  ++serial_;
  shownStep_ = s.stepId;
  inProgressToShow = true;

  engine::Point origin = centre();
  auto obj = s.objToShow.lock();
  if (obj && obj->parent() != layer) {
    lift(obj);
    if (transferdObj.get()) origin = {obj->x, obj->y};
  }

  buildBubble(s, {origin.x + s.bubble.x, origin.y + s.bubble.y});
  zone->x = origin.x + s.tapZone.x;
  zone->y = origin.y + s.tapZone.y;
  zone->setWidth(s.tapZone.w);
  zone->setHeight(s.tapZone.h);
  zone->isVisible = true;
  hand->toFront();
  zone->toFront();
  dark->toBack();
  layer->isVisible = true;

  const engine::Point start{origin.x + s.pointer.x, origin.y + s.pointer.y};
  // Without a lifted object the sweep's end counts from the centre like its start,
  // with one from the new start.
  const engine::Point end = transferdObj.get() ? engine::Point{start.x + s.pointer.endX, start.y + s.pointer.endY}
                                               : engine::Point{origin.x + s.pointer.endX, origin.y + s.pointer.endY};
  animatePointer(s.pointer.animation, start, end, s.pointer.time);

  if (s.stepId == 2) {
    zone->isVisible = false;
    const uint64_t serial = serial_;
    engine::Handle<engine::DisplayObject> weakZone = tapZone;
    engine::delayedCall(kStep2ZoneDelay, [serial, weakZone] {
      if (tutorial.serial_ != serial || !tutorial.isShown()) return;
      if (auto* z = weakZone.get()) z->isVisible = true;
    });
    dropCoins();
  }
  darkeningConsumes_ = true;
  watch();
}

void Tutorial::dropCoins() {
  auto* layer = g.get();
  auto* hand = pointer.get();
  if (!layer) return;
  const engine::Point c = centre();
  for (int i = 0; i < kCoins; ++i)
    objLoot::create({.parent = layer, .type = "gold", .amount = 1, .x = c.x, .y = c.y - 0.05f * H(), .scale = 1.1f,
                     .scene = layer->parent(), .forTutorial = true});
  if (hand) hand->toFront();
}

void Tutorial::animatePointer(const std::string& kind, engine::Point start, engine::Point end, int time) {
  auto* hand = pointer.get();
  if (!hand) return;
  engine::transitions().cancel(hand);
  hand->xScale = hand->yScale = 1;
  hand->x = start.x;
  hand->y = start.y;
  if (kind == "move") {
    engine::transitions().to(hand, {.x = end.x, .y = end.y, .time = time, .transition = "inOutQuad",
                                    .iterations = -1, .reverse = true});
  } else {
    engine::transitions().to(hand, {.x = start.x + 4, .y = start.y + 4, .xScale = 1.05, .yScale = 1.05, .time = 550,
                                    .transition = "inOutQuad", .iterations = -1, .reverse = true});
  }
}

void Tutorial::finishStep() {
  if (!isShown()) return;
  const int step = shownStep_;
  const bool topUp = step == 2 && resources.get("gold") < kStep2Gold;
  if (topUp) resources.set("gold", kStep2Gold);
  playerStats.statistic.tutorial_step += 1;
  auto* layer = g.get();
  engine::Group* scene = layer ? layer->parent() : nullptr;
  hide();
  if (topUp)
    if (auto* host = battleHostOf(scene)) host->updateRes();
}

void Tutorial::sendCoinsToLootLayer() {
  auto* layer = g.get();
  auto* scene = layer ? dynamic_cast<GScene*>(layer->parent()) : nullptr;
  auto* holder = scene ? dynamic_cast<engine::Group*>(scene->getSDGroup("objHolder")) : nullptr;
  if (!holder) return;
  std::vector<std::shared_ptr<objLoot>> coins;
  for (const auto& child : layer->children())
    if (auto pile = std::dynamic_pointer_cast<objLoot>(child); pile && !pile->isGone()) coins.push_back(pile);
  for (auto& pile : coins) {
    const engine::Point screen = layer->localToContent(pile->x, pile->y);
    holder->insert(pile);
    const engine::Point local = holder->contentToLocal(screen.x, screen.y);
    pile->x = local.x;
    pile->y = local.y;
  }
}

void Tutorial::returnWindows() {
  auto* hud = hudLayer();
  for (auto& w : raised_)
    if (auto obj = w.lock(); obj && hud) hud->insert(obj);
  raised_.clear();
  hudBefore_.clear();
}

void Tutorial::hide() {
  unwatch();
  if (auto* hand = pointer.get()) engine::transitions().cancel(hand);
  // Whatever the step borrowed goes home before the overlay disappears with it.
  putBack();
  sendCoinsToLootLayer();
  returnWindows();
  inProgressToShow = false;
  shownStep_ = 0;
  darkeningConsumes_ = false;
  if (auto* layer = g.get()) layer->isVisible = false;
}

void Tutorial::watch() {
  unwatch();
  hudBefore_.clear();
  if (auto* hud = hudLayer())
    for (const auto& child : hud->children()) hudBefore_.emplace_back(child);
  frameId_ = engine::events().addFrameListener([](const engine::FrameEvent&) { tutorial.onFrame(); });
  watching_ = true;
}

void Tutorial::unwatch() {
  if (watching_) engine::events().remove(frameId_);
  watching_ = false;
}

void Tutorial::onFrame() {
  auto* layer = g.get();
  if (!layer) {
    // The scene went away with the step on screen; the next scene starts afresh.
    unwatch();
    inProgressToShow = false;
    shownStep_ = 0;
    return;
  }
  if (!isShown()) return;
  // The lifted object's home went away (its panel was closed): the copy goes too, and
  // the tap zone stays to end the step.
  if (auto* obj = transferdObj.get(); obj && !home_.group.get()) {
    obj->removeSelf();
    transferdObj.reset();
  }
  // Windows opened into the heads-up display while the step shows come above the
  // darkening, so that they work; they go back when the step ends.
  auto* hud = hudLayer();
  if (!hud) return;
  std::set<const engine::DisplayObject*> before;
  for (const auto& h : hudBefore_)
    if (auto* o = h.get()) before.insert(o);
  std::vector<std::shared_ptr<engine::DisplayObject>> fresh;
  for (const auto& child : hud->children())
    // A panel made meanwhile stays below: it is not a window, and above it would cover the zone.
    if (!before.count(child.get()) && !child->isGone() && !dynamic_cast<uiScreenPanel*>(child.get()))
      fresh.push_back(child);
  for (auto& obj : fresh) {
    layer->insert(obj);
    raised_.emplace_back(obj);
  }
}
