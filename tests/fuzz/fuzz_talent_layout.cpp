// Talent layout texts: any bytes give a rectangular grid of kinds 0 to 36 or the
// layout error, and the talent bonuses of any grid and any ids stay finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "src/model/mngSkillTree.h"
#include "src/model/talentLayout.h"

namespace {
void check(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TalentLayout layout;
  try {
    layout = parseTalentLayout(text);
  } catch (const TalentLayoutError& e) {
    check(std::string_view(e.what()).starts_with("Error loading table string: "));
    return 0;
  }
  check(layout.height() >= 1 && layout.width() >= 1);
  for (const auto& row : layout.rows) {
    check(static_cast<int>(row.size()) == layout.width());
    for (int k : row) check(k >= 0 && k <= TALENT_KIND_MAX);
  }
  MngSkillTree tree;
  tree.setLayout(layout);
  for (int y = 0; y <= layout.height() + 1 && y < 64; ++y)
    for (int x = 0; x <= layout.width() + 1 && x < 64; ++x) tree.unlockNode(talentNodeId(x, y));
  tree.unlockNode(std::string(text.substr(0, 32)));
  for (double v : tree.getBonuses().values) check(std::isfinite(v) && v >= 0);
  check(tree.getSkillTree().size() == layout.rows.size());
  return 0;
}
