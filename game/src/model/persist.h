#pragma once
#include <cstdint>
#include <functional>
#include <string>

struct GameOptions;

// The save layer: registers every save default, fills GAME_OPTIONS from
// "settings.json" and loads the managers from the save files.
namespace persist {

// Points the store at the data folder, naming the twelve save files: a journal there
// that names any other file is not followed for it.
void openFolder(const std::string& dir);

// The load at start, before the first scene: on a device (not the development
// simulator) the store switches to its device form before any file is touched. A save
// file found broken or unreadable is rebuilt from the newest usable backup.
void load();

// Runs the managers' init in the save layer's order.
void initManagers();

// True while saveGame runs.
bool saving();

// Application exit and suspend: saveGame, then every pending write reaches the
// disk before this returns. True when every save file now holds that state: false
// when a write failed or a file was left alone unreadable (never written this run).
bool saveAndFlush();

// A grant and what pays for it (or marks it taken) are one save. Applies the change
// to the live state, then hands the whole state to the store as one batch at once, so
// a kill at any moment leaves both on disk or neither. In play the store's thread
// writes it (the frame never waits for the disk) and a failed write is told to the
// player a frame or two later. A commit inside another one's change joins the outer batch.
void commit(const std::function<void()>& change);

// The options in play (GAME_OPTIONS) into the settings file, written shortly.
void storeOptions();
// The options as the settings file holds them; one it lacks or holds as no flag is
// taken from `missing`.
GameOptions storedOptions(const GameOptions& missing);

// Offline gold shown but not yet collected: saves keep the last login no later than
// `since`, the start of that absence, so a kill before Collect offers it again. Each
// hold is released once, when collected or when its window goes.
void holdLastLogin(int64_t since);
void releaseLastLogin(int64_t since);

}  // namespace persist

// Writes the live state of the managers into the save files. A call while one
// runs does nothing.
void saveGame();

// Puts every save key back to its start value and loads the managers again. The
// daily-reward keys and "tree_version" stay as they are; GAME_OPTIONS is read again.
void resetGameData();
