#include "src/model/exportCode.h"

#include "engine/services/digest.h"

namespace exportCode {
namespace {

bool inAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '+' || c == '/' || c == '=';
}

std::string digestOf(std::string_view salt, std::string_view json) {
  std::string salted;
  salted.reserve(salt.size() + json.size());
  salted.append(salt).append(json);
  return engine::md5Hex(salted);
}

}  // namespace

std::string make(std::string_view json, std::string_view salt) {
  std::string plain = digestOf(salt, json);
  plain.append(json);
  return engine::base64Encode(plain);
}

Opened open(std::string_view code, std::string_view salt) {
  std::string kept;
  kept.reserve(code.size());
  for (char c : code)
    if (inAlphabet(c)) kept.push_back(c);
  if (kept.empty()) return {};
  auto decoded = engine::base64Decode(kept);
  if (!decoded) return {};
  const std::string& text = *decoded;
  // Signed as we sign, but no JSON object follows the digest (an array, say): no code of ours.
  constexpr size_t kDigest = 32;
  if (text.size() > kDigest && text[kDigest] != '{' &&
      std::string_view(text).substr(0, kDigest) == digestOf(salt, std::string_view(text).substr(kDigest)))
    return {};
  const size_t brace = text.find('{');
  if (brace == 0 || brace == std::string::npos) return {};
  const std::string_view digest(text.data(), brace);
  std::string json = text.substr(brace);
  if (digest != digestOf(salt, json)) return {Outcome::digestMismatch, {}};
  return {Outcome::ok, std::move(json)};
}

}  // namespace exportCode
