/*
 * Spawns, hits and kills one monster under simulated time and checks its stats, its image and what
 * it reports to the host. create() already brings the first monster; later ones come from remove()
 * followed by respawn(), or by themselves 80 ms after a death. The roster, zone, tutorial step and
 * player stats are globals read at spawn time, so tests set them before the spawn they are meant
 * to affect. A monster can be hit only once its pop has ended, and it dies when the shake of its
 * last hit ends, not at the hit itself.
 */
#include <algorithm>

#include "battleFixture.h"
#include "engine/core/contentArea.h"
#include "src/battle/objMonster.h"

namespace {

class MonsterTest : public BattleTest {
 protected:
  // The image cache is static and outlives a single monster, so it is emptied here; otherwise the
  // next test would start with images made in this one.
  void TearDown() override {
    objMonster::clearCache();
    BattleTest::TearDown();
  }
  std::shared_ptr<objMonster> make() {
    return objMonster::create({.parent = host.get(), .x = 207, .y = 403, .w = 290, .h = 290});
  }
  // Past the 50 ms delay and the 333 ms pop.
  void spawnEnds() { advance(400); }
  // An empty string means no creature is shown, as after a death or remove().
  std::string kindShown(objMonster& m) {
    auto* i = m.img.get();
    return i ? i->imagePath() : "";
  }
};

struct SpawnCase {
  const char* what;
  int zone;
  int tutorialStep;
  const char* kind;  // the whole roster
  bool boss;
  bool mimicReady;
  double hp;
  double coins;
  // Also decides the expected mimic flag: only img/monster_gold.png stands for a mimic.
  const char* image;
};

class MonsterSpawnTable : public MonsterTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(MonsterSpawnTable, HitPointsAndCoinsByZoneAndKind) {
  const SpawnCase& c = GetParam();
  mngLevel.changeLevel(c.zone);
  // Three equal entries take the chance out of the pick. Roster and boss are set after changeLevel
  // so that these values are the ones in force.
  mngLevel.monsterList = {c.kind, c.kind, c.kind};
  mngLevel.boss = "boss_1";
  playerStats.statistic.tutorial_step = c.tutorialStep;
  if (c.mimicReady) {
    mngLevel.mimicTimer = 0;
    playerStats.stats.gold_monster_chance = 100;  // every roll of 1..1000 wins
  }
  auto m = make();
  // make() has already spawned a regular monster, so a boss row takes it away and respawns with
  // the boss flag before anything is checked.
  if (c.boss) {
    m->remove();
    m->respawn(true);
  }
  EXPECT_DOUBLE_EQ(m->stats.hpMax, c.hp) << c.what;
  EXPECT_DOUBLE_EQ(m->stats.hp, c.hp) << c.what;
  EXPECT_DOUBLE_EQ(m->stats.coins, c.coins) << c.what;
  EXPECT_EQ(m->stats.boss, c.boss) << c.what;
  EXPECT_EQ(m->stats.mimic, std::string(c.image) == "img/monster_gold.png") << c.what;
  EXPECT_EQ(kindShown(*m), c.image) << c.what;
}

// In zone 1 monster_1 is the baseline with 100 hit points and 2 coins. monster_3 gives 90 and 1.6,
// so coins are not rounded to whole numbers, and tutorial step 1 brings monster_0 with 150 and 3
// although the roster names monster_1.
INSTANTIATE_TEST_SUITE_P(
    WorkedZones, MonsterSpawnTable,
    ::testing::Values(
        SpawnCase{"zone 1 plain kind", 1, 6, "monster_1", false, false, 100, 2, "img/monster_1.png"},
        SpawnCase{"tutorial monster", 1, 1, "monster_1", false, false, 150, 3, "img/monster_0.png"},
        SpawnCase{"tutorial ends after step 5", 1, 6, "monster_1", false, false, 100, 2, "img/monster_1.png"},
        SpawnCase{"boss of zone 10", 10, 6, "monster_1", true, false, 1619, 275, "img/boss_1.png"},
        SpawnCase{"mimic of zone 8", 8, 6, "monster_1", false, true, 833, 405, "img/monster_gold.png"},
        SpawnCase{"fractional gold factor", 1, 6, "monster_3", false, false, 90, 1.6, "img/monster_3.png"}));

TEST_F(MonsterTest, HitPointsNeverFallBelowTheFloorOfTen) {
  mngLevel.monsterList = {"monster_3", "monster_3", "monster_3"};  // hpMod 0.9
  playerStats.statistic.tutorial_step = 6;
  // A reduction of 95 percent: 100 x 0.9 x 0.05 is 4.5, which the floor lifts to 10.
  playerStats.stats.monster_hp = 0.95;
  auto m = make();
  EXPECT_DOUBLE_EQ(m->stats.hpMax, 10);
  EXPECT_DOUBLE_EQ(m->stats.hp, 10);
  // monster_hp stays at 0.95 for the boss too. Were it applied as well, about 2 hit points would
  // be left and the floor would give 10, so the 40 below shows that a boss uses boss_hp alone.
  playerStats.stats.boss_hp = 0.95;
  mngLevel.boss = "boss_1";
  m->remove();
  m->respawn(true);
  EXPECT_DOUBLE_EQ(m->stats.hpMax, 40) << "floor(750 x 1.08 x 0.05): boss_hp counts, the floor does not";
}

TEST_F(MonsterTest, TutorialZoneSpawnsOnlyTheTutorialMonsterUntilStepSix) {
  playerStats.statistic.tutorial_step = 5;
  auto m = make();
  for (int i = 0; i < 30; ++i) {
    m->remove();
    m->respawn();
    ASSERT_EQ(kindShown(*m), "img/monster_0.png");
  }
  playerStats.statistic.tutorial_step = 6;
  mngLevel.monsterList = {"monster_1", "monster_2", "monster_3"};
  std::vector<std::string> seen;
  // With three equally likely kinds, the chance that 60 picks miss a given one is (2/3)^60, about
  // 3 in 100 billion.
  for (int i = 0; i < 60; ++i) {
    m->remove();
    m->respawn();
    seen.push_back(kindShown(*m));
  }
  for (const char* k : {"img/monster_1.png", "img/monster_2.png", "img/monster_3.png"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), k), seen.end()) << k;
  EXPECT_EQ(std::find(seen.begin(), seen.end(), "img/monster_0.png"), seen.end());
}

TEST_F(MonsterTest, NoMimicBelowZoneEightAndItsCooldown) {
  playerStats.statistic.tutorial_step = 6;
  playerStats.stats.gold_monster_chance = 100;
  mngLevel.changeLevel(7);
  // With the cooldown over and the chance at its winning value, the zone is the one thing left
  // that can hold the mimic back.
  mngLevel.mimicTimer = 0;
  auto m = make();
  for (int i = 0; i < 40; ++i) {
    m->remove();
    m->respawn();
    ASSERT_FALSE(m->stats.mimic) << "zone 7 never gets the mimic";
  }
  EXPECT_DOUBLE_EQ(mngLevel.mimicTimer, 0);

  mngLevel.changeLevel(8);
  mngLevel.mimicTimer = 0;
  m->remove();
  m->respawn();
  EXPECT_TRUE(m->stats.mimic);
  // Getting the mimic starts its cooldown at 25 s; a spawn without one leaves the timer as it was.
  EXPECT_DOUBLE_EQ(mngLevel.mimicTimer, 25);

  // 1.0 is the edge that still blocks, while 0.5 further down lets the mimic through. No time is
  // advanced, so a changed timer could only come from the spawn.
  for (double left : {25.0, 5.0, 1.0}) {
    mngLevel.mimicTimer = left;
    m->remove();
    m->respawn();
    EXPECT_FALSE(m->stats.mimic) << "cooldown " << left << " s left";
    EXPECT_DOUBLE_EQ(mngLevel.mimicTimer, left);
  }
  mngLevel.mimicTimer = 0.5;
  m->remove();
  m->respawn();
  EXPECT_TRUE(m->stats.mimic) << "below 1 s the mimic may come again";
}

TEST_F(MonsterTest, BossSpawnMakesNoMimicRollAndKeepsTheCooldown) {
  playerStats.statistic.tutorial_step = 6;
  playerStats.stats.gold_monster_chance = 100;
  mngLevel.changeLevel(12);
  auto m = make();
  // Reset after make(), since the first spawn in zone 12 may itself have been a mimic and started
  // the cooldown.
  mngLevel.mimicTimer = 0;
  m->remove();
  m->respawn(true);
  EXPECT_TRUE(m->stats.boss);
  EXPECT_FALSE(m->stats.mimic);
  EXPECT_DOUBLE_EQ(mngLevel.mimicTimer, 0);
}

TEST_F(MonsterTest, SpawnAnimationEndsAliveAndTellsTheHost) {
  auto m = make();
  EXPECT_EQ(host->count("onMonsterSpawn"), 0);
  advance(300);
  EXPECT_EQ(host->count("onMonsterSpawn"), 0) << "the pop lasts 50 + 333 ms";
  advance(100);
  EXPECT_EQ(host->calls, std::vector<std::string>{"onMonsterSpawn"});
  EXPECT_TRUE(m->isAlive);
  auto* img = m->img.get();
  ASSERT_NE(img, nullptr);
  EXPECT_FLOAT_EQ(img->xScale, 1);
  EXPECT_FLOAT_EQ(img->anchorY, 1) << "stands on the group's origin";
  EXPECT_FLOAT_EQ(img->width(), 290);
}

TEST_F(MonsterTest, HitsDuringTheSpawnGapDoNothing) {
  playerStats.statistic.tutorial_step = 6;
  mngLevel.monsterList = {"monster_1", "monster_1", "monster_1"};
  auto m = make();
  spawnEnds();
  m->hit({.dmg = 500});
  // The hit leaves -400, death follows at about 200 ms and the respawn at about 280. So the next
  // hit, at 220, finds no monster, and the one after it, at 320, finds a new one still popping up.
  advance(220);
  ASSERT_EQ(host->count("onMonsterDead"), 1);
  // Inside the 80 ms before the respawn and during the next pop.
  m->hit({.dmg = 50});
  advance(100);
  m->hit({.dmg = 50});
  EXPECT_DOUBLE_EQ(m->stats.hp, 100) << "the new monster is untouched";
  advance(400);
  EXPECT_TRUE(m->isAlive);

  // And after remove (as a boss fight starts).
  m->remove();
  m->hit({.dmg = 50});
  EXPECT_DOUBLE_EQ(m->stats.hp, 100);
  // Longer than the 80 ms gap and the 383 ms spawn together, so a respawn left pending would show.
  advance(500);
  EXPECT_EQ(host->count("onMonsterDead"), 1) << "remove reports no death and respawns nothing";
  EXPECT_EQ(m->img.get(), nullptr);
}

TEST_F(MonsterTest, EachHitRestartsTheShakeSoDeathComes200msAfterTheLastOne) {
  playerStats.statistic.tutorial_step = 6;
  mngLevel.monsterList = {"monster_1", "monster_1", "monster_1"};
  auto m = make();
  spawnEnds();
  m->hit({.dmg = 40});
  EXPECT_DOUBLE_EQ(m->stats.hp, 60) << "damage counts at once";
  auto* img = m->img.get();
  // The squash and the sideways jolt of up to 15 are applied inside hit(), before any frame has
  // run.
  EXPECT_FLOAT_EQ(img->xScale, 1.2f);
  EXPECT_FLOAT_EQ(img->yScale, 0.8f);
  EXPECT_LE(std::abs(img->x), 15.f);
  advance(150);
  m->hit({.dmg = 40});
  advance(150);
  m->hit({.dmg = 40});  // hp -20
  advance(150);
  EXPECT_EQ(host->count("onMonsterDead"), 0) << "150 ms after the third hit";
  m->hit({.dmg = 40});  // ignored: no hit points left, must not delay the death
  EXPECT_DOUBLE_EQ(m->stats.hp, -20);
  // 150 + 67 is 217 ms after the third hit, just past the 200 ms shake. Had the fourth hit
  // restarted it, death would come only at 350.
  advance(67);
  EXPECT_EQ(host->count("onMonsterDead"), 1) << "200 ms after the third hit";
  EXPECT_FALSE(m->isAlive);
}

TEST_F(MonsterTest, OneHitPointLeftDoesNotKillZeroDoes) {
  playerStats.statistic.tutorial_step = 6;
  mngLevel.monsterList = {"monster_1", "monster_1", "monster_1"};
  auto m = make();
  spawnEnds();
  m->hit({.dmg = 99});
  advance(300);
  EXPECT_DOUBLE_EQ(m->stats.hp, 1);
  EXPECT_TRUE(m->isAlive);
  EXPECT_EQ(host->count("onMonsterDead"), 0);
  EXPECT_FLOAT_EQ(m->x, engine::contentArea().width / 2) << "the shake's end puts the group back at the centre";
  m->hit({.dmg = 1});
  advance(300);
  EXPECT_EQ(host->count("onMonsterDead"), 1);
}

TEST_F(MonsterTest, DeathReportsTheDeadMonsterThenRespawnsAfter80ms) {
  playerStats.statistic.tutorial_step = 6;
  mngLevel.monsterList = {"monster_1", "monster_1", "monster_1"};
  auto m = make();
  spawnEnds();
  // Each starts at the opposite of what is expected, so the test also fails if onDead is never
  // called.
  bool aliveDuringReport = true;
  double hpDuringReport = 0;
  bool imageDuringReport = true;
  host->onDead = [&] {
    aliveDuringReport = m->isAlive;
    hpDuringReport = m->stats.hp;
    imageDuringReport = m->img.get() != nullptr;
  };
  // Kills without a hit or a shake, and onDead runs before kill() returns: the captured values are
  // checked with no time advanced.
  m->kill();
  EXPECT_FALSE(aliveDuringReport);
  EXPECT_DOUBLE_EQ(hpDuringReport, 100) << "stats still describe the dead monster";
  EXPECT_FALSE(imageDuringReport);
  auto* skull = m->skullIcon.get();
  ASSERT_NE(skull, nullptr);
  EXPECT_TRUE(skull->isVisible);
  EXPECT_FLOAT_EQ(skull->y, -0.16f * engine::contentArea().height);
  auto sounds = soundsPlayed();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].rfind("sound/s_monster_dead_0", 0), 0u) << sounds[0];

  advance(70);
  EXPECT_EQ(m->img.get(), nullptr) << "no monster before 80 ms";
  advance(20);
  EXPECT_NE(m->img.get(), nullptr);
  advance(400);
  EXPECT_EQ(host->count("onMonsterSpawn"), 2);
  EXPECT_FALSE(skull->isVisible) << "the skull is gone by the end of the pop";
}

TEST_F(MonsterTest, RemoveCancelsTheRespawnAndABossTakesItsPlace) {
  mngLevel.changeLevel(5);
  mngLevel.boss = "boss_3";
  auto m = make();
  spawnEnds();
  m->kill();
  // Well inside the 80 ms gap, so the regular respawn is still pending when remove() is called.
  advance(5);  // the scene starts its boss fight 5 ms after the death
  m->remove();
  m->respawn(true);
  advance(500);
  EXPECT_EQ(kindShown(*m), "img/boss_3.png") << "the pending regular respawn was cancelled";
  EXPECT_TRUE(m->stats.boss);
  // Far more than the boss's hit points, so one hit is enough; the 250 ms then cover the shake.
  m->hit({.dmg = 1e9});
  advance(250);
  auto sounds = soundsPlayed();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[1].rfind("sound/s_boss_died_0", 0), 0u) << sounds[1];
}

TEST_F(MonsterTest, GetStatTreatsFalseAsMissing) {
  auto m = make();
  EXPECT_EQ(m->getStat("hp"), m->stats.hp);
  EXPECT_EQ(m->getStat("coins"), m->stats.coins);
  EXPECT_FALSE(logged("No Monster Stat: hp"));
  // A regular monster's boss flag is false, which comes back as nullopt and is logged just like an
  // unknown name.
  EXPECT_EQ(m->getStat("boss"), std::nullopt);
  EXPECT_TRUE(logged("No Monster Stat: boss"));
  EXPECT_EQ(m->getStat("speed"), std::nullopt);
  EXPECT_TRUE(logged("No Monster Stat: speed"));
  m->stats.hp = 0;
  EXPECT_EQ(m->getStat("hp"), 0.0) << "zero is a value, not a missing stat";
}

TEST_F(MonsterTest, ImagesAreMadeOncePerFileAndClearCacheDropsThem) {
  playerStats.statistic.tutorial_step = 6;
  mngLevel.monsterList = {"monster_1", "monster_2", "monster_1"};
  auto m = make();
  for (int i = 0; i < 40; ++i) {
    m->remove();
    m->respawn();
  }
  EXPECT_EQ(objMonster::cacheSize(), 2);
  EXPECT_EQ(m->numChildren(), 3) << "the skull and one image per kind";
  int visible = 0;
  // Child indices start at 1 and the highest is in front. The hidden skull is counted in the loop
  // but adds 0.
  for (int i = 1; i <= m->numChildren(); ++i) visible += m->child(i)->isVisible;
  EXPECT_EQ(visible, 1) << "only the current creature shows";
  EXPECT_EQ(m->child(m->numChildren()), m->skullIcon.get()) << "the skull stays in front";

  objMonster::clearCache();
  EXPECT_EQ(objMonster::cacheSize(), 0);
  // clearCache() also takes the images out of the living monster's group, leaving the skull; the
  // next respawn makes its image again.
  EXPECT_EQ(m->numChildren(), 1);
  m->remove();
  m->respawn();
  EXPECT_EQ(objMonster::cacheSize(), 1);
}

TEST_F(MonsterTest, SizeFactorScalesTheImageBox) {
  playerStats.statistic.tutorial_step = 6;
  mngLevel.changeLevel(105);
  mngLevel.monsterList = {"monster_16", "monster_16", "monster_16"};  // sizeMod 0.77
  auto m = make();
  ASSERT_NE(m->img.get(), nullptr);
  // The factor changes both sides of the box alike: 290 x 0.77 is 223.3.
  EXPECT_FLOAT_EQ(m->img->width(), 290 * 0.77f);
  EXPECT_FLOAT_EQ(m->img->height(), 290 * 0.77f);
}

}  // namespace
