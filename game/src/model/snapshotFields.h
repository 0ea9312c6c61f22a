#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "src/model/rangeRules.h"
#include "src/model/saveSnapshot.h"

// Every plain saved value, one row each: where it is stored, what the save code
// calls it, its start value, the rule it must meet and the live value it binds.
// Loading, saving, the defaults, the repairs and the save code walk these rows.
struct GameOptions;
class PlayerStats;
class MngLevel;
class MngQuests;
class MngPlayerSpec;

namespace snapshotFields {

enum class Rule {
  amount,        // finite, 0 to the largest amount (gold, gems, experience, track points)
  count,         // whole counter, 0 to the int range
  zone,          // whole, 1 to the highest zone with finite hit points
  storedZone,    // the "max_zone" counter: 0 to the highest zone
  upgradeLevel,  // whole, 1 to the highest level of that upgrade with a finite price
  tutorialStep,  // whole, 1 to 8
  skillPoints,   // whole, 0 to one point per class level
  classLevel,    // whole, 1 to 100
  spec,          // whole, 0 to 3
  questId,       // a quest of the quest table
  questProgress, // finite, 0 or more; at most its quest's target (checked with the id)
  rewardRow,     // a row of the quest reward track, 1 to 6
  dailyDay,      // days claimed of the current list, 0 to 6
  buff,          // a potion: 0 or 1
  autoTap,       // seconds of auto-tap left, 0 to a century
  lastLogin,     // wall clock, at most now on a clock a century ahead
  dailyTime,     // likewise
  freeChestTime, // at most now plus the free chest's wait
  questTime,     // likewise plus a quest's life
  version,       // finite
  flag,          // true or false
  shaped,        // no plain number or flag: its shape checks it
};

struct SavedValue;

// What a saved value that is no plain number or flag does, function by function.
struct Shape {
  // The save file's start value; none: the save code form of a new game's snapshot.
  nlohmann::json (*start)(const SavedValue&) = nullptr;
  nlohmann::json (*live)(const SavedValue&) = nullptr;  // in play, as the save file holds it
  void (*build)(const SavedValue&, SaveSnapshot&) = nullptr;       // in play, into a snapshot
  void (*put)(const SavedValue&, const SaveSnapshot&) = nullptr;  // a snapshot's, into play
  // Into a save code: its member, or members (an achievement has three).
  void (*code)(const SavedValue&, const SaveSnapshot&, nlohmann::json& saveCode) = nullptr;
  // From a save code into a snapshot; false refuses the code, `bad` naming the member
  // (the row's code unless the check says otherwise).
  bool (*check)(const SavedValue&, const nlohmann::json& saveCode, SaveSnapshot&, std::string& bad) = nullptr;
  void (*take)(const SavedValue&, SaveSnapshot& to, const SaveSnapshot& from) = nullptr;
  // Checked once the plain values are: an achievement may be missing from a code.
  bool checkedLast = false;
};

// The shaped values, as the code that reads them at start names them.
enum class Shaped { currentWeapon, inventory, slots, buffs, dailyList, talents, achievement };

// Who puts a row into play at start (see loadRows).
enum class Reader {
  options,      // the settings, before the managers
  playerStats,  // currencies, auto-tap, upgrades, counters
  level,        // the zone and its progress
  quests,       // the quest slots and the reward track
  spec,         // the classes
  dailyKeys,    // held to their rule in the store, read where they are shown
  none,         // nobody: the store keeps it
};

struct SavedValue {
  const std::string* file;
  std::string_view key;
  std::string_view code;  // the member of a save code
  Rule rule;
  double SaveSnapshot::*number = nullptr;  // a number's member, or
  bool SaveSnapshot::*flag = nullptr;      // a flag's
  int64_t start = 0;                       // the start value; a wall time's is now plus this
  bool startsNow = false;
  const std::string* copy = nullptr;  // a copy file holding the same key
  int index = 0;                      // the upgrade, quest slot or class the row belongs to
  // The live value as the save file holds it, and a snapshot's value put into play,
  // in the object of the row's reader (a resource or a store-held value has none).
  nlohmann::json (*live)(const SavedValue&, const void* object) = nullptr;
  void (*put)(const SavedValue&, double, void* object) = nullptr;
  Reader reader = Reader::none;
  // Kept by the store itself: the saves leave it alone, a loaded code writes it.
  bool storeHeld = false;
  const Shape* shape = nullptr;  // a shaped value's handlers (its index names which)
};

std::span<const SavedValue> all();

// The start value of a row, `now` being the wall clock in whole seconds.
nlohmann::json startValue(const SavedValue& v, int64_t now);
// A new game's snapshot value of a row: its start value, a wall time's being 0
// (a snapshot holds no clock of its own).
double snapshotStart(const SavedValue& v);

// The row of a snapshot member, and of a shaped value.
const SavedValue& row(double SaveSnapshot::*member);
const SavedValue& row(Shaped which);
// The row of a stored key, or none.
const SavedValue* find(std::string_view file, std::string_view key);
// The quest id row of a quest slot, 0 to 2.
const SavedValue& questIdRow(int slot);
// How far a quest's count may go: its target, the largest amount for no quest.
double questTarget(double questId);

// The row's value in the save files, held to its rule: a missing key reads as the
// start value quietly, another type or a value outside the rule as the start value
// with a console line naming the file and the key (flags are read quietly). A
// quest's count is held to the target of the quest in play in its slot.
double readStored(const SavedValue& v, int64_t now);
// The value in play as the save file holds it; a plain snapshot value put into play.
nlohmann::json liveValue(const SavedValue& v);
void putLive(const SavedValue& v, double d);

// Any row, shaped or plain: the value in play into a snapshot, a snapshot's into play,
// one snapshot's into another, a snapshot's as its save code member.
void toSnapshot(const SavedValue& v, SaveSnapshot& s);
void intoPlay(const SavedValue& v, const SaveSnapshot& s);
void take(const SavedValue& v, SaveSnapshot& to, const SaveSnapshot& from);
void codeInto(const SavedValue& v, const SaveSnapshot& s, nlohmann::json& saveCode);

// Puts the stored value of every row the object reads at start into it, in table
// order. A row with a copy file that reads as its start value may have lost it: the
// copy is read.
void loadRows(GameOptions& options);
void loadRows(PlayerStats& player);
void loadRows(MngLevel& level);
void loadRows(MngQuests& quests);
void loadRows(MngPlayerSpec& spec);
// A plain row's value in a snapshot, flags as 0 and 1.
double valueIn(const SaveSnapshot& s, const SavedValue& v);
void setIn(SaveSnapshot& s, const SavedValue& v, double d);

struct NumberField {
  std::string_view name;
  double SaveSnapshot::*member;
  Rule rule;
  std::string_view upgrade = {};  // the upgrade id of an upgradeLevel
};

struct BoolField {
  std::string_view name;
  bool SaveSnapshot::*member;
};

// The number and flag rows as the save code carries them.
std::span<const NumberField> numbers();
std::span<const BoolField> booleans();

// The values a member may hold, `now` being the wall clock of the check.
rangeRules::Range rangeOf(const NumberField& f, int64_t now);
rangeRules::Range rangeOf(const SavedValue& v, int64_t now);

// The wall-clock times among the members: the last login, the daily reward's time,
// the free chest's and the quests' ends.
bool isWallTime(Rule r);

}  // namespace snapshotFields
