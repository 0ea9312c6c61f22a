#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "src/model/talentBonusTable.h"
#include "src/model/talentLayout.h"

// The talent grid, the unlocked nodes in the order they were unlocked, the rule for
// the next unlock and the bonuses of the unlocked nodes. Talents survive rebirths.
class MngSkillTree {
 public:
  using IdSet = std::set<std::string, std::less<>>;

  // The unlocked list becomes the stored "unlocked_talents"; the layout is read from
  // the resource folder the first time.
  void init();

  // Reads "data/st_1.skt" once per run. A file that cannot be opened leaves an empty
  // grid ("File error: " on the console); a text against the grammar throws
  // TalentLayoutError, which stops the start-up.
  void loadLayout();
  void setLayout(TalentLayout layout);  // tests and tools
  const TalentLayout& layout();

  // Kind names in the layout's shape: "empty", "start" or the kind's name.
  std::vector<std::vector<std::string>> getSkillTree();
  const IdSet& getUnlockedNodes() const { return unlockedSet_; }
  const std::vector<std::string>& getNodesToSave() const { return unlocked_; }

  // True when the node is locked and one of its four orthogonal neighbours is in
  // the map and unlocked. The map holds the panel's nodes by id (objects, pointers
  // or weak handles with an `unlocked` flag).
  bool chekNodeIsUnlockable(std::string_view id, bool unlocked,
                            const std::function<bool(const std::string&)>& neighbourUnlocked) const;
  template <class Node, class NodeMap>
  bool chekNodeIsUnlockable(const Node& node, const NodeMap& nodes) const {
    return chekNodeIsUnlockable(node.id, isUnlocked(node), [&](const std::string& id) {
      const auto it = nodes.find(id);
      return it != nodes.end() && isUnlocked(it->second);
    });
  }

  void unlockNode(const std::string& id);
  TalentBonusTable getBonuses();
  void reset();

 private:
  template <class T>
  static bool isUnlocked(const T& v) {
    if constexpr (requires { v.lock(); }) {
      const auto p = v.lock();
      return p && p->unlocked;
    } else if constexpr (requires { v->unlocked; }) {
      return v && v->unlocked;
    } else {
      return v.unlocked;
    }
  }
  void setUnlocked(std::vector<std::string> ids);

  std::optional<TalentLayout> layout_;
  std::vector<std::string> unlocked_;
  IdSet unlockedSet_;
  std::optional<TalentBonusTable> bonuses_;  // cached until the list or layout changes
};

inline MngSkillTree mngSkillTree;
