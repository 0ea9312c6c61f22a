#pragma once
#include "src/model/snapshotFields.h"

// The handlers of the saved values that are no plain number or flag: the weapons,
// the buffs, the daily list and the talent nodes (rows of snapshotFields).
namespace shapedValues {
extern const snapshotFields::Shape currentWeapon;
extern const snapshotFields::Shape inventory;
extern const snapshotFields::Shape slots;
extern const snapshotFields::Shape buffs;
extern const snapshotFields::Shape dailyList;
extern const snapshotFields::Shape talents;
extern const snapshotFields::Shape achievement;  // one row per achievement, its id the key
}  // namespace shapedValues
