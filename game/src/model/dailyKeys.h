#pragma once
#include <optional>

#include "engine/store/kvStore.h"

// The daily-reward keys of the quest file are read where they are shown, not by a
// manager; this holds them to their rules once per start: a broken one reads as its
// default from then on (a console line says which).
namespace dailyKeys {
void check();

// As the quest file holds them: when the next day may be claimed (wall seconds), the
// days claimed of the current list, and the list.
double time();
int collected();
std::optional<engine::Json> list();

// A claimed day: its time and count, written at once (whole seconds stay whole).
void storeDay(double time, int collected);
void storeList(const engine::Json& list);
}  // namespace dailyKeys
