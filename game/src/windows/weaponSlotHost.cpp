/*
 * Finds the receiver of weapon slot changes by climbing the display tree, and wraps a GScene so
 * that it can be that receiver.
 */
#include "src/windows/weaponSlotHost.h"

#include "engine/core/group.h"
#include "scene/gameScene.h"

namespace {

// The game scene's own operations behind the interface.
class SceneSlotOps : public WeaponSlotHost {
 public:
  GScene* scene = nullptr;
  void swapWeapon(const std::string& id) override { scene->swapWeapon(id); }
  void updateWeaponSlot(int slot, const std::string& id) override { scene->updateWeaponSlot(slot, id); }
  void removeWeaponSlot(int slot) override { scene->removeWeaponSlot(slot); }
};

// One static adapter serves all calls: a later call retargets it, so use the result at once and
// never delete it.
WeaponSlotHost* forScene(GScene* scene) {
  static SceneSlotOps ops;
  ops.scene = scene;
  return &ops;
}

}  // namespace

WeaponSlotHost* weaponSlotHostOf(engine::DisplayObject* obj) {
  for (engine::DisplayObject* o = obj; o; o = o->parent()) {
    // A removed object ends the climb; the current scene then decides.
    if (o->isGone()) break;
    if (auto* host = dynamic_cast<WeaponSlotHost*>(o)) return host;
    if (auto* scene = dynamic_cast<GScene*>(o)) return forScene(scene);
  }
  if (GScene* scene = currentGameScene()) return forScene(scene);
  return nullptr;
}
