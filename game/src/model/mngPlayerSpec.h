#pragma once
#include <array>

#include "src/model/gameGlobals.h"
#include "src/model/specProgress.h"

// Class numbers. Per-class lists hold the three classes in this order, so class c
// is entry c - 1.
inline constexpr int SPEC_NONE = 0;
inline constexpr int SPEC_WIZARD = 1;
inline constexpr int SPEC_DUELIST = 2;
inline constexpr int SPEC_CRUSHER = 3;
inline constexpr int SPEC_COUNT = 3;

// Experience needed at level L to reach L + 1, indexed by level 1 to 100.
using ExpTable = std::array<double, MAX_SPEC_LEVEL + 1>;
constexpr ExpTable makeExpNumbers() {
  ExpTable t{};
  const double firstFour[] = {50, 150, 450, 1350};
  for (int l = 1; l <= 4; ++l) t[l] = firstFour[l - 1];
  for (int l = 5; l <= MAX_SPEC_LEVEL; ++l) t[l] = 1850 + 600.0 * (l - 5);
  return t;
}

// The chosen class of the current world, the level and experience of every class,
// and the power the wizard and the crusher build up in battle.
class MngPlayerSpec {
 public:
  int currentSpec = SPEC_NONE;
  std::array<SpecProgress, SPEC_COUNT> specsProgress{};  // entry = class number - 1
  std::array<SpecInfo, SPEC_COUNT> data{};                 // entry = class number - 1
  ExpTable exp_numbers = makeExpNumbers();
  double curPower = 0;
  double maxPower = 1;
  double dmgBonus = 0;

  // Reads the class state from "pldat_sp.json"; power is left alone. The class
  // texts are fetched the first time only.
  void init();
  void rebirthReset();

  // 0 with no class chosen, whatever is asked; else the class's level, capped.
  int getLevel() const { return getLevel(currentSpec); }
  int getLevel(int spec) const;
  double getCurExp() const;
  double getMaxExp() const;
  int getAllLevels() const;

  // At most one level per call. A level grants a skill point and is told on
  // modelEvents::classLevelUp.
  void addExp(double amount);
  void updatePower(double change);
  void updateSpecStats(double specBonus);
  double getDmgBonus() const;

 private:
  void loadTexts();
  bool textsLoaded_ = false;
};

inline MngPlayerSpec mngPlayerSpec;
