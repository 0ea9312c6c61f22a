/*
 * Moves the game between named scenes. gotoScene() makes or revives the target and sends the
 * "will" phases, then either finishes at once or leaves an Effect for update() to animate by the
 * clock. finishChange() puts both views back to normal, sends the "did" phases and destroys or
 * keeps the scene that was left. current_ is set before the phases run, so a scene may change
 * scenes from inside one, and comparing current_ afterwards reveals it.
 */
#include "engine/core/scenes.h"

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/log.h"
#include "engine/core/timers.h"
#include "engine/core/touch.h"
#include "engine/services/clock.h"

namespace engine {

Composer& composer() {
  static Composer c;
  return c;
}

Composer::Composer() { reset(); }

// Scenes are dropped without hide or destroy being sent, and a running effect is not completed.
// The registered factories and the visit count stay.
void Composer::reset() {
  effect_.reset();
  if (current_ && current_->view_) current_->view_->removeSelf();
  current_.reset();
  kept_.clear();
  if (stage_) stage_->removeSelf();
  stage_ = newGroup();
  stage_->name = "stage";
  scenes_ = newGroup(stage_.get());
  scenes_->name = "scenes";
  touches().setRoot(stage_.get());
}

void Composer::registerScene(const std::string& name, std::function<std::unique_ptr<Scene>()> factory) {
  factories_[name] = std::move(factory);
}

bool Composer::gotoScene(const std::string& name, const SceneOptions& options) {
  auto f = factories_.find(name);
  if (f == factories_.end()) {
    logLine("scenes: unknown scene \"" + name + "\"");
    return false;
  }
  if (effect_) finishChange();  // a change asked during an effect completes the running one first
  std::string kind = options.effect;
  if (!kind.empty() && kind != "fade" && kind != "crossFade" && kind != "zoomInOut") {
    logLine("scenes: unknown effect \"" + kind + "\", changing without one");
    kind.clear();
  }

  // Raised before create(), so a delayed call scheduled there already carries the new scene's
  // visit.
  ++visit_;
  SceneEvent ev{"", options.params};
  std::shared_ptr<Scene> from = current_;
  std::shared_ptr<Scene> to;
  bool fresh = true;
  // A kept scene is revived first; with recycling off, going to the current scene shows the same
  // object again; otherwise the factory makes one. With recycling on, going to the current name
  // therefore replaces it with a new object.
  if (auto k = kept_.find(name); k != kept_.end() && k->second != from) {
    to = k->second;
    fresh = false;
  } else if (from && from->name_ == name && !recycleOnSceneChange) {
    to = from;
    fresh = false;
  } else {
    to = std::shared_ptr<Scene>(f->second().release());
    if (!to) {
      logLine("scenes: scene \"" + name + "\" could not be made");
      return false;
    }
  }
  to->name_ = name;
  if (fresh) {
    to->view_ = newGroup(scenes_.get());
    to->view_->name = name;
  } else if (to->view_) {
    scenes_->insert(to->view_);
    to->view_->isVisible = true;
  }
  current_ = to;
  if (fresh) {
    SceneEvent ce = ev;
    to->create(ce);
  }
  SceneEvent will = ev;
  will.phase = "will";
  if (from && from != to) from->hide(will);
  if (current_ != to) return true;  // the scene changed again from inside its own phases
  to->show(will);
  if (current_ != to) return true;

  effect_ = std::make_unique<Effect>(Effect{kind, clock().millis(), std::max(0, options.time), from, to, ev});
  if (kind.empty() || effect_->time == 0 || !from || from == to) {
    finishChange();
  } else {
    // Puts both views in their starting look now, so the new one does not appear in full before
    // the first update().
    applyEffect(0);
  }
  return true;
}

void Composer::applyEffect(float t) {
  Effect& e = *effect_;
  Group* a = e.from && e.from->view_ ? e.from->view_.get() : nullptr;
  Group* b = e.to->view_.get();
  // The shift keeps the centre of the content still: at width 320 and scale 0.5, x is 80, and the
  // middle stays at 80 + 160 * 0.5 = 160.
  auto zoom = [](Group* g, float s) {
    if (!g) return;
    const ContentArea& c = contentArea();
    g->xScale = g->yScale = s;
    g->x = c.width / 2 * (1 - s);
    g->y = c.height / 2 * (1 - s);
  };
  if (e.kind == "crossFade") {
    if (a) a->alpha = 1 - t;
    if (b) b->alpha = t;
  } else if (e.kind == "fade") {
    // The old scene goes during the first half and the new one comes during the second: at t =
    // 0.25 the old has alpha 0.5, at 0.75 the new has.
    if (a) a->alpha = t < 0.5f ? 1 - 2 * t : 0;
    if (b) b->alpha = t < 0.5f ? 0 : 2 * t - 1;
  } else if (e.kind == "zoomInOut") {
    zoom(a, t < 0.5f ? 1 - 2 * t : 0);
    if (a) a->isVisible = t < 0.5f;
    if (b) b->isVisible = t >= 0.5f;
    zoom(b, t < 0.5f ? 0 : 2 * t - 1);
  }
}

void Composer::update(int64_t now) {
  if (!effect_) return;
  float t = effect_->time > 0 ? float(now - effect_->start) / effect_->time : 1.f;
  if (t >= 1) finishChange();
  else applyEffect(std::max(0.f, t));
}

void Composer::finishChange() {
  // Taken out first, so a gotoScene() from the handlers below finds no effect to finish a second
  // time. The local also keeps both scenes alive until the end.
  auto e = std::move(effect_);
  if (!e) return;
  for (auto& s : {e->from, e->to}) {
    if (!s || !s->view_) continue;
    s->view_->alpha = 1;
    s->view_->isVisible = true;
    s->view_->x = s->view_->y = 0;
    s->view_->xScale = s->view_->yScale = 1;
  }
  SceneEvent did = e->event;
  did.phase = "did";
  if (e->from && e->from != e->to) {
    e->from->hide(did);
    if (recycleOnSceneChange) {
      SceneEvent de = e->event;
      e->from->destroy(de);
      if (e->from->view_) e->from->view_->removeSelf();
      e->from->view_.reset();
      kept_.erase(e->from->name_);
    } else {
      if (e->from->view_) e->from->view_->isVisible = false;
      kept_[e->from->name_] = e->from;
    }
  }
  // The hide handler may have moved on to another scene, and then this one is not told that it is
  // shown.
  if (current_ == e->to) e->to->show(did);
}

void delayedCall(int delayMs, std::function<void()> fn) {
  Composer& c = composer();
  bool inScene = c.current() != nullptr;
  uint64_t visit = c.visit();
  // Comparing visits rather than names means that returning to the same scene does not revive its
  // old calls.
  timers().delayedCall(delayMs, std::move(fn), [inScene, visit] { return !inScene || composer().visit() == visit; });
}

}  // namespace engine
