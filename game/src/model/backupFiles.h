#pragma once
#include <compare>
#include <ctime>
#include <functional>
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

// The local date and time a backup's name carries; fields in this order compare
// as the moments do.
struct Stamp {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  auto operator<=>(const Stamp&) const = default;
};
// The stamp of a name of exactly that form with a real date and time (no February
// 30, no hour 24, no second 60); nothing for any other name.
std::optional<Stamp> stampOf(std::string_view name);
// Only names of exactly that form: no folder part, no "..", nothing else.
bool isBackupName(std::string_view name);

// Backup names newest first by the moment they carry; other names are dropped.
std::vector<std::string> newestFirst(std::vector<std::string> names);

// How many backups are kept: the newest ones.
constexpr size_t kKept = 33;
// Deletes every backup but the kKept newest (other files in the folder stay); nothing
// when the folder is a link.
void prune();
// Deletes the temporaries of backup writes a kill cut short (at start).
void removeLeftovers();

std::string folder();

// Writes the text under the name, replacing a file of that name atomically.
// False (with a console line, errno its reason) when it could not be written or the
// name is no backup name.
bool write(const std::string& name, const std::string& text);
// The same write off the frame (engine::fileJobs()); on success the old ones are
// pruned, and done hears 0 or the errno (after the console line), in a later frame.
void writeBehind(const std::string& name, std::string text, std::function<void(int error)> done);
// Backup names found in the folder, in listing order; empty without a folder.
std::vector<std::string> list();
// The backup's text; nothing (with a console line, errno its reason) when it is missing,
// a link, no regular file, or larger than a save file may be.
std::optional<std::string> read(const std::string& name);
// True when no file of that name is left (errno the reason otherwise).
bool remove(const std::string& name);

}  // namespace backupFiles
