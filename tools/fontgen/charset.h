#pragma once
#include <cstdint>
#include <vector>

namespace fontgen {

// Every character the game's texts use: printable ASCII, the Russian and Ukrainian
// alphabets in both cases, and the punctuation of the translated texts.
std::vector<uint32_t> requiredCharacters();
// Nice to have; skipped with a note when no face has them.
std::vector<uint32_t> optionalCharacters();

}  // namespace fontgen
