#pragma once
#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "src/battle/battleHost.h"

// The game scene a heads-up piece hangs below: the nearest display ancestor that is
// the battle's host (the scene puts its pieces in its interface group, so this is
// the piece's grandparent). nullptr for a piece outside any scene.
inline BattleHost* hudScene(engine::DisplayObject* piece) {
  for (engine::DisplayObject* p = piece ? piece->parent() : nullptr; p; p = p->parent())
    if (auto* host = battleHostOf(p)) return host;
  return nullptr;
}
