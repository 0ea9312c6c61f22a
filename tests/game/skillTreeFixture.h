#pragma once
#include <functional>
#include <optional>
#include <string>

#include "gameFixture.h"
#include "skillNodes/base.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngSkillTree.h"
#include "src/screens/uiScreenSkillTree.h"
#include "src/ui/uiBaseWindowModal.h"
#include "src/windows/uiWindowSkillUnlock.h"

// Drawn: in the tree, it and every parent visible.
inline bool shown(const engine::DisplayObject* o) {
  for (; o; o = o->parent())
    if (o->isGone() || !o->isVisible) return false;
  return true;
}

// The real game after some rebirths, entered again through the start-up so the
// scene builds its talents panel from the saved state.
class SkillTreeTest : public GameTest {
 protected:
  // setup runs on the live state before it is saved and read back.
  void enter(int rebirths, int spec = SPEC_DUELIST, const std::function<void()>& setup = {}) {
    startToGame();
    again(rebirths, spec, setup);
  }
  // The same, from a running game.
  void again(int rebirths, int spec = SPEC_DUELIST, const std::function<void()>& setup = {}) {
    playerStats.statistic.rebirths = rebirths;
    mngPlayerSpec.currentSpec = spec;
    if (setup) setup();
    reenter();
    h.advance(50);
  }
  uiScreenSkillTree* panel() const { return dynamic_cast<uiScreenSkillTree*>(scene()->panel("talents")); }
  uiScreenSkillTree* open(std::optional<bool> expand = std::nullopt) {
    scene()->showScreen("talents", expand, true);
    h.advance(50);
    return panel();
  }
  SkillNode* node(const std::string& id) const {
    auto* p = panel();
    if (!p) return nullptr;
    auto it = p->skillNodes.find(id);
    return it == p->skillNodes.end() ? nullptr : it->second.get();
  }
  uiWindowSkillUnlock* window() const { return panel() ? panel()->skill_window.get() : nullptr; }
  static engine::Point where(const engine::DisplayObject* o) { return o->parent()->localToContent(o->x, o->y); }
  // A real tap on the middle of a tile.
  void tapNode(const std::string& id) {
    auto* n = node(id);
    ASSERT_NE(n, nullptr) << id;
    const auto at = where(n);
    h.tap(at.x, at.y);
    h.advance(uiWindowBase::kMinAppearMs);  // what it opened has appeared
  }
  void tapObject(const engine::DisplayObject* o) {
    ASSERT_NE(o, nullptr);
    const auto at = where(o);
    h.tap(at.x, at.y);
    h.advance(uiWindowBase::kMinAppearMs);  // what it opened has appeared
  }
  uiBaseWindowModal* resetDialog() const {
    auto* ui = sceneParts(scene()).ui.get();
    for (int i = ui->numChildren(); i >= 1; --i)
      if (auto* d = dynamic_cast<uiBaseWindowModal*>(ui->child(i)); d && !d->isGone() && d->name == "resetTalents")
        return d;
    return nullptr;
  }
  static void setGems(double g) { resources.set("gems", g); }
};
