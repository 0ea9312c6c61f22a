#include "src/model/saveRepair.h"

#include <vector>

#include "engine/services/console.h"
#include "engine/store/kvStore.h"
#include "libs/lang.h"
#include "src/model/backupFiles.h"
#include "src/model/mngPlayerData.h"
#include "src/model/persist.h"
#include "src/model/saveDefaults.h"

namespace saveRepair {
namespace {

std::string fill(std::string text, const std::string& field, const std::string& value) {
  const std::string mark = "{" + field + "}";
  if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  return text;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// Files rebuilt on disk are "restored"; the ones this run cannot write (left alone
// unreadable, or the write failed) only play from the backup, and the player hears so.
void tell(const std::string& backup, const std::vector<std::string>& rebuilt, const std::vector<std::string>& unsaved) {
  std::string message;
  if (!rebuilt.empty()) {
    message = fill(lang.getString("backup_restored_info"), "file", backup);
    engine::consoleLine("save: " + joined(rebuilt) + " rebuilt from " + backup);
  }
  if (!unsaved.empty()) {
    std::string m = fill(fill(lang.getString("backup_in_play_info"), "file", joined(unsaved)), "backup", backup);
    message += (message.empty() ? "" : "\n") + m;
    engine::consoleLine("save: " + joined(unsaved) + " taken from " + backup + " for this run, not written");
  }
  const std::string title = lang.getString(unsaved.empty() ? "backup_restored_title" : "backup_in_play_title");
  if (mngPlayerData.showAlert) mngPlayerData.showAlert(title, message, lang.getString("ok"));
}

}  // namespace

void takeFileMembers(SaveSnapshot& s, const SaveSnapshot& b, const std::string& file,
                     const std::function<bool(const std::string&)>& lost) {
  using namespace saveFile;
  if (file == settings) {
    s.opt_sound = b.opt_sound;
    s.opt_music = b.opt_music;
    s.opt_auto_boss_fight = b.opt_auto_boss_fight;
    s.opt_hd_graphic = b.opt_hd_graphic;
  } else if (file == player) {
    s.ps_buffs_dmg = b.ps_buffs_dmg;
    s.ps_buffs_gold = b.ps_buffs_gold;
    s.ps_buffs_exp = b.ps_buffs_exp;
    s.ps_autoTap = b.ps_autoTap;
    if (lost(currentWeaponCopy)) s.ps_currentWeapon = b.ps_currentWeapon;
    if (lost(inventoryCopy)) s.ps_playerInventory = b.ps_playerInventory;
    if (lost(slotsCopy)) s.ps_weaponSlots = b.ps_weaponSlots;
    if (lost(goldCopy)) s.cr_gold = b.cr_gold;
    if (lost(gemsCopy)) s.cr_gems = b.cr_gems;
  } else if (file == upgrades) {
    s.ps_up_dmgBase = b.ps_up_dmgBase;
    s.ps_up_critChance = b.ps_up_critChance;
    s.ps_up_critDmg = b.ps_up_critDmg;
    s.ps_up_goldBonus = b.ps_up_goldBonus;
    s.ps_up_goldMonsterChance = b.ps_up_goldMonsterChance;
    s.ps_up_weapSlot_1 = b.ps_up_weapSlot_1;
    s.ps_up_weapSlot_2 = b.ps_up_weapSlot_2;
    s.ps_up_weapSlot_3 = b.ps_up_weapSlot_3;
    s.ps_up_weapSlot_4 = b.ps_up_weapSlot_4;
    s.ps_up_weapSlot_5 = b.ps_up_weapSlot_5;
  } else if (file == statistic) {
    s.gl_currentLevel = b.gl_currentLevel;
    s.gl_progress = b.gl_progress;
    s.ps_st_max_zone = b.ps_st_max_zone;
    s.ps_st_tutorial_step = b.ps_st_tutorial_step;
    s.ps_st_totalLogins = b.ps_st_totalLogins;
    s.ps_st_rebirths = b.ps_st_rebirths;
    s.ps_st_freeChsetTime = b.ps_st_freeChsetTime;
    s.ps_st_qRewCollected = b.ps_st_qRewCollected;
    s.ps_st_lastLogin = b.ps_st_lastLogin;
  } else if (file == quests) {
    s.dl_time = b.dl_time;
    s.dl_reward_list = b.dl_reward_list;
    s.dl_collected = b.dl_collected;
    s.q_rewards_id = b.q_rewards_id;
    s.q_rewards_progress = b.q_rewards_progress;
    s.q_1_id = b.q_1_id, s.q_1_progress = b.q_1_progress, s.q_1_timeReset = b.q_1_timeReset;
    s.q_1_reward_claimed = b.q_1_reward_claimed;
    s.q_2_id = b.q_2_id, s.q_2_progress = b.q_2_progress, s.q_2_timeReset = b.q_2_timeReset;
    s.q_2_reward_claimed = b.q_2_reward_claimed;
    s.q_3_id = b.q_3_id, s.q_3_progress = b.q_3_progress, s.q_3_timeReset = b.q_3_timeReset;
    s.q_3_reward_claimed = b.q_3_reward_claimed;
  } else if (file == spec) {
    s.sp_currentSpec = b.sp_currentSpec;
    s.sp_pr_1_level = b.sp_pr_1_level, s.sp_pr_1_exp = b.sp_pr_1_exp;
    s.sp_pr_2_level = b.sp_pr_2_level, s.sp_pr_2_exp = b.sp_pr_2_exp;
    s.sp_pr_3_level = b.sp_pr_3_level, s.sp_pr_3_exp = b.sp_pr_3_exp;
    s.sp_skill_points = b.sp_skill_points;
    s.sp_saved_nodes = b.sp_saved_nodes;
    s.sp_tree_version = b.sp_tree_version;
  } else if (file == achievements) {
    s.achievements = b.achievements;
  }
  // The five copy files hold nothing of their own: the main player file has it all.
}

std::optional<std::string> repairFromBackup() {
  auto& store = engine::store();
  std::vector<std::string> lostFiles;
  for (const auto& f : saveFile::all())
    if (store.wasSetAside(f)) lostFiles.push_back(f);
  if (lostFiles.empty()) return std::nullopt;
  auto lost = [&store](const std::string& f) { return store.wasSetAside(f); };

  for (const auto& name : backupFiles::newestFirst(backupFiles::list())) {
    auto text = backupFiles::read(name);
    if (!text) continue;
    auto backup = mngPlayerData.getDataQuietly(*text);
    if (!backup) {
      engine::consoleLine("save: backup " + name + " does not pass its checks; trying an older one");
      continue;
    }
    SaveSnapshot s = mngPlayerData.buildSnapshot();
    for (const auto& f : lostFiles) takeFileMembers(s, *backup, f, lost);
    if (!mngPlayerData.loadTableToGame(s)) continue;
    // On disk before anything else happens: a kill now must not find the files missing.
    saveGame();
    const bool written = store.flush();
    std::vector<std::string> rebuilt, unsaved;
    for (const auto& f : lostFiles) (written && !store.wasLeftAlone(f) ? rebuilt : unsaved).push_back(f);
    tell(name, rebuilt, unsaved);
    return name;
  }
  engine::consoleLine("save: no usable backup for the damaged save files; they start from their defaults");
  return std::nullopt;
}

}  // namespace saveRepair
