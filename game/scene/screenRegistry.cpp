#include "scene/screenRegistry.h"

#include "engine/core/contentArea.h"
#include "scene/gameScene.h"
#include "scene/tutorial.h"
#include "src/screens/uiCollectionBigCard.h"
#include "src/screens/uiScreenAchievements.h"
#include "src/screens/uiScreenClassSelect.h"
#include "src/screens/uiScreenCollection.h"
#include "src/screens/uiScreenMenu.h"
#include "src/screens/uiScreenQuest.h"
#include "src/screens/uiScreenShop.h"
#include "src/screens/uiScreenSkillTree.h"
#include "src/screens/uiScreenUpgrade.h"
#include "src/windows/uiWindowDailyRewards.h"

namespace {

ScreenRegistry gameScreens() {
  ScreenRegistry m;
  m.panel = [](const std::string& name, engine::Group* ui, float x, float y) -> std::shared_ptr<uiScreenPanel> {
    if (name == "upgrade") return uiScreenUpgrade::create({.parent = ui, .x = x, .y = y});
    if (name == "collection") return uiScreenCollection::create({.parent = ui, .x = x, .y = y});
    if (name == "shop") return uiScreenShop::create({.parent = ui, .x = x, .y = y});
    if (name == "talents") return uiScreenSkillTree::create({.parent = ui, .x = x, .y = y});
    return nullptr;
  };
  m.overlay = [](const std::string& name, engine::Group* scene) -> std::shared_ptr<uiOverlay> {
    const auto& area = engine::contentArea();
    if (name == "quest") return uiScreenQuest::create({.parent = scene, .x = area.width / 2, .y = area.height / 2});
    if (name == "menu") return uiScreenMenu::create({.parent = scene, .x = area.width / 2, .y = area.height / 2});
    if (name == "dailyRewards")
      return uiWindowDailyRewards::create({.parent = scene, .x = area.width / 2, .y = area.height / 2});
    if (name == "achievements")
      return uiScreenAchievements::create({.parent = scene, .x = area.width / 2, .y = area.height / 2});
    return nullptr;
  };
  m.bigCard = [](engine::Group* scene) -> std::shared_ptr<engine::DisplayObject> {
    const auto& area = engine::contentArea();
    return uiScreenBigCollectionCard::create({.parent = scene, .x = area.width / 2, .y = area.height / 2});
  };
  m.showBigCard = [](engine::DisplayObject* card, const std::string& id) {
    if (auto* c = dynamic_cast<uiScreenBigCollectionCard*>(card)) c->show(id);
  };
  m.classChoice = [](engine::Group* scene) {
    const auto& area = engine::contentArea();
    uiScreenClassSelect::create({.parent = scene, .x = area.width / 2, .y = area.height / 2});
  };
  m.tutorialInit = [](engine::Group* scene) { tutorial.init({.parent = scene}); };
  m.tutorialStep = [](int step) {
    if (auto* s = currentGameScene()) s->showTutorialStep(step);
  };
  return m;
}

}  // namespace

ScreenRegistry& screenRegistry() {
  // Built on the first call and kept for the rest of the program.
  static ScreenRegistry m = gameScreens();
  return m;
}

// Assigns into the same object, so references handed out earlier stay valid and see the restored
// entries.
void resetScreenRegistry() { screenRegistry() = gameScreens(); }
