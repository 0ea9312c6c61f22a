#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Backup files: one save code each, as plain text, in the folder "backups" of the
// documents folder, named from the local date and time of their making.
namespace backupFiles {

// "BACKUP " month "." day "." year " (" hour "-" minute "-" second ").pdat",
// numbers without leading zeros: "BACKUP 12.1.2025 (9-0-0).pdat".
std::string nameFor(const std::tm& local);
// The name of a backup made now (engine::clock() wall time, local zone).
std::string nameForNow();

// Only names of exactly that form: no folder part, no "..", nothing else.
bool isBackupName(std::string_view name);

std::string folder();

// Writes the text under the name, replacing a file of that name atomically.
// False (with a console line, errno its reason) when it could not be written or the
// name is no backup name.
bool write(const std::string& name, const std::string& text);
// Backup names found in the folder, in listing order; empty without a folder.
std::vector<std::string> list();
std::optional<std::string> read(const std::string& name);
// True when no file of that name is left (errno the reason otherwise).
bool remove(const std::string& name);

}  // namespace backupFiles
