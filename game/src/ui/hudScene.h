#pragma once
#include <optional>
#include <string>

#include "engine/core/displayObject.h"
#include "engine/core/group.h"

// What a heads-up piece asks of the game scene: to switch the lower panel. The scene's
// root group answers it (as part of the battle's host); tests put a recording stand-in
// in its place.
class HudHost {
 public:
  virtual ~HudHost() = default;
  // Switch the lower panel to the named screen; `expand` forces the tall or short
  // form (nothing: as the panel switching decides), `instant` skips the slide.
  virtual void showScreen(const std::string& name, std::optional<bool> expand = std::nullopt,
                          bool instant = false) = 0;
};

// The game scene a heads-up piece hangs below: the nearest display ancestor that
// answers for the scene (the scene puts its pieces in its interface group, so this is
// the piece's grandparent). nullptr for a piece outside any scene.
inline HudHost* hudScene(engine::DisplayObject* piece) {
  for (engine::DisplayObject* p = piece ? piece->parent() : nullptr; p; p = p->parent())
    if (!p->isGone())
      if (auto* host = dynamic_cast<HudHost*>(p)) return host;
  return nullptr;
}
