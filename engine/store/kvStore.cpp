#include "engine/store/kvStore.h"

#include <filesystem>

#include "engine/services/clock.h"
#include "engine/services/console.h"
#include "engine/services/files.h"
#include "engine/store/jsonText.h"

namespace engine {
namespace {

constexpr const char* kDefaults = "defaults";
// Save records are a few levels deep; anything far deeper is not one of ours.
constexpr int kMaxDepth = 64;

Json emptyRecord() {
  Json r = Json::object();
  r[kDefaults] = Json::object();
  return r;
}

// Keeps a file that did not parse beside its name, never over an earlier one.
void keepAside(const std::string& path, const char* why) {
  std::error_code ec;
  std::string target = path + ".bad";
  for (int n = 1; std::filesystem::exists(target, ec) && n < 1000; ++n)
    target = path + "." + std::to_string(n) + ".bad";
  std::filesystem::rename(path, target, ec);
  if (ec)
    consoleLine("store: could not keep " + path + " aside: " + ec.message());
  else
    consoleLine("store: " + path + " " + why + "; kept as " + target);
}

}  // namespace

void KeyValueStore::setDirectory(const std::string& dir) {
  dir_ = dir;
  // Leftovers of a write that a crash cut short; the real files are whole.
  if (!dir_.empty()) Files::removeStaleTemporaries(dir_);
}

std::string KeyValueStore::pathOf(const std::string& file) const {
  if (dir_.empty()) return file;
  return dir_ + "/" + file;
}

Json KeyValueStore::load(const std::string& file) const {
  const std::string path = pathOf(file);
  auto text = Files::readText(path);
  if (!text) return emptyRecord();
  Json parsed = Json::parse(secure_ ? unsubstitute(*text) : *text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    keepAside(path, "is not a JSON object");
    return emptyRecord();
  }
  if (nestedDeeperThan(parsed, kMaxDepth)) {
    keepAside(path, "is nested too deep");
    return emptyRecord();
  }
  if (!parsed.contains(kDefaults) || !parsed[kDefaults].is_object())
    parsed[kDefaults] = Json::object();
  return parsed;
}

Json& KeyValueStore::record(const std::string& file) {
  auto it = records_.find(file);
  if (it == records_.end()) it = records_.emplace(file, load(file)).first;
  return it->second;
}

std::optional<Json> KeyValueStore::get(const std::string& file, const std::string& key) {
  Json& rec = record(file);
  auto it = rec.find(key);
  if (it != rec.end()) return *it;
  const Json& defaults = rec[kDefaults];
  auto d = defaults.find(key);
  if (d == defaults.end()) return std::nullopt;
  Json value = *d;
  rec[key] = value;
  return value;
}

void KeyValueStore::set(const std::string& file, const std::string& key, Json value, bool write) {
  record(file)[key] = std::move(value);
  if (write) requestWrite(file);
}

void KeyValueStore::setDefault(const std::string& file, const std::string& key, Json value,
                               bool write) {
  Json& rec = record(file);
  if (!rec[kDefaults].is_object()) rec[kDefaults] = Json::object();
  rec[kDefaults][key] = std::move(value);
  if (write) requestWrite(file);
}

void KeyValueStore::reset(const std::string& file) {
  // Loading first still keeps a broken file aside before it is replaced.
  record(file) = emptyRecord();
  requestWrite(file);
}

void KeyValueStore::requestWrite(const std::string& file) {
  // emplace leaves an existing due time alone: at most one pending write per file.
  pending_.emplace(file, clock().millis() + kWriteDelayMs);
}

void KeyValueStore::update() {
  if (pending_.empty()) return;
  const int64_t now = clock().millis();
  bool wrote = false;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->second <= now) {
      const std::string file = it->first;
      it = pending_.erase(it);
      wrote = writeFile(file) || wrote;
    } else {
      ++it;
    }
  }
  if (wrote) syncFolder();
}

void KeyValueStore::flush() {
  auto due = std::move(pending_);
  pending_.clear();
  bool wrote = false;
  for (const auto& [file, when] : due) wrote = writeFile(file) || wrote;
  if (wrote) syncFolder();
}

bool KeyValueStore::writeFile(const std::string& file) {
  auto it = records_.find(file);
  if (it == records_.end()) return false;
  if (nestedDeeperThan(it->second, kMaxDepth)) {
    consoleLine("store: " + file + " holds a value nested too deep; not written");
    return false;
  }
  if (!dir_.empty()) Files::makeDir(dir_);
  const std::string text = encodeRecord(it->second);
  // A failed write is dropped; the record stays and the next request tries again.
  // The folder is flushed once for the whole batch.
  return Files::writeAtomic(pathOf(file), secure_ ? substitute(text) : text, false);
}

void KeyValueStore::syncFolder() { Files::syncFolder(dir_); }

void KeyValueStore::clearCache() {
  records_.clear();
  pending_.clear();
}

KeyValueStore& store() {
  static KeyValueStore instance;
  return instance;
}

}  // namespace engine
