#pragma once
#include <memory>
#include <string>

#include "skillNodes/base.h"

struct SkillNodeOptions;

// The tile where the tree begins: owned from the start, it shows the training icon
// until a class is chosen and that class's icon from then on.
class SkillNodeStart : public SkillNode {
 public:
  static std::shared_ptr<SkillNodeStart> create(const SkillNodeOptions& o);

  // The image the icon shows now; matches no class icon before the first change.
  std::string iconId = "start_placeholder";

  void changeIcon() override;
};
