#include "src/model/mngSkillTree.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/services/console.h"
#include "engine/services/files.h"
#include "engine/store/kvStore.h"
#include "libs/quenlith.h"
#include "src/model/snapshotFields.h"
#include "src/model/talentKinds.h"

void MngSkillTree::init() {
  if (!layout_) loadLayout();
  std::vector<std::string> ids;
  const auto& nodes = snapshotFields::row(snapshotFields::Shaped::talents);
  const auto stored = engine::store().get(*nodes.file, std::string(nodes.key));
  if (stored && stored->is_array())
    for (const auto& v : *stored)
      if (v.is_string()) ids.push_back(v.get<std::string>());
  setUnlocked(std::move(ids));
}

void MngSkillTree::loadLayout() {
  const std::string path = engine::files().resourcePath("data/st_1.skt");
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::consoleLine("File error: " + path + ": " + std::strerror(errno));
    // The empty grid counts as loaded, so layout() does not try the file again.
    setLayout({});
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  setLayout(parseTalentLayout(text.str()));
}

void MngSkillTree::setLayout(TalentLayout layout) {
  layout_ = std::move(layout);
  bonuses_.reset();
}

const TalentLayout& MngSkillTree::layout() {
  if (!layout_) loadLayout();
  return *layout_;
}

std::vector<std::vector<std::string>> MngSkillTree::getSkillTree() {
  std::vector<std::vector<std::string>> grid;
  for (const auto& row : layout().rows) {
    auto& names = grid.emplace_back();
    for (int kind : row) names.emplace_back(talentKind(kind).name);
  }
  return grid;
}

bool MngSkillTree::chekNodeIsUnlockable(std::string_view id, bool unlocked,
                                        const std::function<bool(const std::string&)>& neighbourUnlocked) const {
  if (unlocked) return false;
  const auto pos = parseTalentNodeId(id);
  if (!pos) return false;
  const auto [x, y] = *pos;
  // Positions beyond the grid's edge are asked for as well, so the callback must answer false for
  // an id it does not know.
  return neighbourUnlocked(talentNodeId(x - 1, y)) || neighbourUnlocked(talentNodeId(x + 1, y)) ||
         neighbourUnlocked(talentNodeId(x, y - 1)) || neighbourUnlocked(talentNodeId(x, y + 1));
}

void MngSkillTree::unlockNode(const std::string& id) {
  // Only repeats are stopped here; the neighbour rule is a separate question for
  // chekNodeIsUnlockable.
  if (unlockedSet_.count(id)) return;
  unlocked_.push_back(id);
  unlockedSet_.insert(id);
  bonuses_.reset();
}

void MngSkillTree::reset() { setUnlocked({}); }

void MngSkillTree::setUnlocked(std::vector<std::string> ids) {
  // Each id counts once, also in a list edited by hand.
  unlocked_ = removeDuplicates(ids);
  unlockedSet_ = IdSet(unlocked_.begin(), unlocked_.end());
  bonuses_.reset();
}

TalentBonusTable MngSkillTree::getBonuses() {
  if (bonuses_) return *bonuses_;
  TalentBonusTable table;
  const TalentLayout& grid = layout();
  static const int critToHealthy = bonusIndex("crit_to_healthy");
  for (const auto& id : unlocked_) {
    const auto pos = parseTalentNodeId(id);
    // An id that is no position, or lies outside the grid, gives no bonus but stays in the list
    // and so is saved again.
    if (!pos) continue;
    const auto kind = grid.kindAt(pos->first, pos->second);
    if (!kind) continue;
    const TalentKind& k = talentKind(*kind);
    for (const auto& b : k.bonuses)
      if (!b.stat.empty()) table[bonusIndex(b.stat)] += b.amount;
    // Set rather than added: two such nodes still give 1.
    if (k.critToHealthy) table[critToHealthy] = 1;
  }
  bonuses_ = table;
  return table;
}
