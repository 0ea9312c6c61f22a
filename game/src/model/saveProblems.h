#pragma once
#include <functional>
#include <string>

// Save files and backups that could not be read or written are told to the player:
// one native alert per kind of trouble and run (a failing disk would otherwise raise
// one at every save), naming what failed and the folder. The store and the backup
// files write their console lines themselves; the game keeps running either way.
namespace saveProblems {

using AlertHook = std::function<void(const std::string& title, const std::string& message,
                                     const std::string& button)>;
// The platform's alert; the game sets it at start. Without one only the console hears.
void setAlert(AlertHook hook);

// Points the store's problem handler here (the save layer's load does it).
void watchStore();

void saveNotWritten(const std::string& folder, int error);
void backupNotWritten(const std::string& folder, int error);
// keptAs: where the file went, or empty when it stays and is never written over.
void fileUnreadable(const std::string& file, const std::string& folder, int error, const std::string& keptAs);
void backupNotRemoved(const std::string& name, int error);

// The player's words for a system error ("the disk is full").
std::string reasonText(int error);

// Tests: forget which alerts this run has shown.
void forgetShown();

}  // namespace saveProblems
