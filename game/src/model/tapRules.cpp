#include "src/model/tapRules.h"

#include "libs/quenlith.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/playerStats.h"

namespace tapRules {

namespace {

// The wizard's power fades faster the fuller it is.
double wizardFade(double cur, double max) {
  if (cur > 0.9 * max) return -7;
  if (cur > 0.75 * max) return -6;
  if (cur > 0.5 * max) return -5;
  if (cur > 0.33 * max) return -4;
  return -3;
}

}  // namespace

bool tapCounts(int tapsThisSecond) {
  if (tapsThisSecond >= MAX_TAP_PER_SECOND) return false;
  tappedOnMonster = true;
  mngQuests.addQuestProgress(4, 1);
  return true;
}

bool rollDoubleHit() { return mRandom(1, 100) <= playerStats.stats.double_hit; }

double rollGoldHit(const MonsterStats& m) {
  if (mRandom(1, 100) > playerStats.stats.gold_hit) return 0;
  return m.coins * playerStats.getGoldBonus() * 0.05;
}

bool tapStruck() {
  if (mngPlayerSpec.currentSpec != SPEC_WIZARD) return false;
  mngPlayerSpec.updatePower(1);
  return true;
}

HitReport hitLanded() {
  HitReport r;
  if (playerStats.lastTapIsCritical) {
    r.critical = true;
    mngQuests.addQuestProgress(10, 1);
    playerStats.lastTapIsCritical = false;
  }
  if (mngPlayerSpec.currentSpec == SPEC_CRUSHER && !playerStats.rageMode) {
    mngPlayerSpec.updatePower(0.0125 * mngPlayerSpec.maxPower);
    r.powerChanged = true;
    if (mngPlayerSpec.curPower >= mngPlayerSpec.maxPower) playerStats.setRageMode(true);
  }
  return r;
}

SecondReport secondPassed(int64_t now) {
  SecondReport r;
  if (playerStats.autoTap > 0) {
    playerStats.autoTap -= 1;
    r.autoTapChanged = true;
  }
  if (mngLevel.mimicTimer > 0) mngLevel.mimicTimer -= 1;

  auto& spec = mngPlayerSpec;
  if (spec.currentSpec == SPEC_WIZARD && spec.curPower > 0) {
    spec.updatePower(wizardFade(spec.curPower, spec.maxPower));
    r.powerChanged = true;
  }
  if (spec.currentSpec == SPEC_CRUSHER && playerStats.rageMode) {
    spec.curPower -= 1;
    r.powerChanged = true;
    if (spec.curPower < 1) playerStats.setRageMode(false);
  }

  mngQuests.addQuestProgress(3, 1);
  if (!tappedOnMonster) mngQuests.addQuestProgress(5, 1);
  playerStats.statistic.lastLogin = now;
  mngAchievements.addProgress("play_time", 1);
  tappedOnMonster = false;
  return r;
}

}  // namespace tapRules
