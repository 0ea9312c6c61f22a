#!/usr/bin/env python3
"""Checks the three language tables of the game (game/data/lang/{en,ru,ua}.json).

Run from anywhere:  python3 tools/check_lang.py [LANG_DIR]
Exits 0 when every check passes, 1 with a list of problems otherwise.
Warnings (long button labels) are printed but do not fail the run.
"""
import json
import os
import sys

LANGS = ("en", "ru", "ua")

# Every key the game looks up by name or composes at run time.
LOOKED_UP_KEYS = [
    "about", "achievement_completed", "achievement_points_info", "achievement_received",
    "achievements", "achievements_descriptions_boss_hunter",
    "achievements_descriptions_buy_upgrade", "achievements_descriptions_chest_opener",
    "achievements_descriptions_daily_collector", "achievements_descriptions_max_zone",
    "achievements_descriptions_mimic_hunter", "achievements_descriptions_monster_hunter",
    "achievements_descriptions_play_time", "achievements_descriptions_quest_master",
    "achievements_descriptions_spec_levels", "achievements_descriptions_world_runner",
    "achievements_titles_boss_hunter", "achievements_titles_buy_upgrade",
    "achievements_titles_chest_opener", "achievements_titles_daily_collector",
    "achievements_titles_max_zone", "achievements_titles_mimic_hunter",
    "achievements_titles_monster_hunter", "achievements_titles_play_time",
    "achievements_titles_quest_master", "achievements_titles_spec_levels",
    "achievements_titles_world_runner", "auto_tap", "axe_07", "back", "bonus", "boss",
    "boss_def_info_c", "boss_def_info_w", "boss_defeated", "boss_dmg", "boss_hp", "boss_time",
    "buff_duration", "by", "claim", "class_exp", "close", "collect", "collection",
    "collection_bonus", "common", "completed", "copy", "creating_new_world", "credits",
    "credits_mat_a", "credits_mat_b", "credits_mat_c", "credits_mat_d", "crit_chance",
    "crit_damage", "crit_dmg", "critical_hit", "daily_reward", "daily_reward_info",
    "daily_reward_ty", "daily_rewards", "damage", "day", "developer_name_a",
    "developer_name_b", "do_quests", "do_quests_long", "double_hit", "double_tap", "enter",
    "epic", "exp", "exp_info", "export", "export_info", "fight", "file_removed",
    "find_in_chest", "game_backups", "game_backups_info", "game_by", "game_data",
    "gem_chance_boss", "gems", "gold", "gold_bonus", "gold_hit", "gold_monster",
    "gold_monster_chance", "gold_monster_i", "gold_offline", "healthy_dmg", "how_to_play",
    "iap_chest_0", "iap_chest_1", "iap_chest_2", "iap_chest_3", "import", "import_info",
    "in_use", "increases", "increases_weapon_dmg", "injured_dmg", "join_community", "later",
    "legendary", "level_up", "load", "loading", "locked", "lvl", "lvl_up", "mace_01",
    "materials_used", "max_level", "monster_hp", "music", "new_quest_in", "new_weapon",
    "new_world", "new_world_info", "new_world_info_w", "next", "no_bonus", "novice_sword",
    "offline_info", "offline_rewards", "open", "open_more", "paste", "polearm_11",
    "polearm_18", "polearm_19", "potion_dmg", "potion_dmg_info", "potion_exp",
    "potion_exp_info", "potion_gold", "potion_gold_info", "quest_info_1", "quest_info_10",
    "quest_info_11", "quest_info_2", "quest_info_3", "quest_info_4", "quest_info_5",
    "quest_info_6", "quest_info_7", "quest_info_8", "quest_info_9", "quest_name_1",
    "quest_name_10", "quest_name_11", "quest_name_2", "quest_name_3", "quest_name_4",
    "quest_name_5", "quest_name_6", "quest_name_7", "quest_name_8", "quest_name_9",
    "quest_w_1", "quest_w_2", "quest_w_3", "quests", "quests_info", "rare", "rate_game",
    "rebirth_bonus", "reset", "rest_talent_tree", "rest_talent_tree_info", "reward",
    "reward_ready", "reward_window_quest_info", "rewards", "save", "saved", "scythe_01",
    "scythe_12", "select", "select_reward", "settings", "sharp_axe", "shop", "skill_info",
    "sound", "spec_bonus", "spec_info_crusher", "spec_info_crusher_b", "spec_info_duelist",
    "spec_info_duelist_b", "spec_info_wizard", "spec_info_wizard_b", "spec_name_crusher",
    "spec_name_duelist", "spec_name_wizard", "spec_select", "specialization", "staff_16",
    "staff_17", "stats", "sword_05", "sword_08", "sword_09", "sword_10", "sword_13",
    "sword_14", "sword_15", "sword_eye_01", "talent_boss_dmg_n", "talent_boss_dmg_t",
    "talent_boss_hp_n", "talent_boss_hp_t", "talent_boss_slayer_n", "talent_boss_slayer_t",
    "talent_boss_time_n", "talent_boss_time_t", "talent_class_bonus_i_n",
    "talent_class_bonus_i_t", "talent_class_bonus_ii_n", "talent_class_bonus_ii_t",
    "talent_class_exp_bonus_n", "talent_class_exp_bonus_t", "talent_crit_chance_n",
    "talent_crit_chance_t", "talent_crit_dmg_i_n", "talent_crit_dmg_i_t",
    "talent_crit_dmg_ii_n", "talent_crit_dmg_ii_t", "talent_dmg_healthy_n",
    "talent_dmg_healthy_t", "talent_dmg_injured_n", "talent_dmg_injured_t",
    "talent_double_hit_n", "talent_double_hit_t", "talent_fast_learner_n",
    "talent_fast_learner_t", "talent_gems_boss_n", "talent_gems_boss_t",
    "talent_gold_bonus_i_n", "talent_gold_bonus_i_t", "talent_gold_bonus_ii_n",
    "talent_gold_bonus_ii_t", "talent_gold_bonus_iii_n", "talent_gold_bonus_iii_t",
    "talent_gold_bonus_offline_n", "talent_gold_bonus_offline_t", "talent_gold_hit_n",
    "talent_gold_hit_t", "talent_greedy_n", "talent_greedy_t", "talent_jack_of_all_n",
    "talent_jack_of_all_t", "talent_keen_eye_n", "talent_keen_eye_t", "talent_lock_info",
    "talent_marksman_n", "talent_marksman_t", "talent_monster_hp_n", "talent_monster_hp_t",
    "talent_tap_dmg_i_n", "talent_tap_dmg_i_t", "talent_tap_dmg_ii_n", "talent_tap_dmg_ii_t",
    "talent_tap_dmg_iii_n", "talent_tap_dmg_iii_t", "talent_traveler_n", "talent_traveler_t",
    "talent_upgrade_price_n", "talent_upgrade_price_t", "talent_wep_speed_n",
    "talent_wep_speed_t", "talent_weps_dmg_i_n", "talent_weps_dmg_i_t", "talent_weps_dmg_ii_n",
    "talent_weps_dmg_ii_t", "talent_weps_dmg_iii_n", "talent_weps_dmg_iii_t", "talents",
    "tap_damage", "tap_dmg", "tap_to_choose", "tap_to_open", "tap_to_select", "tap_to_use",
    "to_shop", "tutorial_step_1", "tutorial_step_2", "tutorial_step_3", "tutorial_step_4",
    "tutorial_step_5", "tutorial_step_6", "tutorial_step_7", "uncommon", "unlock",
    "unlocks_at_portal", "unlocks_at_zone", "upgrade_price", "upgrades", "watch", "weapon",
    "weapon_slot", "weapon_slot_info", "weapon_slot_info_s", "weapon_upg", "wep",
    "wep_slot_dmg", "wep_slot_dmg_short", "wep_slot_speed", "zone",
]
LOADING_TIPS = ["loading_tip_%d" % i for i in range(1, 10)]
HELP_CAPTIONS = ["tutorial_m_step_%d" % i for i in range(1, 6)]
# Texts that once stood in English in every language: the advert card's, the alerts',
# the save code box's, the slot status, the intro's call to tap, the backup row's title.
PLAYER_LANGUAGE_KEYS = [
    "ad_advert", "ad_house_name", "ad_house_slogan", "ad_play_free", "ad_rewarded", "ad_skip",
    "alert_error", "alert_file_error", "backup_title", "code_invalid", "code_paste_here",
    "in_slot", "ok", "tap_to_begin",
]
REQUIRED_KEYS = LOOKED_UP_KEYS + LOADING_TIPS + HELP_CAPTIONS + PLAYER_LANGUAGE_KEYS

# Keys the game composes; listed again so that a gap in one family is easy to read.
WEAPON_NAME_KEYS = [
    "novice_sword", "mace_01", "sword_10", "polearm_18", "quest_w_1", "sharp_axe", "sword_05",
    "sword_14", "polearm_19", "quest_w_2", "axe_07", "polearm_11", "staff_17", "sword_08",
    "quest_w_3", "scythe_01", "sword_eye_01", "scythe_12", "sword_13", "sword_09", "staff_16",
    "sword_15",
]
RARITY_KEYS = ["common", "uncommon", "rare", "epic", "legendary"]
STAT_NAME_KEYS = [
    "tap_dmg", "wep_slot_dmg", "wep_slot_speed", "crit_dmg", "crit_chance",
    "gold_monster_chance", "gold_bonus", "gold_offline", "gold_hit", "monster_hp", "boss_hp",
    "boss_time", "boss_dmg", "healthy_dmg", "injured_dmg", "spec_bonus", "double_hit",
    "upgrade_price", "gem_chance_boss", "class_exp", "rebirth_bonus",
]
QUEST_KEYS = ["quest_%s_%d" % (kind, i) for kind in ("name", "info") for i in range(1, 12)]
POTION_KEYS = ["potion_dmg", "potion_gold", "potion_exp",
               "potion_dmg_info", "potion_gold_info", "potion_exp_info"]
ACHIEVEMENT_IDS = ["boss_hunter", "buy_upgrade", "chest_opener", "daily_collector", "max_zone",
                   "mimic_hunter", "monster_hunter", "play_time", "quest_master", "spec_levels",
                   "world_runner"]
ACHIEVEMENT_KEYS = ["achievements_%s_%s" % (kind, a)
                    for kind in ("titles", "descriptions") for a in ACHIEVEMENT_IDS]
TALENT_STEMS = [
    "tap_dmg_i", "tap_dmg_ii", "tap_dmg_iii", "gold_bonus_i", "gold_bonus_ii", "gold_bonus_iii",
    "gold_hit", "gold_bonus_offline", "crit_dmg_i", "crit_dmg_ii", "crit_chance", "monster_hp",
    "boss_hp", "boss_time", "weps_dmg_i", "weps_dmg_ii", "weps_dmg_iii", "wep_speed", "boss_dmg",
    "dmg_healthy", "dmg_injured", "double_hit", "upgrade_price", "gems_boss", "class_bonus_i",
    "class_bonus_ii", "class_exp_bonus", "boss_slayer", "greedy", "keen_eye", "traveler",
    "marksman", "fast_learner", "jack_of_all",
]
TALENT_KEYS = ["talent_%s_%s" % (s, e) for s in TALENT_STEMS for e in ("n", "t")]
CLASS_KEYS = ["spec_%s_%s" % (k, c) for c in ("wizard", "duelist", "crusher")
              for k in ("name", "info")] + \
             ["spec_info_%s_b" % c for c in ("wizard", "duelist", "crusher")]
TUTORIAL_KEYS = ["tutorial_step_%d" % i for i in range(1, 8)]
COMPOSED_FAMILIES = (WEAPON_NAME_KEYS + RARITY_KEYS + STAT_NAME_KEYS + QUEST_KEYS + POTION_KEYS +
                     ACHIEVEMENT_KEYS + TALENT_KEYS + CLASS_KEYS + TUTORIAL_KEYS)

# English texts that must stand exactly as the game states them.
EXACT_EN = {
    "about": "Menu",
    "gold_monster": "Chest Whisperer",
    "gold_monster_i": "chance to find a Mimic",
    "crit_damage": "Crit. Damage ",
    "increases": "Increases",
    "by": "by",
    "claim": "Claim",
    "lvl": "Lvl",
    "boss_defeated": "The Boss Defeated!",
    "boss_def_info_c": "Victory is yours! Enjoy your hard-earned reward for slaying the boss!",
    "select": "Select",
    "code_invalid": "Invalid Data or Code",
    "code_paste_here": "Paste code here",
    "alert_error": "Error",
    "alert_file_error": "File error.",
    "ok": "Ok",
    "in_slot": "In Slot",
    "tap_to_begin": "TAP TO BEGIN",
    "backup_title": "BACKUP {month}.{day}.{year} ({hour}-{minute}-{second}).pdat",
}
# Further English texts the screens quote (checked too; their case may differ where the
# screen upper-cases the text, so these are compared without regard to case).
QUOTED_EN = {
    "tap_damage": "Tap Damage",
    "crit_chance": "Crit. Chance",
    "critical_hit": "Critical Hit",
    "close": "Close",
    "collection": "Collection",
    "collection_bonus": "Collection Bonus",
    "upgrades": "Upgrades",
    "shop": "Shop",
    "credits": "Credits",
    "zone": "Zone",
    "watch": "Watch",
    "fight": "Fight",
    "boss": "Boss",
    "locked": "Locked",
    "lvl_up": "Lvl Up",
    "new_weapon": "New Weapon",
    "open_more": "Open More",
    "tap_to_open": "Tap to open",
    "weapon_upg": "Weapon Upgraded",
    "to_shop": "To shop",
    "in_use": "In use",
    "tap_to_use": "Tap to use",
    "tap_to_select": "Tap to select",
    "find_in_chest": "Find in chests",
    "damage": "Damage",
    "bonus": "Bonus",
    "weapon_slot": "Weapon Slot",
    "unlocks_at_zone": "Unlocks at Zone level",
    "increases_weapon_dmg": "Increases Weapon Damage",
    "weapon_slot_info":
        "Tap to select a weapon from collection that will automatically attack monsters",
    "weapon_slot_info_s":
        "Select a weapon from collection that will automatically attack monsters",
}
EXACT_OTHER = {"increases": "", "by": "+"}

# Labels of small buttons and plates: a translation should stay near the English length.
SHORT_LABELS = ["about", "back", "claim", "close", "collect", "copy", "enter", "export", "fight",
                "boss", "import", "later", "load", "lvl", "lvl_up", "next", "open", "paste",
                "reset", "save", "select", "shop", "stats", "talents", "unlock", "upgrades",
                "watch", "collection", "in_use", "tap_to_use", "to_shop"]
SHORT_RATIO = 1.3
SHORT_SLACK = 3  # very short English words get a few letters of room

RUSSIAN_ONLY = set("ыЫэЭъЪёЁ")
UKRAINIAN_ONLY = set("іІїЇєЄґҐ")


def allowed_char(ch):
    """Glyphs the two bitmap fonts carry: printable ASCII, Cyrillic, the apostrophe and No;
    and the line break, which the text layout takes as a new line."""
    o = ord(ch)
    if ch == "\n":
        return True
    if 0x20 <= o <= 0x7E:
        return True
    if 0x0410 <= o <= 0x044F or ch in "ЁёЄєІіЇїҐґ":
        return True
    return ch in "\u02bc\u2019\u2116"


def load(path, problems):
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        problems.append("%s: cannot read (%s)" % (path, e))
        return None
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        problems.append("%s: not UTF-8 (%s)" % (path, e))
        return None
    if text.startswith("\ufeff"):
        problems.append("%s: starts with a byte-order mark" % path)
        text = text[1:]
    pairs_seen = []

    def hook(pairs):
        pairs_seen.append(pairs)
        return dict(pairs)

    try:
        table = json.loads(text, object_pairs_hook=hook)
    except ValueError as e:
        problems.append("%s: not valid JSON (%s)" % (path, e))
        return None
    if not isinstance(table, dict):
        problems.append("%s: top level is not an object" % path)
        return None
    for pairs in pairs_seen:
        names = [k for k, _ in pairs]
        dups = sorted({k for k in names if names.count(k) > 1})
        if dups:
            problems.append("%s: duplicate keys %s" % (path, ", ".join(dups)))
    for k, v in table.items():
        if not isinstance(v, str):
            problems.append("%s: value of %r is not a text (flat table of texts expected)"
                            % (path, k))
    expected = json.dumps(table, ensure_ascii=False, indent=2, sort_keys=True) + "\n"
    if text != expected:
        problems.append("%s: not pretty-printed with sorted keys "
                        "(json.dumps(indent=2, sort_keys=True, ensure_ascii=False) + newline)"
                        % path)
    return table


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    lang_dir = argv[1] if len(argv) > 1 else os.path.join(here, "..", "game", "data", "lang")
    problems = []
    warnings = []

    if len(LOOKED_UP_KEYS) != 313 or len(set(LOOKED_UP_KEYS)) != 313:
        problems.append("internal: the list of looked-up keys must hold 313 distinct keys")
    for k in COMPOSED_FAMILIES:
        if k not in LOOKED_UP_KEYS:
            problems.append("internal: composed key %r is not in the looked-up list" % k)

    tables = {}
    for lang in LANGS:
        path = os.path.join(lang_dir, lang + ".json")
        t = load(path, problems)
        if t is not None:
            tables[lang] = t

    for lang, t in tables.items():
        missing = [k for k in REQUIRED_KEYS if k not in t]
        if missing:
            problems.append("%s: missing %d keys: %s" % (lang, len(missing), ", ".join(missing)))
        for k, v in t.items():
            if not isinstance(v, str):
                continue
            if v == "" and not (lang != "en" and k == "increases"):
                problems.append("%s: %r is empty" % (lang, k))
            # "crit_damage" carries one trailing space in every table (a row title).
            core = v[:-1] if k == "crit_damage" and v.endswith(" ") else v
            if core != core.strip():
                problems.append("%s: %r has stray spaces around %r" % (lang, k, v))
            if "  " in v:
                problems.append("%s: %r holds a double space" % (lang, k))
            bad = sorted({ch for ch in v if not allowed_char(ch)})
            if bad:
                problems.append("%s: %r uses characters outside the fonts: %s"
                                % (lang, k, " ".join("U+%04X" % ord(c) for c in bad)))
            if lang == "ua" and RUSSIAN_ONLY & set(v):
                problems.append("ua: %r holds Russian letters: %r" % (k, v))
            if lang == "ru" and UKRAINIAN_ONLY & set(v):
                problems.append("ru: %r holds Ukrainian letters: %r" % (k, v))
            if lang == "ua" and "'" in v:
                problems.append("ua: %r uses the ASCII quote; write the apostrophe as U+02BC" % k)

    if len(tables) == len(LANGS):
        base = set(tables["en"])
        for lang in LANGS[1:]:
            other = set(tables[lang])
            only_en = sorted(base - other)
            only_here = sorted(other - base)
            if only_en:
                problems.append("%s: lacks keys that en has: %s" % (lang, ", ".join(only_en)))
            if only_here:
                problems.append("%s: has keys that en lacks: %s" % (lang, ", ".join(only_here)))

    en = tables.get("en", {})
    for k, want in EXACT_EN.items():
        if k in en and en[k] != want:
            problems.append("en: %r must be exactly %r, is %r" % (k, want, en[k]))
    for k, want in QUOTED_EN.items():
        if k in en and en[k].upper() != want.upper():
            problems.append("en: %r must read %r, is %r" % (k, want, en[k]))
    for lang in LANGS[1:]:
        t = tables.get(lang, {})
        for k, want in EXACT_OTHER.items():
            if k in t and t[k] != want:
                problems.append("%s: %r must be exactly %r, is %r" % (lang, k, want, t[k]))
        for k in REQUIRED_KEYS:
            if k in t and k in en and isinstance(t[k], str) and t[k] and t[k] == en[k] \
                    and not k.startswith("developer_name"):
                problems.append("%s: %r is still the English text %r" % (lang, k, en[k]))
        for k in SHORT_LABELS:
            if k in t and k in en:
                limit = max(len(en[k]) * SHORT_RATIO, len(en[k]) + SHORT_SLACK)
                if len(t[k]) > limit:
                    warnings.append("%s: button label %r is %d letters long (en %d)"
                                    % (lang, k, len(t[k]), len(en[k])))

    for w in warnings:
        print("warning: " + w)
    if problems:
        print("check_lang: %d problem(s)" % len(problems))
        for p in problems:
            print("  - " + p)
        return 1
    print("check_lang: all %d keys present in %s; checks passed"
          % (len(REQUIRED_KEYS), ", ".join(LANGS)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
