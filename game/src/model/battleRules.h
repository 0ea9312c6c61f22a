#pragma once
#include <optional>
#include <string>
#include <vector>

#include "src/model/monsterStats.h"

// The rules of a fight that the view only shows: what a death grants and counts, when
// a zone's boss is won or lost, and which of it is saved together.
namespace battleRules {

// What beating a zone's boss grants before the first rebirth: gems, or a weapon's
// level when `weapon` is set.
struct FirstRunReward {
  int zone = 0;
  double gems = 0;
  const char* weapon = nullptr;
};

// The reward of that zone's boss in a first run, if it has one.
std::optional<FirstRunReward> firstRunReward(int zone);

// Loot that falls for the player to collect: it is the player's once it reaches the
// counter, not before.
struct Loot {
  std::string type;  // "gold" or "gems"
  double amount = 0;
};

// What a death changed, for the view to show.
struct DeathReport {
  std::vector<Loot> loot;                 // in the order it falls
  bool bossWon = false;
  std::optional<FirstRunReward> reward;   // granted with the win
  int zone = 1;                           // the zone played now
  bool readyForBoss = false;              // the zone's next fight may be its boss
};

// A monster died: its gold falls, a mimic's gems may; quests and achievements count
// the death. A regular death is one more kill of the zone. A boss's wins the zone:
// class experience, the first run's reward, the next zone and what the boss lets fall,
// all reaching the disk in one batch before this returns.
DeathReport monsterDied(const MonsterStats& dead);

// A boss fight begins: its length in ms, with the boss-time bonus.
double startBossFight();

// The fight clock ran out: the boss stays unbeaten, the zone keeps its kills and the
// fights stop starting by themselves.
void loseBossFight();

// Whether a zone ready for its boss starts the fight without the player.
bool bossStartsByItself();

}  // namespace battleRules
