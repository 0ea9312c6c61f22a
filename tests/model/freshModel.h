#pragma once
// The game's model as a process just started has it: every manager, option, flag and
// setting of the model back to its first value. Each test of model_tests and game_tests
// starts from it (freshEachTest.cpp), so no test sees what another left behind.
#include "engine/freshServices.h"
#include "libs/deltaTime.h"
#include "libs/lang.h"
#include "libs/quenlith.h"
#include "src/model/gameGlobals.h"
#include "src/model/gameSettings.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerData.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/mngSkillTree.h"
#include "src/model/modelEvents.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/model/saveProblems.h"

inline void resetModelState() {
  resetEngineServices();
  playerStats = PlayerStats{};
  mngQuests = MngQuests{};
  mngSkillTree = MngSkillTree{};  // the grid is read again from the resource folder
  mngPlayerSpec = MngPlayerSpec{};
  mngAchievements = MngAchievements{};
  mngLevel = MngLevel{};
  mngPlayerData = MngPlayerData{};
  resources = Resources{};
  GAME_OPTIONS = GameOptions{};
  internetConnection = isBossFight = tappedOnMonster = false;
  modelEvents::disconnectAll();
  gameSettings() = GameSettings{};
  saveProblems::setAlert({});
  saveProblems::forgetShown();
  lang = Lang{};  // English, tables read again on first use
  deltaTime = DeltaTime{};
  seedRandom(1);
}
