#pragma once
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "src/model/tables.h"

// A chest's loot: tiers with a weight each, and within a tier the weapons by weight.
struct ChestTier {
  LootTier rows;
  double weight = 0;
};

// The tiers of a chest id ("chest_00" ... "chest_03"); empty for an unknown id.
std::vector<ChestTier> chestTiers(const std::string& chestId);

// Index of the first entry whose running sum of weights reaches r, for a uniform r
// in [0, sum). -1 for an empty list.
int weightedPick(std::span<const double> weights, double r);

// One roll of a chest: a tier by its weight, then a weapon of that tier by its
// chance. Empty for an unknown id.
std::string rollChest(const std::string& chestId);
