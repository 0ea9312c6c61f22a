#pragma once
#include <string>

// Upper-cases a to z only; every other byte, so every Cyrillic letter, stays as it is.
inline std::string upperText(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}
