#include "src/windows/chestLoot.h"

#include "libs/quenlith.h"
#include "src/model/tables.h"

std::vector<ChestTier> chestTiers(const std::string& chestId) {
  auto tiers = [](const LootTable& t, std::initializer_list<double> weights) {
    std::vector<ChestTier> out;
    size_t i = 0;
    for (double w : weights) {
      // Stops at the shorter of the two lists, so a weight without a tier is dropped.
      if (i >= t.size()) break;
      out.push_back({t[i++], w});
    }
    return out;
  };
  if (chestId == "chest_01") return tiers(C01_TABLE, {0.82, 0.18});
  if (chestId == "chest_02") return tiers(C02_TABLE, {0.91, 0.09});
  if (chestId == "chest_03") return tiers(C03_TABLE, {0.95, 0.05});
  if (chestId == "chest_00") return tiers(C00_TABLE, {0.86, 0.10, 0.03, 0.01});
  return {};
}

// With weights 0.82 and 0.18, r = 0.5 gives index 0 and r = 0.9 gives index 1.
int weightedPick(std::span<const double> weights, double r) {
  if (weights.empty()) return -1;
  double sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    if (sum >= r) return static_cast<int>(i);
  }
  // Rounding of the sum can leave r just above it: the last entry then.
  return static_cast<int>(weights.size()) - 1;
}

namespace {

int pick(std::span<const double> weights) {
  double total = 0;
  for (double w : weights) total += w;
  return weightedPick(weights, randomUniform() * total);
}

}  // namespace

std::string rollChest(const std::string& chestId) {
  const auto tiers = chestTiers(chestId);
  if (tiers.empty()) return {};
  std::vector<double> tw;
  for (const auto& t : tiers) tw.push_back(t.weight);
  const auto& rows = tiers[static_cast<size_t>(pick(tw))].rows;
  // An empty tier must stop here: pick would return -1, which is no valid index.
  if (rows.empty()) return {};
  std::vector<double> rw;
  for (const auto& e : rows) rw.push_back(e.chance);
  return std::string(rows[static_cast<size_t>(pick(rw))].name);
}
