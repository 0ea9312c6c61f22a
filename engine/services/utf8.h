#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Code points of a UTF-8 text. A broken sequence (stray continuation byte, overlong
// form, surrogate, cut-off end) gives one U+FFFD for its first byte and decoding goes on.
std::vector<uint32_t> decodeUtf8(std::string_view text);
// UTF-8 of one code point; nothing for values outside Unicode or surrogates.
std::string encodeUtf8(uint32_t codePoint);

constexpr uint32_t kReplacementChar = 0xFFFD;

}  // namespace engine
