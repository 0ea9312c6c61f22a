#pragma once
#include <cstdint>

#include "src/model/monsterStats.h"

// The rules of taps and hits that the view only shows: which taps count, the chances a
// tap carries, what a hit adds to the class's power, and what each second of play counts.
namespace tapRules {

// A tap on the monster in a second that already had `tapsThisSecond`: it counts while
// the second has room, and then counts for its quest and marks the second as tapped.
bool tapCounts(int tapsThisSecond);

// A counted tap's chance of striking twice.
bool rollDoubleHit();

// Gold a counted tap knocks out of this monster: 0 unless the gold-hit chance comes up.
double rollGoldHit(const MonsterStats& m);

// A tap's strike landed: the wizard builds power. True when the class's power changed.
bool tapStruck();

// What a landed hit was, for the view to show.
struct HitReport {
  bool critical = false;       // the damage roll was a critical one
  bool powerChanged = false;   // the class's power moved
};

// A hit landed, from a tap or a slot weapon: the critical counts for its quest, and the
// crusher builds power until the rage comes at full power.
HitReport hitLanded();

// What a second of play changed, for the view to show.
struct SecondReport {
  bool autoTapChanged = false;  // the auto-tap time went down
  bool powerChanged = false;    // the class's power moved
};

// A second of play passed at wall time `now`: the auto-tap and mimic clocks run down,
// the wizard's power fades (the fuller, the faster), the crusher's rage burns, and the
// play-time quests and achievement count it. The next second starts without taps.
SecondReport secondPassed(int64_t now);

}  // namespace tapRules
