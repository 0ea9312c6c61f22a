#pragma once
// The words of Latin letters among the texts a player sees. In a Russian or Ukrainian
// game each of them is an English text left untranslated, but for numbers with their
// units ("12.5K", "x2"), Roman numerals ("IN SLOT II" becomes "В СЛОТЕ II") and the few
// texts that read the same in every language.
#include <string>
#include <vector>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"
#include "engine/core/ttfText.h"

namespace latinWords {

// The Latin words every language shows as they stand: the upgrade panel's "DPS" and
// the game's name (the credits' "команда TAPSMITH").
inline const std::vector<std::string> kEveryLanguage = {"DPS", "TAPSMITH"};

inline bool roman(const std::string& w) { return w.find_first_not_of("IVXLCDM") == std::string::npos; }

// The Latin words in one text: runs of ASCII letters and digits, less those holding a
// digit, a Roman numeral, a word of kEveryLanguage, and runs of 16 or more, which are
// pieces of a save code in its box, not words.
inline std::vector<std::string> inText(const std::string& text) {
  std::vector<std::string> out;
  auto wordChar = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
  for (size_t i = 0; i < text.size();) {
    if (!wordChar(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && wordChar(text[end])) ++end;
    const std::string w = text.substr(i, end - i);
    i = end;
    if (w.find_first_of("0123456789") != std::string::npos || roman(w) || w.size() >= 16) continue;
    bool known = false;
    for (const auto& k : kEveryLanguage) known = known || w == k;
    if (!known) out.push_back(w);
  }
  return out;
}

// Every shown text under root (bitmap texts, and the TrueType lines of native boxes,
// cards and alerts) that holds a Latin word, as `"text": word word`. Texts scrolled out
// of a list's view count: the player scrolls to them.
inline std::vector<std::string> find(const engine::DisplayObject* root, float alpha = 1) {
  std::vector<std::string> out;
  if (!root || !root->isVisible || root->isGone()) return out;
  alpha *= root->alpha;
  if (alpha < 0.05f) return out;
  std::string text;
  if (auto* b = dynamic_cast<const engine::BitmapText*>(root)) text = b->text();
  else if (auto* l = dynamic_cast<const engine::TtfLine*>(root)) text = l->text();
  if (const auto words = inText(text); !words.empty()) {
    std::string line = "\"" + text + "\":";
    for (const auto& w : words) line += " " + w;
    out.push_back(line);
  }
  if (root->isGroup())
    for (const auto& c : static_cast<const engine::Group*>(root)->children())
      for (auto& l : find(c.get(), alpha)) out.push_back(std::move(l));
  return out;
}

}  // namespace latinWords
