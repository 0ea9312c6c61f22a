// Headless pictures of the upgrade panel: a new game and a mid game, collapsed and
// expanded, in English and Ukrainian, written to the test shots folder for a look.
#include <cstdio>

#include "src/model/tables.h"
#include "testOutput.h"
#include "upgradeFixture.h"

namespace {

// The spec names and infos are stored as finished text, so a change of language must write them
// again. The order of names has to match the indexes of mngPlayerSpec.data, and SPEC_COUNT must
// not exceed its three entries; index 1 reads "spec_name_duelist".
void setLanguage(const char* code) {
  lang.setLanguage(code);
  static const char* names[] = {"wizard", "duelist", "crusher"};
  for (int c = 0; c < SPEC_COUNT; ++c) {
    mngPlayerSpec.data[c].name = lang.getString(std::string("spec_name_") + names[c]);
    mngPlayerSpec.data[c].info = lang.getString(std::string("spec_info_") + names[c]);
  }
}

void midGame() {
  mngLevel.changeLevel(31);
  playerStats.statistic.rebirths = 3;
  playerStats.statistic.qRewCollected = 5;
  playerStats.upgrades["dmgBase"] = 42;
  playerStats.upgrades["goldMonsterChance"] = 20;
  playerStats.upgrades["critChance"] = 12;
  playerStats.upgrades["weapSlot_1"] = 9;
  playerStats.upgrades["weapSlot_2"] = 3;
  int slot = 1;
  // Fills slots 1 to 3 in table order. The slot number moves on only when a weapon is placed, so
  // slot 2 waits for the first weapon with a bonus, and those passed over are not tried again for
  // slot 3.
  for (const auto& w : weaponTable()) {
    if (slot > 3) break;
    if (w.id == "noviceSword" || (slot == 2 && !w.bonus)) continue;
    playerStats.upgradeWeaponLevel(w.id, 3);
    playerStats.weaponSlots[slot++] = std::string(w.id);
  }
  mngPlayerSpec.currentSpec = SPEC_WIZARD;
  mngPlayerSpec.specsProgress[0] = {.exp = 120, .level = 3};
  playerStats.autoTap = 213;
  playerStats.DPS = 1500;
  playerStats.updateStats();
  resources.set("gold", 5000);
}

}  // namespace

TEST_F(UpgradeTest, Screenshots) {
  struct Shot {
    bool mid;
    const char* language;
  };
  for (const Shot& s : {Shot{false, "en"}, Shot{true, "en"}, Shot{false, "ua"}, Shot{true, "ua"}}) {
    // The body runs SetUp again for every shot, because the third one shows a new game right after
    // a mid game.
    SetUp();
    setLanguage(s.language);
    if (s.mid) midGame();
    auto battle = engine::newRect(host.get(), 207, 448, 414, 896);
    battle->setFillColor(0.25f, 0.35f, 0.3f);
    battle->toBack();
    for (float top : {493.0f, 70.0f}) {
      makePanel(top);
      // Gives the three bars different fills: 400, 800 and 1200 of 1500 are about 27, 53 and 80
      // percent.
      if (s.mid)
        for (int slot = 1; slot <= 3; ++slot) panel->weaponSlotRow(slot)->setAttackBar(400.0 * slot, 1500);
      h->advance(50);
      // Game, language and height all go into the name, so the eight pictures do not overwrite
      // each other, as in "upgrade_mid_ua_expanded.png".
      const std::string path = testOutput::shot(std::string("upgrade_") + (s.mid ? "mid" : "new") + "_" +
                                                s.language + "_" + (top > 100 ? "collapsed" : "expanded") + ".png");
      EXPECT_TRUE(h->screenshot(path)) << path;
      panel->closeScreen();
    }
  }
}
