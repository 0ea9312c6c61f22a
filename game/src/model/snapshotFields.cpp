#include "src/model/snapshotFields.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/services/clock.h"
#include "engine/store/kvStore.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/model/shapedValues.h"
#include "src/model/storeRead.h"
#include "src/model/tables.h"

namespace snapshotFields {
namespace {

using nlohmann::json;
using S = SaveSnapshot;
using V = SavedValue;

template <class T>
void assign(T& to, double d) {
  if constexpr (std::is_same_v<T, bool>)
    to = d != 0;
  else
    to = static_cast<T>(d);
}

// The live values bind a member of the object of the row's reader: the one in play,
// or the one a manager's own start reads into.
template <class M>
struct OwnerOf;
template <class C, class T>
struct OwnerOf<T C::*> {
  using type = C;
};
template <auto M>
using Owner = typename OwnerOf<decltype(M)>::type;

// A member of a manager.
template <auto M>
json member(const V&, const void* o) { return static_cast<const Owner<M>*>(o)->*M; }
template <auto M>
void putMember(const V&, double d, void* o) { assign(static_cast<Owner<M>*>(o)->*M, d); }

template <auto M>
json stat(const V&, const void* o) { return static_cast<const PlayerStats*>(o)->statistic.*M; }
template <auto M>
void putStat(const V&, double d, void* o) { assign(static_cast<PlayerStats*>(o)->statistic.*M, d); }

// A member of a quest slot or a class, the row's index naming which.
template <auto M>
json quest(const V& v, const void* o) { return static_cast<const MngQuests*>(o)->quests[v.index].*M; }
template <auto M>
void putQuest(const V& v, double d, void* o) { assign(static_cast<MngQuests*>(o)->quests[v.index].*M, d); }
template <auto M>
json cls(const V& v, const void* o) { return static_cast<const MngPlayerSpec*>(o)->specsProgress[v.index].*M; }
template <auto M>
void putCls(const V& v, double d, void* o) { assign(static_cast<MngPlayerSpec*>(o)->specsProgress[v.index].*M, d); }

// A resource named as its key: the resources are one for the whole game.
json resource(const V& v, const void*) { return resources.get(v.key); }
void putResource(const V& v, double d, void*) { resources.set(v.key, d); }

// A gold upgrade named as its key.
json upgrade(const V& v, const void* o) { return static_cast<const PlayerStats*>(o)->getUpgradeLevel(v.key); }
void putUpgrade(const V& v, double d, void* o) {
  static_cast<PlayerStats*>(o)->upgrades[std::string(v.key)] = static_cast<int>(d);
}

// Values only the store keeps.
json stored(const V& v, const void*) { return storeRead::number(engine::store().get(*v.file, std::string(v.key)), 0); }
void putStored(const V& v, double d, void*) { engine::store().set(*v.file, std::string(v.key), d, true); }
json treeVersion(const V&, const void*) { return TALENT_TREE_VERSION; }

#define OPTION(KEY, CODE, START) \
  {&saveFile::settings, #KEY, #CODE, Rule::flag, nullptr, &S::CODE, START, false, nullptr, 0, \
   member<&GameOptions::KEY>, putMember<&GameOptions::KEY>, Reader::options}
#define UPGRADE(KEY) \
  {&saveFile::upgrades, #KEY, "ps_up_" #KEY, Rule::upgradeLevel, &S::ps_up_##KEY, nullptr, 1, false, nullptr, 0, \
   upgrade, putUpgrade, Reader::playerStats}
#define STAT(KEY, CODE, RULE, START, NOW) \
  {&saveFile::statistic, #KEY, #CODE, Rule::RULE, &S::CODE, nullptr, START, NOW, nullptr, 0, \
   stat<&PlayerStatistic::KEY>, putStat<&PlayerStatistic::KEY>, Reader::playerStats}
#define QUEST(STEM, N, I, START)                                                                                     \
  {&saveFile::quests, #STEM "_id", "q_" #N "_id", Rule::questId, &S::q_##N##_id, nullptr, START, false, nullptr, I, \
   quest<&QuestRecord::id>, putQuest<&QuestRecord::id>, Reader::quests},                                                       \
  {&saveFile::quests, #STEM "_progress", "q_" #N "_progress", Rule::questProgress, &S::q_##N##_progress, nullptr, \
   0, false, nullptr, I, quest<&QuestRecord::progress>, putQuest<&QuestRecord::progress>, Reader::quests},                     \
  {&saveFile::quests, #STEM "_time", "q_" #N "_timeReset", Rule::questTime, &S::q_##N##_timeReset, nullptr,      \
   static_cast<int64_t>(GB_QUEST_RESET_TIME), true, nullptr, I, quest<&QuestRecord::timeReset>,                  \
   putQuest<&QuestRecord::timeReset>, Reader::quests},                                                                      \
  {&saveFile::quests, #STEM "_claimed", "q_" #N "_reward_claimed", Rule::flag, nullptr, &S::q_##N##_reward_claimed, \
   0, false, nullptr, I, quest<&QuestRecord::reward_claimed>, putQuest<&QuestRecord::reward_claimed>, \
   Reader::quests}
#define CLASS(STEM, N, I)                                                                                           \
  {&saveFile::spec, #STEM "_level", "sp_pr_" #N "_level", Rule::classLevel, &S::sp_pr_##N##_level, nullptr, 1,     \
   false, nullptr, I, cls<&SpecProgress::level>, putCls<&SpecProgress::level>, Reader::spec},                                   \
  {&saveFile::spec, #STEM "_exp", "sp_pr_" #N "_exp", Rule::amount, &S::sp_pr_##N##_exp, nullptr, 0, false, nullptr, \
   I, cls<&SpecProgress::exp>, putCls<&SpecProgress::exp>, Reader::spec}

#define SHAPED(FILE, KEY, CODE, COPY, HELD, WHICH)                                                          \
  {&saveFile::FILE, KEY, CODE, Rule::shaped, nullptr, nullptr, 0, false, COPY, static_cast<int>(Shaped::WHICH), \
   nullptr, nullptr, Reader::none, HELD, &shapedValues::WHICH}

// The achievement file holds each achievement under its id.
#define ACHIEVEMENT(I)                                                                                       \
  {&saveFile::achievements, MngAchievements::ids[I], MngAchievements::ids[I], Rule::shaped, nullptr, nullptr, 0, \
   false, nullptr, static_cast<int>(Shaped::achievement), nullptr, nullptr, Reader::none, false,               \
   &shapedValues::achievement}
static_assert(MngAchievements::ids.size() == 11, "one ACHIEVEMENT row per achievement");

// File by file; the first quest ids are those of a new game.
constexpr SavedValue kAll[] = {
    OPTION(sound, opt_sound, 1),
    OPTION(music, opt_music, 1),
    OPTION(auto_boss_fight, opt_auto_boss_fight, 0),
    OPTION(hd_graphic, opt_hd_graphic, 1),

    SHAPED(player, "currentWeapon", "ps_currentWeapon", &saveFile::currentWeaponCopy, false, currentWeapon),
    SHAPED(player, "playerInventory", "ps_playerInventory", &saveFile::inventoryCopy, false, inventory),
    SHAPED(player, "weaponSlots", "ps_weaponSlots", &saveFile::slotsCopy, false, slots),
    SHAPED(player, "buffs", "ps_buffs", nullptr, false, buffs),
    {&saveFile::player, "gold", "cr_gold", Rule::amount, &S::cr_gold, nullptr, 0, false, &saveFile::goldCopy, 0,
     resource, putResource, Reader::playerStats},
    {&saveFile::player, "gems", "cr_gems", Rule::amount, &S::cr_gems, nullptr, 0, false, &saveFile::gemsCopy, 0,
     resource, putResource, Reader::playerStats},
    {&saveFile::player, "autoTap", "ps_autoTap", Rule::autoTap, &S::ps_autoTap, nullptr, 0, false, nullptr, 0,
     member<&PlayerStats::autoTap>, putMember<&PlayerStats::autoTap>, Reader::playerStats},

    UPGRADE(dmgBase),
    UPGRADE(critChance),
    UPGRADE(critDmg),
    UPGRADE(goldBonus),
    UPGRADE(goldMonsterChance),
    UPGRADE(weapSlot_1),
    UPGRADE(weapSlot_2),
    UPGRADE(weapSlot_3),
    UPGRADE(weapSlot_4),
    UPGRADE(weapSlot_5),

    {&saveFile::statistic, "cur_zone", "gl_currentLevel", Rule::zone, &S::gl_currentLevel, nullptr, 1, false, nullptr,
     0, member<&MngLevel::currentLevel>, putMember<&MngLevel::currentLevel>, Reader::level},
    {&saveFile::statistic, "cur_zone_progress", "gl_progress", Rule::count, &S::gl_progress, nullptr, 0, false,
     nullptr, 0, member<&MngLevel::progress>, putMember<&MngLevel::progress>, Reader::level},
    STAT(max_zone, ps_st_max_zone, storedZone, 0, false),
    STAT(tutorial_step, ps_st_tutorial_step, tutorialStep, 1, false),
    STAT(totalLogins, ps_st_totalLogins, count, 0, false),
    STAT(rebirths, ps_st_rebirths, count, 0, false),
    STAT(freeChsetTime, ps_st_freeChsetTime, freeChestTime, 0, true),
    STAT(qRewCollected, ps_st_qRewCollected, count, 0, false),
    STAT(lastLogin, ps_st_lastLogin, lastLogin, 0, true),

    {&saveFile::quests, "daily_reward_time", "dl_time", Rule::dailyTime, &S::dl_time, nullptr, 0, false, nullptr, 0,
     stored, putStored, Reader::dailyKeys, true},
    {&saveFile::quests, "daily_reward_collected", "dl_collected", Rule::dailyDay, &S::dl_collected, nullptr, 0, false,
     nullptr, 0, stored, putStored, Reader::dailyKeys, true},
    SHAPED(quests, "daily_reward_list", "dl_reward_list", nullptr, true, dailyList),
    {&saveFile::quests, "q_reward_id", "q_rewards_id", Rule::rewardRow, &S::q_rewards_id, nullptr, 1, false, nullptr,
     0, member<&MngQuests::rewards_id>, putMember<&MngQuests::rewards_id>, Reader::quests},
    {&saveFile::quests, "q_reward_progress", "q_rewards_progress", Rule::amount, &S::q_rewards_progress, nullptr, 0,
     false, nullptr, 0, member<&MngQuests::rewards_progress>,
     putMember<&MngQuests::rewards_progress>, Reader::quests},
    QUEST(quest_one, 1, 0, 1),
    QUEST(quest_two, 2, 1, 3),
    QUEST(quest_three, 3, 2, 6),

    {&saveFile::spec, "current_spec", "sp_currentSpec", Rule::spec, &S::sp_currentSpec, nullptr, 0, false, nullptr, 0,
     member<&MngPlayerSpec::currentSpec>, putMember<&MngPlayerSpec::currentSpec>,
     Reader::spec},
    CLASS(wizard, 1, 0),
    CLASS(duelist, 2, 1),
    CLASS(crusher, 3, 2),
    {&saveFile::spec, "skill_points", "sp_skill_points", Rule::skillPoints, &S::sp_skill_points, nullptr, 3, false,
     nullptr, 0, resource, putResource, Reader::playerStats},
    {&saveFile::spec, "tree_version", "sp_tree_version", Rule::version, &S::sp_tree_version, nullptr, 1, false,
     nullptr, 0, treeVersion, putStored},
    SHAPED(spec, "unlocked_talents", "sp_saved_nodes", nullptr, false, talents),

    ACHIEVEMENT(0), ACHIEVEMENT(1), ACHIEVEMENT(2), ACHIEVEMENT(3), ACHIEVEMENT(4),  ACHIEVEMENT(5),
    ACHIEVEMENT(6), ACHIEVEMENT(7), ACHIEVEMENT(8), ACHIEVEMENT(9), ACHIEVEMENT(10),
};

#undef OPTION
#undef UPGRADE
#undef STAT
#undef QUEST
#undef CLASS
#undef SHAPED
#undef ACHIEVEMENT

rangeRules::Range rangeFor(Rule rule, std::string_view upgrade, int64_t now) {
  using namespace rangeRules;
  switch (rule) {
    case Rule::amount: return amounts();
    case Rule::count: return counts();
    case Rule::zone: return zones();
    case Rule::storedZone: return wholes(0, maxZone());
    case Rule::upgradeLevel: return wholes(1, maxUpgradeLevel(upgrade));
    case Rule::tutorialStep: return wholes(1, kMaxTutorialStep);
    case Rule::skillPoints: return wholes(0, maxSkillPoints());
    case Rule::classLevel: return wholes(1, MAX_SPEC_LEVEL);
    case Rule::spec: return wholes(0, 3);
    case Rule::questId: return wholes(1, 11);
    case Rule::questProgress: return amounts();
    case Rule::rewardRow: return wholes(1, 6);
    case Rule::dailyDay: return wholes(0, 6);
    case Rule::buff: return wholes(0, 1);
    case Rule::autoTap: return {0, kMaxAutoTap, false};
    case Rule::lastLogin: return times(now, 0);
    case Rule::dailyTime: return times(now, 0);
    case Rule::freeChestTime: return freeChestTimes(now);
    case Rule::questTime: return times(now, GB_QUEST_RESET_TIME);
    case Rule::version: return {-kMaxAmount, kMaxAmount, false};
    case Rule::flag: return wholes(0, 1);
    case Rule::shaped: return {};
  }
  return {};
}

void* objectOf(Reader r) {
  switch (r) {
    case Reader::options: return &GAME_OPTIONS;
    case Reader::playerStats: return &playerStats;
    case Reader::level: return &mngLevel;
    case Reader::quests: return &mngQuests;
    case Reader::spec: return &mngPlayerSpec;
    case Reader::dailyKeys:
    case Reader::none: return nullptr;
  }
  return nullptr;
}

double readFrom(const V& v, const std::string& file, int64_t now, const void* object) {
  const auto stored = engine::store().get(file, std::string(v.key));
  const json start = startValue(v, now);
  if (v.flag) return storeRead::boolean(stored, start.get<bool>()) ? 1 : 0;
  rangeRules::Range range = rangeOf(v, now);
  if (v.rule == Rule::questProgress) {
    const V& id = questIdRow(v.index);
    range.hi = std::min(range.hi, questTarget(id.live(id, object).get<double>()));
  }
  return storeRead::ranged(stored, range, start.get<double>(), file, v.key);
}

}  // namespace

std::span<const SavedValue> all() { return kAll; }

double snapshotStart(const SavedValue& v) { return v.startsNow ? 0 : static_cast<double>(v.start); }

const SavedValue& row(double SaveSnapshot::*member) {
  for (const auto& v : kAll)
    if (v.number == member) return v;
  throw std::logic_error("a snapshot member without a row");
}

const SavedValue& row(Shaped which) {
  for (const auto& v : kAll)
    if (v.shape && v.index == static_cast<int>(which)) return v;
  throw std::logic_error("a shaped value without a row");
}

const SavedValue* find(std::string_view file, std::string_view key) {
  for (const auto& v : kAll)
    if (*v.file == file && v.key == key) return &v;
  return nullptr;
}

const SavedValue& questIdRow(int slot) {
  for (const auto& v : kAll)
    if (v.rule == Rule::questId && v.index == slot) return v;
  throw std::logic_error("a quest slot without an id row");
}

double questTarget(double questId) {
  const QuestDef* def = getQuestDef(static_cast<int>(questId));
  return def ? def->progress_max : rangeRules::kMaxAmount;
}

json liveValue(const SavedValue& v) { return v.shape ? v.shape->live(v) : v.live(v, objectOf(v.reader)); }
void putLive(const SavedValue& v, double d) { v.put(v, d, objectOf(v.reader)); }

void toSnapshot(const SavedValue& v, SaveSnapshot& s) {
  if (v.shape) return v.shape->build(v, s);
  const json live = liveValue(v);
  setIn(s, v, live.is_boolean() ? (live.get<bool>() ? 1 : 0) : live.get<double>());
}

void intoPlay(const SavedValue& v, const SaveSnapshot& s) {
  if (v.shape) return v.shape->put(v, s);
  putLive(v, valueIn(s, v));
}

void take(const SavedValue& v, SaveSnapshot& to, const SaveSnapshot& from) {
  if (v.shape) return v.shape->take(v, to, from);
  setIn(to, v, valueIn(from, v));
}

void codeInto(const SavedValue& v, const SaveSnapshot& s, json& saveCode) {
  if (v.shape) return v.shape->code(v, s, saveCode);
  const std::string name(v.code);
  if (v.flag)
    saveCode[name] = s.*v.flag;
  else
    saveCode[name] = s.*v.number;
}

double readStored(const SavedValue& v, int64_t now) { return readFrom(v, *v.file, now, objectOf(v.reader)); }

namespace {
void loadInto(Reader reader, void* object) {
  const int64_t now = engine::clock().wallSeconds();
  for (const auto& v : kAll) {
    if (v.reader != reader) continue;
    double d = readFrom(v, *v.file, now, object);
    if (v.copy && d == startValue(v, now).get<double>()) d = readFrom(v, *v.copy, now, object);
    v.put(v, d, object);
  }
}
}  // namespace

void loadRows(GameOptions& o) { loadInto(Reader::options, &o); }
void loadRows(PlayerStats& o) { loadInto(Reader::playerStats, &o); }
void loadRows(MngLevel& o) { loadInto(Reader::level, &o); }
void loadRows(MngQuests& o) { loadInto(Reader::quests, &o); }
void loadRows(MngPlayerSpec& o) { loadInto(Reader::spec, &o); }

json startValue(const SavedValue& v, int64_t now) {
  if (v.shape && v.shape->start) return v.shape->start(v);
  if (v.shape) {
    json code = json::object();
    v.shape->code(v, SaveSnapshot{}, code);
    return code[std::string(v.code)];
  }
  if (v.flag) return v.start != 0;
  return v.startsNow ? now + v.start : v.start;
}

double valueIn(const SaveSnapshot& s, const SavedValue& v) {
  return v.flag ? (s.*v.flag ? 1 : 0) : s.*v.number;
}

void setIn(SaveSnapshot& s, const SavedValue& v, double d) {
  if (v.flag)
    s.*v.flag = d != 0;
  else
    s.*v.number = d;
}

std::span<const NumberField> numbers() {
  static const std::vector<NumberField> fields = [] {
    std::vector<NumberField> out;
    for (const auto& v : kAll)
      if (v.number) out.push_back({v.code, v.number, v.rule, v.rule == Rule::upgradeLevel ? v.key : std::string_view{}});
    return out;
  }();
  return fields;
}

std::span<const BoolField> booleans() {
  static const std::vector<BoolField> fields = [] {
    std::vector<BoolField> out;
    for (const auto& v : kAll)
      if (v.flag) out.push_back({v.code, v.flag});
    return out;
  }();
  return fields;
}

rangeRules::Range rangeOf(const NumberField& f, int64_t now) { return rangeFor(f.rule, f.upgrade, now); }

rangeRules::Range rangeOf(const SavedValue& v, int64_t now) {
  return rangeFor(v.rule, v.rule == Rule::upgradeLevel ? v.key : std::string_view{}, now);
}

bool isWallTime(Rule r) {
  return r == Rule::lastLogin || r == Rule::dailyTime || r == Rule::freeChestTime || r == Rule::questTime;
}

}  // namespace snapshotFields
