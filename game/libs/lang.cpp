/*
 * Keeps the parsed tables in tables_ and a full copy of the chosen one in strings, so a lookup
 * tries the copy first and English second. Setting a language or asking for a text loads the
 * tables on first use. Loading and choosing both refresh the copy, which would otherwise go stale.
 */
#include "libs/lang.h"

#include "engine/services/console.h"
#include "engine/services/files.h"
#include "engine/store/kvStore.h"

namespace {

constexpr const char* kCodes[] = {"en", "ru", "ua"};

// A missing file or bad JSON yields an empty table, so its lookups fall through to English; values
// that are not strings are skipped.
Lang::Table readTable(const std::string& path) {
  Lang::Table table;
  const auto text = engine::Files::readText(path);
  if (!text) {
    engine::consoleLine("Language table missing: " + path);
    return table;
  }
  const engine::Json json = engine::Json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    engine::consoleLine("Language table unreadable: " + path);
    return table;
  }
  for (const auto& [key, value] : json.items())
    if (value.is_string()) table.emplace(key, value.get<std::string>());
  return table;
}

}  // namespace

void Lang::load() { loadFrom(engine::files().resourcePath("data/lang")); }

void Lang::loadFrom(const std::string& folder) {
  tables_.clear();
  for (const char* code : kCodes) tables_[code] = readTable(folder + "/" + code + ".json");
  // Set even when files were missing, so a failed load is not repeated at each lookup.
  loaded_ = true;
  strings = tables_[currentLang];
}

void Lang::ensureLoaded() {
  if (!loaded_) load();
}

void Lang::setLanguage(const std::string& code) {
  ensureLoaded();
  currentLang = tables_.count(code) ? code : "en";
  strings = tables_[currentLang];
  engine::consoleLine("Language Set: " + code);
}

std::string Lang::getString(const std::string& key) {
  ensureLoaded();
  if (auto it = strings.find(key); it != strings.end()) return it->second;
  const Table& en = tables_["en"];
  if (auto it = en.find(key); it != en.end()) return it->second;
  return "String Missing l" + currentLang + " #" + key;
}

std::string langCodeForLocale(const std::string& localeLanguage) {
  if (localeLanguage == "ru") return "ru";
  if (localeLanguage == "uk") return "ua";
  return "en";
}
