// Weapon-slot rows of the upgrade panel: the slot's damage figure, the empty and the
// locked slot, the weapon shown, the attack bar and the slot choice from the frame.
#include "engine/core/transitions.h"
#include "src/battle/objWeaponSlot.h"
#include "src/model/tables.h"
#include "src/ui/plateFace.h"
#include "src/ui/textFit.h"
#include "src/ui/weaponBonusLine.h"
#include "src/windows/uiWindowPlayerStats.h"
#include "src/windows/uiWindowWeaponSlotSelection.h"
#include "upgradeFixture.h"

namespace {

// Gives the first weapon in table order that has a bonus, or the first that has none, and null
// when there is no such weapon. The pointer leads into the table itself, so callers must not free
// it.
const WeaponDef* firstWeapon(bool withBonus) {
  for (const auto& w : weaponTable())
    if (w.bonus.has_value() == withBonus) return &w;
  return nullptr;
}

}  // namespace

TEST_F(UpgradeTest, SlotFiguresAtLevelsOneAndTwo) {
  struct Case {
    int slot, level;
    const char* shown;
  };
  // Whole percentages appear without decimals, others with two, including a closing zero as in
  // 225.50.
  const Case cases[] = {{1, 1, "by 80%"},  {1, 2, "by 181.76%"}, {2, 1, "by 122%"},
                        {2, 2, "by 225.50%"}, {3, 1, "by 140%"},    {3, 2, "by 250%"}};
  // At this level all three slots are open. It is set before the panel is made, so the rows start
  // unlocked.
  mngLevel.changeLevel(24);
  for (int s = 1; s <= 3; ++s) playerStats.weaponSlots[s] = "noviceSword";
  makePanel();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.slot) + " " + std::to_string(c.level));
    // Writes the level straight into the stats, without a purchase. One panel serves all cases, so
    // update must replace the figures left by the case before.
    playerStats.upgrades["weapSlot_" + std::to_string(c.slot)] = c.level;
    panel->update();
    auto* r = slotRow(c.slot);
    EXPECT_EQ(text(r->infoTextNum), c.shown);
    EXPECT_TRUE(r->infoTextNum.get()->isVisible);
    // The label ends in a space because the figure that follows is a text object of its own.
    EXPECT_EQ(text(r->infoText), "Increases Weapon Damage ");
    EXPECT_EQ(text(r->lvlNum), std::to_string(c.level));
  }
}

TEST_F(UpgradeTest, AnEmptyOpenSlotAsksForAWeaponAndStillSellsLevels) {
  mngLevel.changeLevel(4);
  makePanel();
  resources.set("gold", 200);
  panel->update();
  auto* r = slotRow(1);
  ASSERT_TRUE(r->unlocked);
  EXPECT_FALSE(r->wepId.has_value());
  EXPECT_EQ(text(r->tapToSelect), "TAP TO SELECT");
  // The sum of the two edges is twice the centre, so a tolerance of 6 lets the centres differ by
  // 3.
  EXPECT_NEAR(r->tapToSelect.get()->contentBounds().yMin + r->tapToSelect.get()->contentBounds().yMax,
              r->iconBg.get()->contentBounds().yMin + r->iconBg.get()->contentBounds().yMax, 6);
  EXPECT_EQ(text(r->infoText), lang.getString("weapon_slot_info"));
  EXPECT_FALSE(r->infoTextNum.get()->isVisible);
  EXPECT_FALSE(r->attackBar.get()->isVisible);
  EXPECT_FALSE(r->passiveBonus.get()->isVisible);
  auto* silhouette = r->icon.get();
  ASSERT_NE(silhouette, nullptr);
  // The empty slot shows a picture filled with black instead of a weapon.
  EXPECT_EQ(silhouette->fill.r, 0);
  EXPECT_EQ(silhouette->fill.g, 0);
  EXPECT_EQ(r->bgIcon.get(), nullptr);

  EXPECT_EQ(r->price, 200);
  // Rows count from 1 and the damage row comes first, so slot 1 is bought with "upg_buy_2". The
  // 200 gold is exactly its price and leaves nothing.
  ASSERT_TRUE(h->tap("upg_buy_2"));
  EXPECT_EQ(playerStats.getUpgradeLevel("weapSlot_1"), 2);
  EXPECT_EQ(resources.get("gold"), 0);
  EXPECT_EQ(text(r->lvlNum), "2");
}

TEST_F(UpgradeTest, ALockedSlotIgnoresTapsOnItsFrame) {
  std::vector<int> asked;
  windowRegistry()["weaponSlot"] = [&](const WindowRequest& r) -> std::shared_ptr<engine::DisplayObject> {
    asked.push_back(r.slot);
    return nullptr;
  };
  makePanel();
  auto* r = slotRow(1);
  EXPECT_FALSE(r->unlocked);
  EXPECT_EQ(text(r->lvlNum), "???");
  EXPECT_EQ(text(r->infoText), "Unlocks at Zone level  4");
  EXPECT_EQ(text(r->infoTextNum), "");
  EXPECT_FALSE(r->attackBar.get()->isVisible);
  EXPECT_EQ(r->iconBg.get()->effect, engine::FillEffect::Desaturate);
  ASSERT_TRUE(h->tap("upg_icon_2"));
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(calls.empty());

  mngLevel.changeLevel(4);
  panel->checkForUnlcoks();
  panel->update();
  auto marker = engine::newGroup(ui.get());
  windowRegistry()["weaponSlot"] = [&](const WindowRequest& r) -> std::shared_ptr<engine::DisplayObject> {
    asked.push_back(r.slot);
    EXPECT_EQ(r.parent, ui.get());
    return marker;
  };
  ASSERT_TRUE(h->tap("upg_icon_2"));
  EXPECT_EQ(asked, (std::vector<int>{1}));
  EXPECT_EQ(panel->wSlotSelect.get(), marker.get());
}

TEST_F(UpgradeTest, TheFrameReachesItsPanelAfterTheRowWasLifted) {
  std::vector<int> asked;
  windowRegistry()["weaponSlot"] = [&](const WindowRequest& r) -> std::shared_ptr<engine::DisplayObject> {
    asked.push_back(r.slot);
    return nullptr;
  };
  mngLevel.changeLevel(4);
  makePanel();
  // As the tutorial does: the row moves into a layer of its own for one step.
  auto layer = engine::newGroup(engine::composer().stage());
  layer->insert(panel->tabs[1].lock());
  h->advance(20);
  ASSERT_TRUE(h->tap("upg_icon_2"));
  EXPECT_EQ(asked, (std::vector<int>{1}));
}

TEST_F(UpgradeTest, AWeaponInTheSlotShowsItsPictureBarAndBonus) {
  const WeaponDef* w = firstWeapon(true);
  ASSERT_NE(w, nullptr);
  mngLevel.changeLevel(14);
  makePanel();
  // The weapon is owned before it is put in the slot; the bonus line compared below reads the
  // owned level.
  playerStats.upgradeWeaponLevel(w->id);
  playerStats.weaponSlots[2] = std::string(w->id);
  panel->update();
  auto* r = slotRow(2);
  EXPECT_EQ(r->wepId, std::string(w->id));
  ASSERT_NE(r->icon.get(), nullptr);
  EXPECT_EQ(r->icon.get()->rotation, 45);
  EXPECT_NEAR(r->icon.get()->height(), 0.82f * r->metrics().frame, 0.01);
  ASSERT_NE(r->bgIcon.get(), nullptr);
  EXPECT_NEAR(r->bgIcon.get()->alpha, 0.32, 1e-6);
  // The faint second picture belongs to the mask group, not directly to the row.
  EXPECT_EQ(r->bgIcon.get()->parent(), r->maskGroup.get());
  EXPECT_TRUE(r->attackBar.get()->isVisible);
  EXPECT_TRUE(r->infoTextNum.get()->isVisible);
  EXPECT_EQ(text(r->infoTextNum), "by 122%");
  EXPECT_TRUE(r->passiveBonus.get()->isVisible);
  EXPECT_EQ(text(r->passiveBonus), *weaponBonusLine(w->id));
  // A weapon moves the prompt up from the middle of the frame, where the empty slot has it.
  EXPECT_LT(r->tapToSelect.get()->y, r->iconBg.get()->y);

  // Taken out again: back to the silhouette, and no leftover pictures.
  const int children = r->numChildren();
  playerStats.weaponSlots.erase(2);
  panel->update();
  EXPECT_FALSE(r->wepId.has_value());
  EXPECT_EQ(r->bgIcon.get(), nullptr);
  EXPECT_FALSE(r->attackBar.get()->isVisible);
  EXPECT_FALSE(r->passiveBonus.get()->isVisible);
  EXPECT_EQ(text(r->infoText), lang.getString("weapon_slot_info"));
  // The silhouette takes the place of the weapon picture one for one, so the count stays equal.
  // The faint picture sits in the mask group and is not part of this count, which is why bgIcon is
  // checked separately.
  EXPECT_EQ(r->numChildren(), children);
}

// The ask for a tap stays on the disc inside the gold ring, with a weapon in the slot
// and without, in every language, at a readable size.
TEST_F(UpgradeTest, TheTapAskStaysInsideTheRing) {
  mngLevel.changeLevel(14);
  for (const char* code : {"en", "ru", "ua"}) {
    for (const bool armed : {false, true}) {
      SCOPED_TRACE(std::string(code) + (armed ? " with a weapon" : " empty"));
      lang.setLanguage(code);
      if (armed) playerStats.weaponSlots[1] = "noviceSword";
      else playerStats.weaponSlots.erase(1);
      makePanel();
      panel->update();
      auto* r = slotRow(1);
      const auto* frame = r->iconBg.get();
      const float half = frame->width() / 2;
      const engine::Rect face =
          plateFaceRect("ui_upgrade_gold_back_icon", {frame->x - half, frame->y - half, frame->x + half, frame->y + half});
      const engine::Rect ink = inkInParent(r->tapToSelect.get());
      EXPECT_GE(ink.xMin, face.xMin - 0.01f);
      EXPECT_LE(ink.xMax, face.xMax + 0.01f);
      EXPECT_GE(ink.yMin, face.yMin - 0.01f);
      EXPECT_LE(ink.yMax, face.yMax + 0.01f);
      EXPECT_GE(r->tapToSelect.get()->fontSize(), kMinTextSize);
    }
  }
  lang.setLanguage("en");
}

TEST_F(UpgradeTest, AttackBarFollowsWithoutAnimation) {
  mngLevel.changeLevel(4);
  playerStats.weaponSlots[1] = "noviceSword";
  makePanel();
  auto* bar = slotRow(1)->attackBar.get();
  for (double p : {0.0, 375.0, 750.0, 1500.0}) {
    panel->weaponSlotRow(1)->setAttackBar(p, 1500);
    // No time is advanced, so the scale must be right at once: 375 of 1500 gives 0.25. Zero
    // progress gives 0.001, so the scale never reaches zero.
    EXPECT_NEAR(bar->fillPart.get()->xScale, std::max(p / 1500, 0.001), 1e-6);
    EXPECT_EQ(bar->maxNum, 1500);
  }
  EXPECT_FALSE(bar->bmpText.get()->isVisible);
}

TEST_F(UpgradeTest, ASlotWeaponDrivesItsRowsBar) {
  mngLevel.changeLevel(4);
  playerStats.weaponSlots[1] = "noviceSword";
  makePanel();
  auto holder = engine::newGroup(host.get());
  auto weapon = objWeaponSlot::create({.parent = holder.get(), .x = 207, .y = 300, .scale = 0.28f});
  weapon->spawn(1, "noviceSword");
  auto* bar = slotRow(1)->attackBar.get();
  // The first argument is the time left until the attack, not the time passed: 750 gives about
  // half a bar, and the smaller 300 gives a fuller one. The weapon was spawned for slot 1, so it
  // is that slot's row which moves.
  weapon->updateAttackProgress(750, panel.get());
  const float half = bar->fillPart.get()->xScale;
  EXPECT_GT(half, 0.3f);
  EXPECT_LT(half, 0.7f);
  weapon->updateAttackProgress(300, panel.get());
  EXPECT_GT(bar->fillPart.get()->xScale, half);
}

TEST_F(UpgradeTest, TheRealWindowsOpenInTheInterfaceLayer) {
  mngLevel.changeLevel(14);
  makePanel(70);
  ASSERT_TRUE(h->tap("upg_icon_4"));
  auto* choice = dynamic_cast<uiWindowWeaponSlotSelection*>(panel->wSlotSelect.get());
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->slotId, 2);
  EXPECT_EQ(choice->parent(), ui.get());
  choice->removeSelf();
  h->advance(uiWindowBase::kMinAppearMs);  // what the choice covered takes taps again

  ASSERT_TRUE(h->tap("upg_stats"));
  bool statsOpen = false;
  for (const auto& c : ui->children()) statsOpen |= dynamic_cast<uiWindowPlayerStats*>(c.get()) != nullptr;
  EXPECT_TRUE(statsOpen);
}
