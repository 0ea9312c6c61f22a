#include "src/model/mngPlayerData.h"

#include <cerrno>

#include "engine/services/console.h"
#include "engine/store/jsonText.h"
#include "engine/store/kvStore.h"
#include "libs/lang.h"
#include "src/model/backupFiles.h"
#include "src/model/exportCode.h"
#include "src/model/gameGlobals.h"
#include "src/model/gameSettings.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/mngSkillTree.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/model/saveDefaults.h"
#include "src/model/saveProblems.h"
#include "src/model/snapshotCheck.h"
#include "src/model/storeRead.h"

namespace {

using nlohmann::json;

std::optional<json> storeValue(const std::string& file, const char* key) {
  return engine::store().get(file, key);
}

}  // namespace

SaveSnapshot MngPlayerData::buildSnapshot() const {
  SaveSnapshot s;
  const auto& ps = playerStats;
  s.ps_currentWeapon = ps.currentWeapon;
  s.ps_playerInventory = ps.playerInventory;
  s.cr_gold = resources.get("gold");
  s.cr_gems = resources.get("gems");
  s.ps_autoTap = ps.autoTap;
  s.ps_weaponSlots = ps.weaponSlots;

  s.ps_up_dmgBase = ps.getUpgradeLevel("dmgBase");
  s.ps_up_critChance = ps.getUpgradeLevel("critChance");
  s.ps_up_critDmg = ps.getUpgradeLevel("critDmg");
  s.ps_up_goldBonus = ps.getUpgradeLevel("goldBonus");
  s.ps_up_goldMonsterChance = ps.getUpgradeLevel("goldMonsterChance");
  s.ps_up_weapSlot_1 = ps.getUpgradeLevel("weapSlot_1");
  s.ps_up_weapSlot_2 = ps.getUpgradeLevel("weapSlot_2");
  s.ps_up_weapSlot_3 = ps.getUpgradeLevel("weapSlot_3");
  s.ps_up_weapSlot_4 = ps.getUpgradeLevel("weapSlot_4");
  s.ps_up_weapSlot_5 = ps.getUpgradeLevel("weapSlot_5");

  s.gl_currentLevel = mngLevel.currentLevel;
  s.gl_progress = mngLevel.progress;

  const auto& st = ps.statistic;
  s.ps_st_max_zone = st.max_zone;
  s.ps_st_tutorial_step = st.tutorial_step;
  s.ps_st_totalLogins = st.totalLogins;
  s.ps_st_rebirths = st.rebirths;
  s.ps_st_freeChsetTime = static_cast<double>(st.freeChsetTime);
  s.ps_st_qRewCollected = st.qRewCollected;
  s.ps_st_lastLogin = static_cast<double>(st.lastLogin);

  s.opt_sound = GAME_OPTIONS.sound;
  s.opt_music = GAME_OPTIONS.music;
  s.opt_auto_boss_fight = GAME_OPTIONS.auto_boss_fight;
  s.opt_hd_graphic = GAME_OPTIONS.hd_graphic;

  s.ps_buffs_dmg = ps.buffs.dmg;
  s.ps_buffs_gold = ps.buffs.gold;
  s.ps_buffs_exp = ps.buffs.exp;

  const std::string& q = saveFile::quests;
  s.dl_time = storeRead::number(storeValue(q, "daily_reward_time"), 0);
  auto list = storeValue(q, "daily_reward_list");
  s.dl_reward_list = list ? *list : saveDefaults::dailyRewardList();
  s.dl_collected = storeRead::number(storeValue(q, "daily_reward_collected"), 0);

  s.q_rewards_id = mngQuests.rewards_id;
  s.q_rewards_progress = mngQuests.rewards_progress;
  double* ids[3] = {&s.q_1_id, &s.q_2_id, &s.q_3_id};
  double* progress[3] = {&s.q_1_progress, &s.q_2_progress, &s.q_3_progress};
  bool* claimed[3] = {&s.q_1_reward_claimed, &s.q_2_reward_claimed, &s.q_3_reward_claimed};
  double* times[3] = {&s.q_1_timeReset, &s.q_2_timeReset, &s.q_3_timeReset};
  for (int i = 0; i < 3; ++i) {
    const auto& slot = mngQuests.quests[i];
    *ids[i] = slot.id;
    *progress[i] = slot.progress;
    *claimed[i] = slot.reward_claimed;
    *times[i] = static_cast<double>(slot.timeReset);
  }

  s.sp_currentSpec = mngPlayerSpec.currentSpec;
  double* levels[3] = {&s.sp_pr_1_level, &s.sp_pr_2_level, &s.sp_pr_3_level};
  double* exps[3] = {&s.sp_pr_1_exp, &s.sp_pr_2_exp, &s.sp_pr_3_exp};
  for (int i = 0; i < 3; ++i) {
    *levels[i] = mngPlayerSpec.specsProgress[i].level;
    *exps[i] = mngPlayerSpec.specsProgress[i].exp;
  }
  s.sp_skill_points = resources.get("skill_points");
  s.sp_saved_nodes = mngSkillTree.getNodesToSave();
  s.sp_tree_version = TALENT_TREE_VERSION;

  for (std::string_view id : MngAchievements::ids) {
    const AchievementRecord* a = mngAchievements.getAchievementInfo(id);
    if (!a) continue;
    s.achievements[std::string(id)] = {a->currentProgress, double(a->currentLevel), a->isCompleted};
  }
  return s;
}

std::string MngPlayerData::getString() const {
  return exportCode::make(engine::encodeRecord(snapshotToJson(buildSnapshot())),
                          gameSettings().exportSalt);
}

void MngPlayerData::alert() const {
  if (showAlert)
    showAlert(lang.getString("alert_error"), lang.getString("alert_file_error"), lang.getString("ok"));
  else
    engine::consoleLine("Error: File error.");
}

std::optional<SaveSnapshot> MngPlayerData::getData(std::optional<std::string_view> text) const {
  bool mismatch = false;
  auto s = decode(text, mismatch);
  if (mismatch) alert();
  return s;
}

std::optional<SaveSnapshot> MngPlayerData::getDataQuietly(std::optional<std::string_view> text) const {
  bool mismatch = false;
  return decode(text, mismatch);
}

std::optional<SaveSnapshot> MngPlayerData::decode(std::optional<std::string_view> text,
                                                  bool& digestMismatch) const {
  digestMismatch = false;
  if (!text) return std::nullopt;
  auto opened = exportCode::open(*text, gameSettings().exportSalt);
  digestMismatch = opened.outcome == exportCode::Outcome::digestMismatch;
  if (opened.outcome != exportCode::Outcome::ok) return std::nullopt;
  json j = json::parse(opened.json, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return checkSnapshot(j);
}

bool MngPlayerData::loadTableToGame(const SaveSnapshot& given) {
  // Whatever built the snapshot, nothing reaches the game unchecked.
  auto checked = checkSnapshot(snapshotToJson(given));
  if (!checked) return false;
  const SaveSnapshot& s = *checked;
  auto& ps = playerStats;

  ps.currentWeapon = s.ps_currentWeapon;
  ps.playerInventory = s.ps_playerInventory;
  resources.set("gold", s.cr_gold);
  resources.set("gems", s.cr_gems);
  ps.autoTap = s.ps_autoTap;
  ps.weaponSlots = s.ps_weaponSlots;
  const double upgrades[10] = {s.ps_up_dmgBase,    s.ps_up_critChance, s.ps_up_critDmg,
                               s.ps_up_goldBonus,  s.ps_up_goldMonsterChance,
                               s.ps_up_weapSlot_1, s.ps_up_weapSlot_2, s.ps_up_weapSlot_3,
                               s.ps_up_weapSlot_4, s.ps_up_weapSlot_5};
  for (int i = 0; i < 10; ++i)
    ps.upgrades[saveDefaults::kUpgradeIds[i]] = static_cast<int>(upgrades[i]);

  mngLevel.currentLevel = static_cast<int>(s.gl_currentLevel);
  mngLevel.progress = static_cast<int>(s.gl_progress);

  auto& st = ps.statistic;
  st.max_zone = static_cast<int>(s.ps_st_max_zone);
  st.tutorial_step = static_cast<int>(s.ps_st_tutorial_step);
  st.totalLogins = static_cast<int>(s.ps_st_totalLogins);
  st.rebirths = static_cast<int>(s.ps_st_rebirths);
  st.freeChsetTime = static_cast<int64_t>(s.ps_st_freeChsetTime);
  st.qRewCollected = static_cast<int>(s.ps_st_qRewCollected);
  st.lastLogin = static_cast<int64_t>(s.ps_st_lastLogin);

  GAME_OPTIONS.sound = s.opt_sound;
  GAME_OPTIONS.music = s.opt_music;
  GAME_OPTIONS.auto_boss_fight = s.opt_auto_boss_fight;
  GAME_OPTIONS.hd_graphic = s.opt_hd_graphic;
  ps.buffs.dmg = s.ps_buffs_dmg;
  ps.buffs.gold = s.ps_buffs_gold;
  ps.buffs.exp = s.ps_buffs_exp;

  const std::string& q = saveFile::quests;
  engine::store().set(q, "daily_reward_time", s.dl_time, true);
  engine::store().set(q, "daily_reward_list", s.dl_reward_list, true);
  engine::store().set(q, "daily_reward_collected", s.dl_collected, true);

  mngQuests.rewards_id = static_cast<int>(s.q_rewards_id);
  mngQuests.rewards_progress = s.q_rewards_progress;
  const double ids[3] = {s.q_1_id, s.q_2_id, s.q_3_id};
  const double progress[3] = {s.q_1_progress, s.q_2_progress, s.q_3_progress};
  const bool claimed[3] = {s.q_1_reward_claimed, s.q_2_reward_claimed, s.q_3_reward_claimed};
  const double times[3] = {s.q_1_timeReset, s.q_2_timeReset, s.q_3_timeReset};
  for (int i = 0; i < 3; ++i) {
    auto& slot = mngQuests.quests[i];
    slot.id = static_cast<int>(ids[i]);
    slot.progress = progress[i];
    slot.reward_claimed = claimed[i];
    slot.timeReset = static_cast<int64_t>(times[i]);
  }

  mngPlayerSpec.currentSpec = static_cast<int>(s.sp_currentSpec);
  const double levels[3] = {s.sp_pr_1_level, s.sp_pr_2_level, s.sp_pr_3_level};
  const double exps[3] = {s.sp_pr_1_exp, s.sp_pr_2_exp, s.sp_pr_3_exp};
  for (int i = 0; i < 3; ++i) {
    mngPlayerSpec.specsProgress[i].level = static_cast<int>(levels[i]);
    mngPlayerSpec.specsProgress[i].exp = exps[i];
  }
  resources.set("skill_points", s.sp_skill_points);

  const std::string& sp = saveFile::spec;
  engine::store().set(sp, "unlocked_talents", s.sp_saved_nodes, true);
  engine::store().set(sp, "tree_version", s.sp_tree_version, true);
  mngSkillTree.init();

  for (std::string_view id : MngAchievements::ids) {
    auto it = mngAchievements.achievements.find(id);
    if (it == mngAchievements.achievements.end()) continue;
    auto& a = it->second;
    auto saved = s.achievements.find(id);
    if (saved != s.achievements.end()) {
      a.currentProgress = saved->second.porgress;
      a.currentLevel = static_cast<int>(saved->second.level);
      a.isCompleted = saved->second.completed;
    } else {
      a.currentProgress = 0;
      a.currentLevel = 1;
      a.isCompleted = false;
    }
  }
  return true;
}

bool MngPlayerData::saveToFile() const {
  if (backupFiles::write(backupFiles::nameForNow(), getString())) {
    // Every reward claim writes one: the folder never holds more than the kept ones.
    backupFiles::prune();
    return true;
  }
  saveProblems::backupNotWritten(backupFiles::folder(), errno);
  return false;
}

void MngPlayerData::saveToFileBehind() const {
  backupFiles::writeBehind(backupFiles::nameForNow(), getString(), [](int error) {
    if (error != 0) saveProblems::backupNotWritten(backupFiles::folder(), error);
  });
}

std::vector<std::string> MngPlayerData::getFilesList() const { return backupFiles::list(); }

std::optional<std::string> MngPlayerData::loadFromFile(const std::string& name) const {
  return backupFiles::read(name);
}

bool MngPlayerData::removeFile(const std::string& name) const { return backupFiles::remove(name); }
