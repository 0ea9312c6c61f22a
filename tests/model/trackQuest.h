#pragma once
#include "engine/services/clock.h"
#include "src/model/mngQuests.h"

// Quest slot `slot` (0 to 2) counts quest `id` and never completes, so a test can read
// back how often a rule counted it.
inline void trackQuest(int slot, int id) {
  mngQuests.quests[slot] = MngQuests::makeQuest(id, engine::clock().wallSeconds());
  mngQuests.quests[slot].progress_max = 1e9;
}
