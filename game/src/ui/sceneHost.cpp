#include "src/ui/sceneHost.h"

#include "engine/core/group.h"

namespace {

std::function<SceneHost*()>& playedFinder() {
  static std::function<SceneHost*()> f;
  return f;
}

SceneHost* played() { return playedFinder() ? playedFinder()() : nullptr; }

template <class Host>
Host* nearestAbove(engine::DisplayObject* obj) {
  for (engine::DisplayObject* o = obj; o; o = o->parent()) {
    if (o->isGone()) break;
    if (auto* host = dynamic_cast<Host*>(o)) return host;
  }
  return nullptr;
}

}  // namespace

void setPlayedSceneHost(std::function<SceneHost*()> finder) { playedFinder() = std::move(finder); }

SceneHost* sceneHostOf(engine::DisplayObject* obj) { return nearestAbove<SceneHost>(obj); }

WeaponSlotHost* weaponSlotHostOf(engine::DisplayObject* obj) {
  if (auto* host = nearestAbove<WeaponSlotHost>(obj)) return host;
  return played();
}
