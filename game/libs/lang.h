#pragma once
#include <map>
#include <string>
#include <unordered_map>

// The game's texts by key, in English, Russian or Ukrainian. The tables are flat
// JSON objects (key -> text) in data/lang/. A key missing from the chosen table
// falls back to English, then to a visible marker text.
class Lang {
 public:
  using Table = std::unordered_map<std::string, std::string>;

  std::string currentLang = "en";
  Table strings;  // the chosen table

  // Loads en.json, ru.json and ua.json from the resource folder (data/lang/) or from
  // the given folder. Loading keeps the current choice of language.
  void load();
  void loadFrom(const std::string& folder);
  bool isLoaded() const { return loaded_; }

  // "en", "ru" and "ua" choose that table; anything else chooses English.
  void setLanguage(const std::string& code);
  // Never fails: the chosen text, else the English one, else
  // "String Missing l" + currentLang + " #" + key.
  std::string getString(const std::string& key);

 private:
  void ensureLoaded();
  std::map<std::string, Table> tables_;
  bool loaded_ = false;
};

// The device locale's language ("ru", "uk", ...) as a table code.
std::string langCodeForLocale(const std::string& localeLanguage);

inline Lang lang;
