#pragma once
#include <cstdint>
#include <optional>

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
