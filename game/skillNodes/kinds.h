#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "skillNodes/base.h"

// The fixed values of each talent kind, by the kind name the talent layout uses.
// Quality and price are separate: some quality 3 and 4 kinds cost less.
struct SkillNodeKind {
  std::string_view kind;
  std::string_view nameKey, infoKey;  // text keys
  std::string_view icon;
  int quality = 1;
  int price_sp = 1;
};

// The 34 buyable kinds, in kind-number order (3 to 36).
std::span<const SkillNodeKind> skillNodeKinds();
// Nothing for "start", "empty" and unknown names.
const SkillNodeKind* skillNodeKind(std::string_view kind);

struct SkillNodeOptions {
  engine::Group* parent = nullptr;  // required
  std::string id;
  float x = 0, y = 0;
};

// The tile of a kind: "start" gives the start node (unlocked), "empty" and any name
// that is no kind an invisible tile that takes no touch and is never unlocked.
// Name and description are read from the current language.
std::shared_ptr<SkillNode> newSkillNode(std::string_view kind, const SkillNodeOptions& o);
