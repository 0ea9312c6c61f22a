#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One row of the zone roster: the kinds zones first..last (both included) may offer.
struct ZoneRosterRow {
  int first = 0;
  int last = 0;
  std::span<const std::string_view> monsters;
};

class MngLevel {
 public:
  int currentLevel = 1;
  int progress = 0;
  int progressMax = 10;
  std::vector<std::string> monsterList;  // three different kinds, in draw order
  std::string boss = "boss_1";
  double mimicTimer = 10;  // seconds

  void changeLevel(int zone, std::optional<int> kills = std::nullopt);
  void addProgress();
  bool readyForBoss() const;
  void rebirthReset();
  void init();

  // The kinds a zone may offer (every roster kind above the last row).
  static std::span<const std::string_view> rosterFor(int zone);
  static std::span<const ZoneRosterRow> roster();

 private:
  void enterZone(int kills);
};

inline MngLevel mngLevel;
