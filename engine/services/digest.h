#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// MD5 of the bytes as 32 lowercase hexadecimal characters.
std::string md5Hex(std::string_view data);

// Base64 of RFC 4648 (alphabet with '+' and '/', '=' filling the last group, no line breaks).
std::string base64Encode(std::string_view data);
// The bytes back, or nothing when the text is not Base64: a character outside the
// alphabet, '=' anywhere but in the last group, or a length no encoding has. A last
// group that lost its '=' filling still decodes. Callers strip blanks first.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace engine
