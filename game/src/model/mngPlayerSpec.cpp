#include "src/model/mngPlayerSpec.h"

#include <algorithm>

#include "libs/lang.h"
#include "libs/quenlith.h"
#include "src/model/modelEvents.h"
#include "src/model/rangeRules.h"
#include "src/model/resources.h"
#include "src/model/snapshotFields.h"

namespace {

bool validSpec(int spec) { return spec >= SPEC_WIZARD && spec <= SPEC_COUNT; }

}  // namespace

void MngPlayerSpec::loadTexts() {
  struct Keys {
    const char *name, *info, *info_b, *icon;
  };
  static constexpr std::array<Keys, SPEC_COUNT> kKeys = {{
      {"spec_name_wizard", "spec_info_wizard", "spec_info_wizard_b", "ui_icon_class_wizard"},
      {"spec_name_duelist", "spec_info_duelist", "spec_info_duelist_b", "ui_icon_class_duelist"},
      {"spec_name_crusher", "spec_info_crusher", "spec_info_crusher_b", "ui_icon_class_barb"},
  }};
  for (int i = 0; i < SPEC_COUNT; ++i)
    data[i] = {lang.getString(kKeys[i].name), lang.getString(kKeys[i].info), lang.getString(kKeys[i].info_b),
               kKeys[i].icon};
  textsLoaded_ = true;
}

void MngPlayerSpec::init() {
  if (!textsLoaded_) loadTexts();
  snapshotFields::loadRows(*this);
  // A class number that names no class would index past the lists.
  if (!validSpec(currentSpec)) currentSpec = SPEC_NONE;
}

// Levels and experience in specsProgress stay; only the choice and the battle values go back to
// their start.
void MngPlayerSpec::rebirthReset() {
  currentSpec = SPEC_NONE;
  maxPower = 1;
  curPower = 0;
  dmgBonus = 0;
}

int MngPlayerSpec::getLevel(int spec) const {
  if (currentSpec == SPEC_NONE || !validSpec(spec)) return 0;
  return std::min(specsProgress[spec - 1].level, MAX_SPEC_LEVEL);
}

double MngPlayerSpec::getCurExp() const {
  if (!validSpec(currentSpec)) return 0;
  return round2(specsProgress[currentSpec - 1].exp);
}

double MngPlayerSpec::getMaxExp() const {
  // With getCurExp's 0 this reads as 0 of 1 when no class is chosen, so a fraction of the two
  // stays defined.
  if (!validSpec(currentSpec)) return 1;
  return exp_numbers[std::clamp(specsProgress[currentSpec - 1].level, 1, MAX_SPEC_LEVEL)];
}

int MngPlayerSpec::getAllLevels() const {
  int sum = 0;
  for (const auto& p : specsProgress) sum += p.level;
  return sum;
}

void MngPlayerSpec::addExp(double amount) {
  if (!validSpec(currentSpec) || getLevel() >= MAX_SPEC_LEVEL) return;
  auto& p = specsProgress[currentSpec - 1];
  p.exp = rangeRules::addAmount(p.exp, amount);
  if (getCurExp() >= getMaxExp()) {
    p.exp -= getMaxExp();
    p.level += 1;
    resources.add("skill_points", 1);
    modelEvents::classLevelUp.emit();
  }
}

void MngPlayerSpec::updatePower(double change) { curPower = std::max(0.0, std::min(curPower + change, maxPower)); }

void MngPlayerSpec::updateSpecStats(double b) {
  switch (currentSpec) {
    case SPEC_WIZARD:
      // With b = 0.2 the cap is 30, and full power then gives a bonus of 30 * 0.0045 = 0.135. The
      // duelist's bonus is flat and needs no power.
      maxPower = 25 * (1 + b);
      dmgBonus = 0.0045;
      break;
    case SPEC_DUELIST:
      dmgBonus = 0.38 + b;
      break;
    case SPEC_CRUSHER:
      maxPower = 10 * (1 + b);
      break;
    default:
      break;
  }
}

double MngPlayerSpec::getDmgBonus() const {
  switch (currentSpec) {
    case SPEC_WIZARD:
      return curPower * dmgBonus;
    case SPEC_DUELIST:
      return dmgBonus;
    default:
      return 0;
  }
}
