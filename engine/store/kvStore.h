#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// The persistent key-value store: named JSON files in the documents folder.
// Each file is one JSON object of its keys plus a member "defaults" that holds the
// defaults registered for it. The first access loads a file whole and caches it;
// afterwards it is only written. A missing or unreadable file loads as an empty record;
// so does a file that is no JSON object (or is nested absurdly deep), which is first
// renamed NAME.bad (NAME.1.bad, ...) so nothing is lost. Writes are atomic.
class KeyValueStore {
 public:
  // Folder the files live in (created on the first write).
  void setDirectory(const std::string& dir);
  const std::string& directory() const { return dir_; }

  // Read a key: its value, else its registered default (which then also becomes a
  // key of the record, so the next write stores it), else nothing.
  std::optional<Json> get(const std::string& file, const std::string& key);
  // Put a value into the record; with write=true ask for a write of the file.
  void set(const std::string& file, const std::string& key, Json value, bool write = false);
  // Put a default under "defaults"; same rule for the write request.
  void setDefault(const std::string& file, const std::string& key, Json value, bool write = false);
  // Replace the record by an empty one (defaults gone too) and ask for a write.
  void reset(const std::string& file);

  // A write request schedules one write of the whole file kWriteDelayMs later unless
  // one is already pending. update() performs the writes that are due by the clock;
  // flush() performs every pending write at once.
  static constexpr int64_t kWriteDelayMs = 16;
  void update();
  void flush();
  bool hasPendingWrites() const { return !pending_.empty(); }

  // Secure mode: from now on every load and write passes through the device
  // substitution (a fixed permutation of the 92 printable ASCII characters other
  // than '"', '\'' and '\\'; everything else unchanged).
  void setSecureMode(bool on) { secure_ = on; }
  bool secureMode() const { return secure_; }

  // Forget every cached record and pending write (tests, a new data folder).
  void clearCache();

  static std::string substitute(const std::string& text);    // plain -> device form
  static std::string unsubstitute(const std::string& text);  // device form -> plain

 private:
  Json& record(const std::string& file);
  Json load(const std::string& file) const;
  std::string pathOf(const std::string& file) const;
  void requestWrite(const std::string& file);
  bool writeFile(const std::string& file);  // true when the file was replaced
  void syncFolder();

  std::string dir_;
  bool secure_ = false;
  std::map<std::string, Json> records_;
  std::map<std::string, int64_t> pending_;  // file -> due time (engine::clock().millis())
};

KeyValueStore& store();

}  // namespace engine
