#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/model/gameGlobals.h"
#include "src/model/tables.h"

namespace {

TEST(WeaponTable, RowsKeysAndBonuses) {
  const auto weapons = weaponTable();
  ASSERT_EQ(weapons.size(), 22u);
  EXPECT_EQ(weapons.front().id, "noviceSword");
  EXPECT_EQ(weapons.back().id, "sword_15");
  std::set<std::string_view> ids;
  for (const auto& w : weapons) {
    ids.insert(w.id);
    EXPECT_EQ(getWeaponDef(w.id), &w);
    EXPECT_EQ(w.bonusDmg, 1) << w.id;
    EXPECT_GT(w.w, 0);
    EXPECT_GT(w.h, 0);
    EXPECT_TRUE(w.side == "any" || w.side == "left" || w.side == "right") << w.id;
    // Common weapons carry no bonus; every other one names a real stat.
    EXPECT_EQ(w.bonus.has_value(), w.rarity != "common") << w.id;
    if (w.bonus) { EXPECT_GE(bonusIndex(w.bonus->type), 0) << w.id; }
  }
  EXPECT_EQ(ids.size(), 22u);
  EXPECT_EQ(getWeaponDef("sword_99"), nullptr);
  EXPECT_EQ(getWeaponDef(""), nullptr);

  const WeaponDef* axe = getWeaponDef("axe_01");
  ASSERT_NE(axe, nullptr);
  EXPECT_EQ(axe->name, "sharp_axe");
  EXPECT_EQ(axe->img, "weapon_04.png");
  ASSERT_TRUE(axe->bonus);
  EXPECT_EQ(axe->bonus->type, "crit_dmg");
  EXPECT_DOUBLE_EQ(axe->bonus->level, 0.0125);
}

// Collects the ids tagged as quest weapons first, then looks for them in each tier of all four
// chest tables.
TEST(WeaponTable, QuestWeaponsAreTaggedAndNeverInChests) {
  std::set<std::string_view> tagged;
  for (const auto& w : weaponTable())
    if (w.tags.quest) tagged.insert(w.id);
  EXPECT_EQ(tagged, (std::set<std::string_view>{"quest_w_1", "quest_w_2", "quest_w_3"}));
  for (const LootTable* table : {&C00_TABLE, &C01_TABLE, &C02_TABLE, &C03_TABLE})
    for (const LootTier& tier : *table)
      for (const LootEntry& e : tier) EXPECT_FALSE(tagged.count(e.name)) << e.name;
}

TEST(ChestTables, TiersNameKnownWeaponsWithPositiveWeights) {
  struct Case {
    const LootTable* table;
    size_t tiers;
    size_t lastTierSize;
  };
  // The columns are the table, its number of tiers and the number of entries in its last tier.
  const Case cases[] = {{&C00_TABLE, 4, 4}, {&C01_TABLE, 2, 4}, {&C02_TABLE, 2, 4}, {&C03_TABLE, 2, 3}};
  for (const auto& c : cases) {
    ASSERT_EQ(c.table->size(), c.tiers);
    EXPECT_EQ(c.table->back().size(), c.lastTierSize);
    for (const LootTier& tier : *c.table) {
      // An empty tier would leave nothing to pick from, so each one needs at least one entry.
      ASSERT_FALSE(tier.empty());
      for (const LootEntry& e : tier) {
        EXPECT_NE(getWeaponDef(e.name), nullptr) << e.name;
        EXPECT_GT(e.chance, 0) << e.name;
      }
    }
  }
  EXPECT_EQ(C03_TABLE[1][0].name, "sword_09");
  EXPECT_DOUBLE_EQ(C00_TABLE[3][3].chance, 0.5);
}

TEST(ChestTables, DailyRewardWeaponsAreKnown) {
  // The ids are repeated here by hand, so a change to the daily rewards has to be copied into this
  // list.
  for (const char* id : {"sword_14", "sword_08", "sword_09"}) EXPECT_NE(getWeaponDef(id), nullptr) << id;
}

TEST(MonsterTable, KindsAndModifiers) {
  const auto monsters = monsterTable();
  // 24 rows are monster_0 to monster_17 (18), boss_1 to boss_5 (5) and monster_gold (1), which the
  // checks below go through.
  ASSERT_EQ(monsters.size(), 24u);
  for (const auto& m : monsters) EXPECT_EQ(getMonsterDef(m.id), &m);
  for (int i = 0; i <= 17; ++i)
    EXPECT_NE(getMonsterDef("monster_" + std::to_string(i)), nullptr) << i;
  for (int i = 1; i <= 5; ++i) EXPECT_NE(getMonsterDef("boss_" + std::to_string(i)), nullptr) << i;
  const MonsterDef* mimic = getMonsterDef("monster_gold");
  ASSERT_NE(mimic, nullptr);
  EXPECT_EQ(mimic->hpMod, 5);
  EXPECT_EQ(mimic->goldMod, 45);
  EXPECT_DOUBLE_EQ(getMonsterDef("monster_16")->sizeMod, 0.77);
  EXPECT_EQ(getMonsterDef("boss_6"), nullptr);
}

TEST(QuestTable, ElevenQuestsByIdWithTheirKeys) {
  ASSERT_EQ(questTable().size(), 11u);
  // Ids run from 1 without gaps, and the text keys are built from them: quest 7 uses quest_name_7
  // and quest_info_7. The ids just outside, 0 and 12, must give null.
  for (int id = 1; id <= 11; ++id) {
    const QuestDef* q = getQuestDef(id);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->id, id);
    EXPECT_EQ(q->name, "quest_name_" + std::to_string(id));
    EXPECT_EQ(q->info, "quest_info_" + std::to_string(id));
    EXPECT_GT(q->progress_max, 0);
  }
  EXPECT_EQ(getQuestDef(0), nullptr);
  EXPECT_EQ(getQuestDef(12), nullptr);
  EXPECT_EQ(getQuestDef(7)->reward_gems, 50);
  EXPECT_EQ(getQuestDef(8)->reward_points, 8);
  EXPECT_EQ(getQuestDef(3)->progress_max, 505);
}

}  // namespace
