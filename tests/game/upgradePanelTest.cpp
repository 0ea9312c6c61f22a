// The upgrade panel and its stat rows: prices, buying, locks, caps, the auto-tap line
// and the damage per second.
#include <cmath>

#include "engine/core/touch.h"
#include "engine/core/transitions.h"
#include "engine/headless/audioRecorder.h"
#include "src/model/tables.h"
#include "src/screens/upgradeRows.h"
#include "src/ui/uiMainButtons.h"
#include "src/ui/weaponBonusLine.h"
#include "upgradeFixture.h"

namespace {

// Gives quest slot 1 quest 6 (buy upgrades), so its progress can be read.
void giveUpgradeQuest() {
  mngQuests.quests[0].id = 6;
  mngQuests.quests[0].progress = 0;
  // High enough that the single purchase of a test leaves the quest unfinished and its progress
  // readable.
  mngQuests.quests[0].progress_max = 100;
}

double achievementProgress(const char* id) {
  const auto* a = mngAchievements.getAchievementInfo(id);
  // Returns -1 for an unknown id, so a missing achievement cannot pass for one with zero progress.
  return a ? a->currentProgress : -1;
}

}  // namespace

TEST_F(UpgradeTest, NewGameOpensOnlyTheTapDamageRow) {
  makePanel();
  ASSERT_EQ(panel->tabs.size(), 10u);
  auto* dmg = statRow(1);
  ASSERT_NE(dmg, nullptr);
  EXPECT_TRUE(dmg->unlocked);
  EXPECT_EQ(dmg->price, 28);
  EXPECT_EQ(dmg->buttonUpgrade.get()->label.get()->text(), "28");
  // With no gold the button is visible but disabled; a locked row hides it and shows the locked
  // button instead.
  EXPECT_FALSE(dmg->buttonUpgrade.get()->enabled);
  EXPECT_TRUE(shown(dmg->buttonUpgrade.get()));
  EXPECT_FALSE(shown(dmg->buttonLocked.get()));
  EXPECT_EQ(text(dmg->lvlNum), "1");
  EXPECT_EQ(text(dmg->infoText), "Increases Tap Damage");
  EXPECT_EQ(text(dmg->infoTextNum), "by 0%");
  EXPECT_EQ(text(dmg->title), "TAP DAMAGE");

  // Rows 2 to 8 wait for their zones, 9 and 10 for rebirths.
  struct Locked {
    int row;
    const char* info;
  };
  // The texts are compared to the letter, double blanks included.
  const Locked locked[] = {
      {2, "Unlocks at Zone level  4"}, {3, "Unlocks at Zone level 8"},  {4, "Unlocks at Zone level  14"},
      {5, "Unlocks at Zone level 18"}, {6, "Unlocks at Zone level  24"}, {7, "Unlocks at Zone level 30"},
      {8, "Unlocks at Zone level 50"}, {9, "Rebirths needed: 1"},        {10, "Rebirths needed: 3"},
  };
  for (const auto& l : locked) {
    SCOPED_TRACE(l.row);
    auto* r = row(l.row);
    EXPECT_FALSE(r->unlocked);
    EXPECT_EQ(text(r->lvlNum), "???");
    EXPECT_EQ(text(r->infoText), l.info);
    EXPECT_EQ(text(r->infoTextNum), "");
    EXPECT_FALSE(shown(r->buttonUpgrade.get()));
    EXPECT_TRUE(shown(r->buttonLocked.get()));
    // Grey marks a locked row, and the open first row is checked afterwards for having no effect.
    EXPECT_EQ(r->bg.get()->effect, engine::FillEffect::Desaturate);
  }
  EXPECT_EQ(dmg->bg.get()->effect, engine::FillEffect::None);
}

TEST_F(UpgradeTest, RowsFollowTheTableInOrderAndKind) {
  makePanel();
  for (size_t i = 0; i < UPGRADE_ROWS.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& def = UPGRADE_ROWS[i];
    auto* r = panel->tabs[i].get();
    EXPECT_EQ(r->id, def.id);
    // The table and the rows use different words for the kinds: weaponSlot becomes wepSlot, and
    // what is neither upgrade nor weaponSlot counts as bonus.
    const char* expected = def.type == "upgrade" ? "upgrade" : def.type == "weaponSlot" ? "wepSlot" : "bonus";
    EXPECT_EQ(r->type, expected);
    if (i > 0) {
      // Rows stand 1.01 row heights apart, which leaves a gap of one hundredth. With a height of
      // 100 the first is at 58.8 and the second at 159.8.
      EXPECT_NEAR(r->y - panel->tabs[i - 1].get()->y, 1.01f * r->metrics().rowH, 0.01);
    }
  }
  EXPECT_NEAR(row(1)->y, 0.588f * row(1)->metrics().rowH, 0.01);
  ASSERT_EQ(panel->wepTabs.size(), 3u);
  EXPECT_EQ(panel->wepTabs[2].get(), row(4));
  // A slot number beyond the three that exist gives null instead of throwing.
  EXPECT_EQ(panel->weaponSlotRow(4), nullptr);
  EXPECT_EQ(panel->weaponSlotRow(2), static_cast<WeaponSlotRow*>(slotRow(2)));
}

TEST_F(UpgradeTest, BuyingWithExactlyThePriceLeavesNoGold) {
  giveUpgradeQuest();
  makePanel();
  // Exactly the price: the purchase must be allowed and leave zero, which then disables the button
  // for the next price of 30.
  resources.set("gold", 28);
  panel->update();
  auto* dmg = statRow(1);
  ASSERT_TRUE(dmg->buttonUpgrade.get()->enabled);

  engine::audioRecorder()->clearRecords();
  ASSERT_TRUE(h->tap("upg_buy_1"));
  EXPECT_EQ(resources.get("gold"), 0);
  EXPECT_EQ(playerStats.getUpgradeLevel("dmgBase"), 2);
  EXPECT_EQ(text(dmg->lvlNum), "2");
  EXPECT_EQ(text(dmg->infoTextNum), "by 1.25%");
  EXPECT_EQ(dmg->price, 30);
  EXPECT_EQ(dmg->buttonUpgrade.get()->label.get()->text(), "30");
  EXPECT_FALSE(dmg->buttonUpgrade.get()->enabled);
  EXPECT_EQ(questProgress(6), 1);
  EXPECT_EQ(achievementProgress("buy_upgrade"), 1);
  // One tap leads to a single refresh through the scene, and that refresh also brings the row's
  // own figures up to date.
  EXPECT_EQ(calls, (std::vector<std::string>{"updateRes"}));
  bool upgradeSound = false;
  // Searches all the plays, so the check does not depend on which sound came first or on how many
  // there were.
  for (const auto& p : engine::audioRecorder()->plays()) upgradeSound |= p.path.find("s_upgrade_05") != std::string::npos;
  EXPECT_TRUE(upgradeSound);
  // The emitter needs some time before particles exist.
  h->advance(100);
  EXPECT_GT(dmg->emitter.get()->particleCount(), 0);
}

TEST_F(UpgradeTest, ADisabledButtonBuysNothingButStillRefreshes) {
  giveUpgradeQuest();
  makePanel();
  resources.set("gold", 27);
  panel->update();
  // The tap finds the button even though it is disabled, so true here says nothing about a
  // purchase.
  ASSERT_TRUE(h->tap("upg_buy_1"));
  EXPECT_EQ(resources.get("gold"), 27);
  EXPECT_EQ(playerStats.getUpgradeLevel("dmgBase"), 1);
  EXPECT_EQ(questProgress(6), 0);
  EXPECT_EQ(achievementProgress("buy_upgrade"), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"updateRes"}));
  h->advance(100);
  // Waiting as long as in the purchase test makes the zero meaningful: particles would have
  // appeared by now.
  EXPECT_EQ(statRow(1)->emitter.get()->particleCount(), 0);
}

TEST_F(UpgradeTest, WithoutHooksTheSceneAboveTheLayerIsRefreshed) {
  // Created directly and not through makePanel, because that would hand over the scene hooks this
  // test has to do without.
  panel = uiScreenUpgrade::create({.parent = ui.get(), .x = 207, .y = 493});
  panel->isVisible = true;
  panel->y = 493;
  resources.set("gold", 100);
  panel->update();
  ASSERT_TRUE(h->tap("upg_buy_1"));
  EXPECT_EQ(host->count("updateRes"), 1);
  // 100 - 28 leaves 72, so the purchase itself does not depend on the hooks.
  EXPECT_EQ(resources.get("gold"), 72);
}

TEST_F(UpgradeTest, PricesFollowLevelAndTheUpgradePriceBonus) {
  struct Case {
    int level;
    double upgradePrice;
    double price;
  };
  // The last case takes a tenth off: 28 * 0.9 = 25.2, which comes out as 25.
  const Case cases[] = {{1, 0, 28}, {2, 0, 30}, {10, 0, 58}, {1, 0.1, 25}};
  makePanel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    playerStats.upgrades["dmgBase"] = c.level;
    playerStats.stats.upgrade_price = c.upgradePrice;
    panel->update();
    EXPECT_EQ(statRow(1)->price, c.price);
    EXPECT_EQ(statRow(1)->buttonUpgrade.get()->label.get()->text(), convertNumber(c.price));
  }
}

TEST_F(UpgradeTest, GoldEqualToThePriceEnablesTheButton) {
  makePanel();
  // One below, exactly at and one above the price of level 2.
  for (double gold : {29.0, 30.0, 31.0}) {
    playerStats.upgrades["dmgBase"] = 2;  // price 30
    resources.set("gold", gold);
    panel->update();
    EXPECT_EQ(statRow(1)->buttonUpgrade.get()->enabled, gold >= 30) << gold;
  }
}

TEST_F(UpgradeTest, FiguresByKindAndLevel) {
  struct Case {
    const char* id;
    int level;
    const char* shown;
  };
  // Tap damage compounds by 1.25% a level: 1.0125 squared is 1.02516, and the 2.516% are cut to
  // 2.51. The others grow evenly from level 1: critDmg shows 50 + 2.5 * 73 = 232.5 at level 74,
  // critChance 0.12 * 19 = 2.28 at level 20, and goldMonsterChance 0.45 * 19 = 8.55 at level 20.
  const Case cases[] = {
      {"dmgBase", 1, "by 0%"},          {"dmgBase", 2, "by 1.25%"},        {"dmgBase", 3, "by 2.51%"},
      {"dmgBase", 10, "by 11.82%"},     {"critDmg", 1, "by 50%"},          {"critDmg", 2, "by 52.5%"},
      {"critDmg", 74, "by 232.5%"},     {"critChance", 1, "by 0%"},        {"critChance", 2, "by 0.12%"},
      {"critChance", 20, "by 2.28%"},   {"critChance", 100, "by 11.88%"},  {"goldMonsterChance", 2, "by 0.45%"},
      {"goldMonsterChance", 20, "by 8.55%"},
  };
  // Zone 30 opens row 7, the last of the rows used here; a locked row would show an empty figure.
  mngLevel.changeLevel(30);
  makePanel();
  const std::map<std::string, int> rowOf = {{"dmgBase", 1}, {"goldMonsterChance", 3}, {"critChance", 5}, {"critDmg", 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.level));
    playerStats.upgrades[c.id] = c.level;
    panel->update();
    EXPECT_EQ(text(row(rowOf.at(c.id))->infoTextNum), c.shown);
  }
}

TEST_F(UpgradeTest, CapsHideTheBuyButtonAlsoAfterTheLocksAreTested) {
  struct Case {
    const char* id;
    int row;
    int lastWithButton;
  };
  // The last level with a button is one below the cap, so the caps are 20, 100 and 74.
  const Case cases[] = {{"goldMonsterChance", 3, 19}, {"critChance", 5, 99}, {"critDmg", 7, 73}};
  mngLevel.changeLevel(30);
  makePanel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    playerStats.upgrades[c.id] = c.lastWithButton;
    panel->update();
    EXPECT_TRUE(shown(row(c.row)->buttonUpgrade.get()));
    playerStats.upgrades[c.id] = c.lastWithButton + 1;
    panel->update();
    EXPECT_FALSE(shown(row(c.row)->buttonUpgrade.get()));
    EXPECT_EQ(text(row(c.row)->lvlNum), std::to_string(c.lastWithButton + 1));
    // A capped row loses its button but keeps its level and figure.
    EXPECT_NE(text(row(c.row)->infoTextNum), "");
    // A boss kill tests the locks (which shows the button), then refreshes the panel.
    panel->checkForUnlcoks();
    // The refresh has to come after the lock test, because it is what hides the button again on a
    // capped row.
    panel->update();
    EXPECT_FALSE(shown(row(c.row)->buttonUpgrade.get()));
  }
  // Tap damage has no such cap, so even a very high level keeps its button.
  playerStats.upgrades["dmgBase"] = 5000;
  panel->update();
  EXPECT_TRUE(shown(row(1)->buttonUpgrade.get()));
}

TEST_F(UpgradeTest, ABossKillOpensTheNextRowWithItsPrice) {
  mngLevel.changeLevel(7);
  makePanel();
  EXPECT_FALSE(row(3)->unlocked);
  // Setting the zone does not open rows by itself in this setup: the lock test does that, and the
  // refresh then fills in price and texts.
  mngLevel.changeLevel(8);
  panel->checkForUnlcoks();
  panel->update();
  auto* mimic = row(3);
  EXPECT_TRUE(mimic->unlocked);
  EXPECT_EQ(mimic->price, 750);
  EXPECT_EQ(mimic->buttonUpgrade.get()->label.get()->text(), "750");
  EXPECT_EQ(text(mimic->infoText), "Increases chance to find a Mimic");
  EXPECT_EQ(text(mimic->lvlNum), "1");
  // Row 5 needs zone 18, so opening row 3 must not take it along.
  EXPECT_FALSE(row(5)->unlocked);
}

TEST_F(UpgradeTest, AutoTapLineCountsDownAndGoesAtZero) {
  // 213 seconds are 3 * 60 + 33, shown as 00:03:33.
  playerStats.autoTap = 213;
  makePanel();
  auto* dmg = statRow(1);
  auto* line = dmg->autoTapText.get();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isVisible);
  EXPECT_EQ(line->text(), "AUTO TAP: 00:03:33");
  playerStats.autoTap -= 1;
  // Updates the countdown without refreshing the whole panel.
  panel->updateAutoTap();
  EXPECT_EQ(line->text(), "AUTO TAP: 00:03:32");
  playerStats.autoTap = 0;
  panel->updateAutoTap();
  // At zero the line is hidden and not removed, so the pointer taken earlier still holds.
  EXPECT_FALSE(line->isVisible);
}

TEST_F(UpgradeTest, DpsFigureUsesTheAmountText) {
  makePanel();
  struct Case {
    double dps;
    const char* shown;
  };
  // Amounts below 1000 stay plain, 1500 gets two decimals, and a round 2 million gets none.
  for (const auto& c : {Case{0, "0"}, Case{1500, "1.50K"}, Case{2e6, "2M"}, Case{999, "999"}}) {
    playerStats.DPS = c.dps;
    panel->updateDps();
    EXPECT_EQ(text(panel->tapDmg), c.shown);
    // The figure has to fit its background for each length of text.
    EXPECT_LE(panel->tapDmg.get()->width(), panel->dpsBg.get()->width());
  }
}

TEST_F(UpgradeTest, HandWeaponBonusShowsOnTheTapDamageRow) {
  makePanel();
  EXPECT_FALSE(statRow(1)->passiveBonus.get()->isVisible);  // the novice sword has none
  // Takes the first weapon in the table that has a bonus, so the test does not depend on a certain
  // weapon.
  const WeaponDef* withBonus = nullptr;
  for (const auto& w : weaponTable())
    if (w.bonus) {
      withBonus = &w;
      break;
    }
  ASSERT_NE(withBonus, nullptr);
  playerStats.upgradeWeaponLevel(withBonus->id);
  playerStats.currentWeapon = std::string(withBonus->id);
  panel->update();
  auto* line = statRow(1)->passiveBonus.get();
  EXPECT_TRUE(line->isVisible);
  EXPECT_EQ(line->text(), *weaponBonusLine(withBonus->id));
}

TEST_F(UpgradeTest, MilestoneButtonsOpenTheirWindowsForFree) {
  // Zone 50 opens row 8, and the one rebirth below opens row 9.
  mngLevel.changeLevel(50);
  playerStats.statistic.rebirths = 1;
  makePanel();
  resources.set("gold", 500);
  panel->update();
  // Rows far down lie outside the view of the collapsed panel, so they are scrolled in before the
  // tap.
  scrollTo(8);
  ASSERT_TRUE(h->tap("upg_buy_8"));
  scrollTo(9);
  ASSERT_TRUE(h->tap("upg_buy_9"));
  // Each tap opens its window first and refreshes afterwards; gold and levels stay as they were.
  EXPECT_EQ(calls, (std::vector<std::string>{"rebirth", "updateRes", "quests", "updateRes"}));
  EXPECT_EQ(resources.get("gold"), 500);
  EXPECT_EQ(playerStats.getUpgradeLevel("dmgBase"), 1);
}

TEST_F(UpgradeTest, LockedButtonOnlyPopsAndClicks) {
  mngLevel.changeLevel(1);
  makePanel();
  // More than enough gold, so the lock is the one thing that can prevent a purchase.
  resources.set("gold", 1e9);
  panel->update();
  scrollTo(3);
  engine::audioRecorder()->clearRecords();
  ASSERT_TRUE(h->tap("upg_locked_3"));
  EXPECT_NEAR(row(3)->buttonLocked.get()->xScale, uiBaseButton::kPopFrom, 0.02);  // the pop has begun
  EXPECT_EQ(playerStats.getUpgradeLevel("goldMonsterChance"), 1);
  EXPECT_EQ(resources.get("gold"), 1e9);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(engine::audioRecorder()->plays().empty());
}

TEST_F(UpgradeTest, ADragOverAButtonScrollsInsteadOfBuying) {
  // A high top edge gives the list a tall view, with room for the drag.
  makePanel(100);
  resources.set("gold", 1000);
  panel->update();
  const auto b = statRow(1)->buttonUpgrade.get()->contentBounds();
  const float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
  // Starts in the middle of the buy button and moves 150 up, so the finger goes down on the button
  // but the list has to take the touch over.
  h->drag(x, y, x, y - 150, 300);
  h->touchEnded(x, y - 150);
  EXPECT_LT(panel->holder()->contentPosition().y, -50);
  EXPECT_EQ(playerStats.getUpgradeLevel("dmgBase"), 1);
  EXPECT_EQ(resources.get("gold"), 1000);
}

TEST_F(UpgradeTest, SizeFollowsTheTopEdge) {
  makePanel();
  for (float top : {493.0f, 70.0f}) {
    panel->updateSize(top);
    auto* list = panel->holder();
    EXPECT_FLOAT_EQ(list->viewWidth(), 414 - 12);
    // From under the panel's strip to above the main buttons.
    EXPECT_NEAR(top + list->y + list->viewHeight(), uiMainButtons::top() - 2, 0.01);
    EXPECT_NEAR(list->y, 0.0811f * 414, 0.01);
  }
}

TEST_F(UpgradeTest, ClosingRemovesThePanelAndItsRows) {
  makePanel();
  engine::Handle<uiUpgradeTab> first = panel->tabs[0];
  // A slide is still running when the panel closes; the 600 ms at the end go past its 500 and show
  // that it does not bring the panel back.
  engine::transitions().to(panel.get(), {.y = 100, .time = 500});
  panel->closeScreen();
  // The fixture still owns the panel, so the object can be asked even though it has left the
  // stage. The row's handle is empty, as nothing holds the row any more.
  EXPECT_TRUE(panel->isGone());
  EXPECT_EQ(first.get(), nullptr);
  h->advance(600);
  EXPECT_FALSE(panel->isVisible);
}

TEST_F(UpgradeTest, StatisticsButtonOpensTheWindowInTheParentLayer) {
  std::vector<engine::Group*> layers;
  windowRegistry()["playerStats"] = [&](const WindowRequest& r) -> std::shared_ptr<engine::DisplayObject> {
    layers.push_back(r.parent);
    return nullptr;
  };
  makePanel();
  ASSERT_TRUE(h->tap("upg_stats"));
  EXPECT_EQ(layers, (std::vector<engine::Group*>{ui.get()}));
  EXPECT_TRUE(calls.empty());
}

TEST_F(UpgradeTest, ThePanelSwallowsTapsOnItsBackground) {
  int battleTaps = 0;
  auto zone = engine::newRect(host.get(), 207, 448, 414, 896);
  zone->alpha = 0.01f;
  zone->addTouchListener([&](engine::TouchEvent& e) {
    // The comparison adds 1 for a release and 0 for other phases, so one tap counts once.
    battleTaps += e.phase == engine::TouchPhase::Ended;
    return true;
  });
  // The zone was added after the interface layer and would lie over it, catching each tap before
  // the panel could.
  zone->toBack();
  makePanel(100);
  // With the top edge at 100, y 110 is inside the panel and 50 is above it, over the battle.
  h->tap(207, 110);  // the title strip
  EXPECT_EQ(battleTaps, 0);
  h->tap(207, 50);  // above the panel
  EXPECT_EQ(battleTaps, 1);
}

TEST_F(UpgradeTest, TextsStayInsideTheirRowsInEveryLanguage) {
  for (const char* code : {"en", "ru", "ua"}) {
    // No rebirths in zone 1 give the locked texts, three rebirths in zone 50 the opened ones, so
    // both sets are measured in each language.
    for (int rebirths : {0, 3}) {
      SCOPED_TRACE(std::string(code) + " " + std::to_string(rebirths));
      lang.setLanguage(code);
      playerStats.statistic.rebirths = rebirths;
      mngLevel.changeLevel(rebirths ? 50 : 1);
      playerStats.weaponSlots[1] = "noviceSword";
      makePanel(70);
      for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        auto* r = row(n);
        const auto bg = r->bg.get()->contentBounds();
        const auto info = r->infoText.get()->contentBounds();
        EXPECT_LE(info.yMax, bg.yMax + 1);
        EXPECT_GE(info.xMin, bg.xMin);
        for (auto* b : {r->buttonUpgrade.get(), r->buttonLocked.get()}) {
          // Not each row has both buttons, and not each button has a title, so missing ones are
          // skipped.
          if (!b) continue;
          const auto box = b->bg.get()->contentBounds();
          for (auto* t : {b->label.get(), b->title.get()}) {
            if (!t) continue;
            const auto tb = t->contentBounds();
            EXPECT_GE(tb.xMin, box.xMin - 1) << t->text();
            EXPECT_LE(tb.xMax, box.xMax + 1) << t->text();
          }
        }
      }
      // A language may leave this word empty; the line must then begin directly with the name of
      // the figure.
      if (lang.getString("increases").empty()) {
        EXPECT_EQ(text(row(1)->infoText), lang.getString("tap_damage"));  // no stray blank in front
      }
      // Closes the panel before the next round builds another one in the same layer.
      panel->closeScreen();
    }
  }
}
