/*
 * Tests the two weapons that hit the monster: the one swung by a tap and the ones in slots that
 * strike by themselves. The tap weapon takes its skin from playerStats.currentWeapon, and its
 * swing is followed by advancing the clock and reading rotation, alpha and trail state at set
 * times. A slot weapon gets its weapon from spawn and collects time through updateAttackProgress
 * until a strike is due. Its strikes are read from host->slotStrikes, which records the slot
 * number of each one.
 */
#include <cmath>

#include "battleFixture.h"
#include "engine/core/contentArea.h"
#include "src/battle/objWeapon.h"
#include "src/battle/objWeaponSlot.h"
#include "src/model/tables.h"

namespace {

class TapWeaponTest : public BattleTest {
 protected:
  // The weapon id must be set first: create receives no id, and the new object lays itself out
  // from currentWeapon.
  std::shared_ptr<objWeapon> make(const std::string& weaponId) {
    playerStats.currentWeapon = weaponId;
    return objWeapon::create({.parent = host.get(), .x = 207, .y = 448});
  }
};

// A tap at x with the expected final rotation and the expected mirroring of the picture and of the
// trail. The two differ: the trail follows the side of the tap, while the picture also depends on
// the weapon.
struct SwingCase {
  const char* weapon;
  float x;
  float rotation;
  bool mirrored;
  bool trailMirrored;
};

class TapWeaponSwing : public TapWeaponTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(TapWeaponSwing, TurnsTowardsItsHalfAndMirrorsBySide) {
  const SwingCase& c = GetParam();
  auto w = make(c.weapon);
  w->attack({c.x, 300});
  EXPECT_FLOAT_EQ(w->x, c.x);
  EXPECT_FLOAT_EQ(w->y, 300);
  EXPECT_EQ(w->img->xScale < 0, c.mirrored) << c.weapon << " at " << c.x;
  // Mirroring is the sign of xScale and size is its magnitude, so the two are checked apart.
  EXPECT_FLOAT_EQ(std::abs(w->img->xScale), 0.25f);
  EXPECT_EQ(w->emitter->xScale < 0, c.trailMirrored);
  EXPECT_EQ(w->emitter->state(), engine::ParticleEmitter::State::Playing);
  advance(75);  // frames are 1/60 s apart: past the slash's 60 ms
  EXPECT_FLOAT_EQ(w->slash_vfx->xScale, c.trailMirrored ? -1.f : 1.f) << "the slash has stretched in 60 ms";
  // 135 ms after the tap in total, by which time the turn has ended.
  advance(60);
  EXPECT_NEAR(w->rotation, c.rotation, 0.01);
}

// Content is 414 wide, so the halves meet at 207. The names in the comments give the side on which
// a weapon's picture is mirrored: "right" flips at 300, "left" flips at 100, "any" at neither.
INSTANTIATE_TEST_SUITE_P(
    Sides, TapWeaponSwing,
    ::testing::Values(SwingCase{"noviceSword", 300, -90, false, false},   // "any"
                      SwingCase{"scythe_01", 300, -90, true, false},      // "right"
                      SwingCase{"sword_eye_01", 300, -90, false, false},  // "left"
                      SwingCase{"noviceSword", 100, 90, false, true},
                      SwingCase{"scythe_01", 100, 90, false, true},
                      SwingCase{"sword_eye_01", 100, 90, true, true},
                      SwingCase{"scythe_01", 207, 90, false, true}));  // the centre counts as left

TEST_F(TapWeaponTest, SwingEndsHiddenWithItsTrailStopped) {
  auto w = make("noviceSword");
  EXPECT_FALSE(w->img->isVisible);
  EXPECT_FALSE(w->slash_vfx->isVisible);
  // Paused and Stopped are different states: the first holds before any swing, the second after a
  // swing has ended.
  EXPECT_EQ(w->emitter->state(), engine::ParticleEmitter::State::Paused) << "paused until the first swing";
  w->attack({300, 300});
  EXPECT_TRUE(w->img->isVisible);
  EXPECT_TRUE(w->slash_vfx->isVisible);
  EXPECT_FLOAT_EQ(w->slash_vfx->alpha, 0.75f);
  advance(200);
  EXPECT_TRUE(w->img->isVisible);
  EXPECT_LT(w->img->alpha, 1) << "fading from 100 ms on";
  // 320 ms after the tap. The swing was still visible at 200 ms, so it ends somewhere between the
  // two.
  advance(120);
  EXPECT_FALSE(w->img->isVisible);
  EXPECT_FALSE(w->slash_vfx->isVisible);
  EXPECT_EQ(w->emitter->state(), engine::ParticleEmitter::State::Stopped);
  auto sounds = soundsPlayed();
  ASSERT_EQ(sounds.size(), 1u);
  // rfind with position 0 tests for a prefix, so any of the numbered hit sounds is accepted.
  EXPECT_EQ(sounds[0].rfind("sound/s_hit_0", 0), 0u) << sounds[0];
}

TEST_F(TapWeaponTest, NewSwingCancelsTheLastOne) {
  auto w = make("noviceSword");
  w->attack({300, 300});
  advance(250);
  // At 250 ms the first swing is fading but may not have hidden itself yet, so its ending could
  // still fall into the second swing.
  w->attack({100, 320});
  EXPECT_FLOAT_EQ(w->rotation, 0) << "starts again from upright";
  EXPECT_FLOAT_EQ(w->img->alpha, 1);
  advance(150);
  // 400 ms after the first tap and 150 ms after the second. Left running, the first swing would
  // have hidden the picture by 320 ms.
  EXPECT_TRUE(w->img->isVisible) << "the first swing's end must not hide the second";
  EXPECT_EQ(w->emitter->state(), engine::ParticleEmitter::State::Playing);
  EXPECT_NEAR(w->rotation, 90, 0.01);
  EXPECT_EQ(w->numChildren(), 3) << "one reused picture, slash and trail";
}

TEST_F(TapWeaponTest, SwapSkinLaysTheNewWeaponOut) {
  auto w = make("noviceSword");
  playerStats.currentWeapon = "scythe_12";
  w->swapSkin();
  const WeaponDef* def = getWeaponDef("scythe_12");
  ASSERT_NE(def, nullptr);
  auto* img = w->img.get();
  EXPECT_EQ(img->imagePath(), "img/weapon_12.png");
  EXPECT_FLOAT_EQ(img->width(), float(def->w));
  EXPECT_FLOAT_EQ(img->height(), float(def->h));
  EXPECT_FLOAT_EQ(img->xScale, 0.25f);
  // The picture keeps its full size and is drawn at scale 0.25, so this is its height on screen.
  // For a height of 400 it is 100: the picture sits at y -47, and the slash is 75 by 50 at y -72.
  const float qh = float(def->h) / 4;
  EXPECT_FLOAT_EQ(img->y, -0.47f * qh);
  EXPECT_FLOAT_EQ(w->slash_vfx->height(), qh / 2);
  EXPECT_FLOAT_EQ(w->slash_vfx->width(), 1.5f * qh / 2);
  EXPECT_FLOAT_EQ(w->slash_vfx->y, img->y - qh / 4);
  EXPECT_DOUBLE_EQ(w->emitter->params.sourcePositionVariancex, 0.1 * def->w / 4);
  EXPECT_EQ(w->numChildren(), 3);
  // Child numbers start at 1 and the last child is drawn on top.
  EXPECT_EQ(w->child(3), img) << "the picture is drawn above the slash and the trail";
}

class SlotWeaponTest : public BattleTest {
 protected:
  // create makes a weapon without a slot; spawn then gives it the slot number, the picture and the
  // start progress.
  std::shared_ptr<objWeaponSlot> make(int slot, const std::string& weaponId) {
    auto s = objWeaponSlot::create({.parent = objHolder.get(), .x = 207, .y = 448, .scale = 0.28f});
    s->spawn(slot, weaponId);
    return s;
  }
  // Frames of the scene's handler: ms of play time in 60 Hz steps, sped up as it does.
  std::vector<double> run(objWeaponSlot& s, double ms, double speed, WeaponSlotPanel* panel = nullptr) {
    // Holds play time, not sped-up time: t grows by dt while the weapon receives dt x (1 + speed).
    // At speed 0.5 a frame adds 25 ms, so 1500 is reached after 60 frames, which is 1000 ms of
    // play.
    std::vector<double> at;
    const double dt = 1000.0 / 60;
    size_t seen = host->slotStrikes.size();
    // The small slack keeps rounding in the repeated sum from dropping the last frame.
    for (double t = dt; t <= ms + 1e-9; t += dt) {
      s.updateAttackProgress(dt * (1 + speed), panel);
      if (host->slotStrikes.size() != seen) {
        at.push_back(t);
        seen = host->slotStrikes.size();
      }
    }
    return at;
  }
};

// A period is 1500 / (1 + speed), which gives 1500 ms at speed 0 and 1000 ms at 0.5.
struct PeriodCase {
  double speed;
  double period;
};

class SlotWeaponPeriod : public SlotWeaponTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(SlotWeaponPeriod, StrikesOnceEveryPeriodOfPlayTime) {
  const auto [speed, period] = GetParam();
  auto s = make(2, "axe_01");
  // The half period beyond six leaves room for strikes that come late by up to a frame each.
  const auto at = run(*s, 6.5 * period, speed);
  ASSERT_GE(at.size(), 6u);
  EXPECT_LE(at[0], period + 1e-6) << "the start progress of 1 to 10 ms brings the first strike a little early";
  for (size_t i = 1; i < at.size(); ++i)
    EXPECT_NEAR(at[i] - at[i - 1], period, 1000.0 / 60 + 1e-6) << "strike " << i;
  for (int slot : host->slotStrikes) EXPECT_EQ(slot, 2);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SlotWeaponPeriod, ::testing::Values(PeriodCase{0, 1500}, PeriodCase{0.5, 1000}));

// 3000 ms holds two periods yet gives one strike, and the second period is discarded, not carried
// over. The next strike then needs a full 1500 again, reached here as 1499 + 1.
TEST_F(SlotWeaponTest, LongStepStrikesOnceAndStartsAgainFromZero) {
  auto s = make(1, "noviceSword");
  s->updateAttackProgress(3000, nullptr);
  EXPECT_EQ(host->slotStrikes, std::vector<int>{1});
  EXPECT_DOUBLE_EQ(s->attackProgress.progress, 0);
  s->updateAttackProgress(1499, nullptr);
  EXPECT_EQ(host->slotStrikes.size(), 1u);
  s->updateAttackProgress(1, nullptr);
  EXPECT_EQ(host->slotStrikes.size(), 2u) << "1500 exactly strikes";
}

TEST_F(SlotWeaponTest, UnknownWeaponShowsNothingAndNeverStrikes) {
  auto s = make(3, "no_such_weapon");
  EXPECT_EQ(s->img.get(), nullptr);
  EXPECT_EQ(s->numChildren(), 0);
  FakeSlotPanel panel;
  // 50,000 ms in all, more than thirty periods for a known weapon.
  for (int i = 0; i < 100; ++i) s->updateAttackProgress(500, &panel);
  EXPECT_TRUE(host->slotStrikes.empty());
  EXPECT_TRUE(panel.rows[3].bars.empty());

  // A known weapon replaced by an unknown one goes quiet too.
  auto k = make(1, "mace_01");
  // Spawning again on the same object must drop the old picture and stop the strikes, or the slot
  // would keep hitting with a weapon it no longer has.
  k->spawn(1, "gone_weapon");
  k->updateAttackProgress(5000, nullptr);
  EXPECT_TRUE(host->slotStrikes.empty());
  EXPECT_EQ(k->img.get(), nullptr);
}

TEST_F(SlotWeaponTest, SpawnParksTheWeaponOutOfSightWithASmallHeadStart) {
  auto s = make(4, "sword_08");
  EXPECT_EQ(s->id, 4);
  EXPECT_EQ(s->wepId, "sword_08");
  // Twice the content height puts it below the visible area until its first strike moves it.
  EXPECT_FLOAT_EQ(s->y, 2 * engine::contentArea().height);
  EXPECT_GE(s->attackProgress.progress, 1);
  EXPECT_LE(s->attackProgress.progress, 10);
  EXPECT_FLOAT_EQ(s->img->anchorY, 0.9f);
  const WeaponDef* def = getWeaponDef("sword_08");
  EXPECT_FLOAT_EQ(s->img->width(), float(def->w));
}

TEST_F(SlotWeaponTest, PanelRowsOnlyForSlotsItHasAndOnlyWhileVisible) {
  FakeSlotPanel panel;
  auto s2 = make(2, "axe_01");
  auto s5 = make(5, "axe_01");
  s2->updateAttackProgress(100, &panel);
  s5->updateAttackProgress(100, &panel);
  ASSERT_EQ(panel.rows[2].bars.size(), 1u);
  // Each panel update is a pair: the progress so far and the 1500 at which the bar is full.
  EXPECT_DOUBLE_EQ(panel.rows[2].bars[0].first, s2->attackProgress.progress);
  EXPECT_DOUBLE_EQ(panel.rows[2].bars[0].second, 1500);
  EXPECT_EQ(panel.rows.count(5), 0u) << "no row appeared for slot 5";
  // The weapon still remembers the panel although the panel has no row for its slot.
  EXPECT_EQ(s5->screen, &panel);
  panel.visible = false;
  s2->updateAttackProgress(100, &panel);
  EXPECT_EQ(panel.rows[2].bars.size(), 1u) << "a hidden panel is not updated";
  // The panel is passed anew on each update, and null clears the remembered one, so no old pointer
  // stays behind.
  s2->updateAttackProgress(100, nullptr);
  EXPECT_EQ(s2->screen, nullptr);
}

// Unlike SwingCase there is no trail column, because here the whole object is mirrored and scaled,
// not a picture inside it.
struct StrikeCase {
  const char* weapon;
  float x;
  float rotation;
  bool mirrored;
};

class SlotWeaponStrike : public SlotWeaponTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(SlotWeaponStrike, StrikesAtOnceThenAlmostVanishes) {
  const StrikeCase& c = GetParam();
  auto s = make(1, c.weapon);
  // Called directly, so the strike does not depend on the collected progress.
  s->attack({c.x, 250});
  EXPECT_EQ(host->slotStrikes, std::vector<int>{1}) << "the damage does not wait for the animation";
  EXPECT_FLOAT_EQ(s->x, c.x);
  EXPECT_FLOAT_EQ(s->alpha, 1);
  EXPECT_EQ(s->xScale < 0, c.mirrored);
  // The object was created at 0.28; a strike sets its own size.
  EXPECT_FLOAT_EQ(std::abs(s->xScale), 0.25f);
  advance(135);
  EXPECT_NEAR(s->rotation, c.rotation, 0.01);
  advance(190);
  // 325 ms after the strike it has shrunk to 0.1 and faded to 0.01, yet it stays visible, unlike
  // the tap weapon, which is hidden at the end.
  EXPECT_NEAR(s->alpha, 0.01, 1e-6);
  EXPECT_NEAR(std::abs(s->xScale), 0.1, 1e-6);
  EXPECT_TRUE(s->isVisible);
}

INSTANTIATE_TEST_SUITE_P(Sides, SlotWeaponStrike,
                         ::testing::Values(StrikeCase{"scythe_01", 300, -90, true},
                                           StrikeCase{"scythe_01", 100, 90, false},
                                           StrikeCase{"sword_eye_01", 100, 90, true},
                                           StrikeCase{"noviceSword", 100, 90, false}));

TEST_F(SlotWeaponTest, StrikePointsLieInTheBattleArea) {
  auto s = make(1, "axe_01");
  const float cx = engine::contentArea().width / 2, cy = engine::contentArea().height / 2;
  for (int i = 0; i < 30; ++i) {
    // Each step is a full period, so each round gives one strike at a newly chosen point.
    s->updateAttackProgress(1500, nullptr);
    // For an area of 414 by 896, x lies between 124.2 and 289.8 with half a point of slack, and y
    // between 48 and 348.
    EXPECT_GE(s->x, 0.6f * cx - 0.5f);
    EXPECT_LE(s->x, 1.4f * cx + 0.5f);
    EXPECT_GE(s->y, cy - 400);
    EXPECT_LE(s->y, cy - 100);
  }
}

}  // namespace
