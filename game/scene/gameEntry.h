#pragma once
#include <cstdint>
#include <optional>

#include "src/model/storedTimes.h"

// The start of the game, shared by the executable, the headless runner and tests.
struct EntryOptions {
  std::optional<uint64_t> seed{};  // the random generator's seed; from the clock when absent
};

// Registers "scene.preLoad", "scene.game" and "scene.rebirth".
void registerScenes();
// Performs the store's due writes every frame.
void installStoreTicker();
// The entry's order: language, modules, save layer, back key, then the delayed change
// into the start-up scene.
void startGame(const EntryOptions& options = {});

// After a run on a manual clock that ran ahead of the system's (the headless runner
// steps it with simulated time): the times the run stored are moved back by that
// lead and written, so a later start on the real clock keeps the run's progress
// instead of taking it for a clock set back. `atStart` is storedTimes::read() from
// just after startGame.
void putSavesOnRealClock(const storedTimes::Values& atStart);
