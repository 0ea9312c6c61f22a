#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/model/saveSnapshot.h"

// Turns the whole saved state into one save code and back, and keeps backup files.
// Holds no game state of its own.
class MngPlayerData {
 public:
  // The native alert box (title, message, one button). The game points it at the
  // platform's alert at start; until then it writes a console line.
  using AlertHook = std::function<void(const std::string& title, const std::string& message,
                                       const std::string& button)>;
  AlertHook showAlert;

  // The snapshot of the live managers.
  SaveSnapshot buildSnapshot() const;
  // The save code of the live state.
  std::string getString() const;
  // The snapshot a code holds, or nothing when it is refused. Only a digest
  // mismatch shows the alert; a code that is no code, or whose content fails the
  // checks, is refused quietly.
  std::optional<SaveSnapshot> getData(std::optional<std::string_view> text) const;
  // The same without any alert: the backups list counts its unreadable files and
  // tells them once.
  std::optional<SaveSnapshot> getDataQuietly(std::optional<std::string_view> text) const;
  // Writes the snapshot into the live managers and the store. A snapshot that
  // fails the checks changes nothing and gives false.
  bool loadTableToGame(const SaveSnapshot& s);

  // A new backup file with getString's code, named from the local date and time.
  // False when it could not be written (the player is told).
  bool saveToFile() const;
  // The same backup with its file written off the frame: the code is the state of
  // now, and a failure is told as saveToFile tells it, once the write has failed.
  void saveToFileBehind() const;
  std::vector<std::string> getFilesList() const;
  std::optional<std::string> loadFromFile(const std::string& name) const;
  // True only when the file is gone afterwards (errno the reason otherwise).
  bool removeFile(const std::string& name) const;

 private:
  void alert() const;
  std::optional<SaveSnapshot> decode(std::optional<std::string_view> text, bool& digestMismatch) const;
};

inline MngPlayerData mngPlayerData;
