/*
 * Computes MD5 and converts Base64 through OpenSSL. Base64 goes through in pieces of whole groups,
 * so the results join without filling in the middle. Decoding checks the text first, then restores
 * the filling, and finally cuts off the bytes that stood for it.
 */
#include "engine/services/digest.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

bool inAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

// OpenSSL takes int lengths; big inputs go through in whole groups.
constexpr size_t kEncodeChunk = 3 * (1u << 20);
// Four characters carry three bytes, so this matches one encoding chunk.
constexpr size_t kDecodeChunk = 4 * (1u << 20);

}  // namespace

std::string md5Hex(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // Any failure gives an empty string, which a real digest never is; the context is freed on each
  // way out.
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1)
    return std::string();
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    // The high half comes first: byte 0x4f becomes "4f".
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 15]);
  }
  return out;
}

std::string base64Encode(std::string_view data) {
  std::string out;
  // Each started group of three bytes takes four characters: 5 bytes give 8.
  out.reserve((data.size() + 2) / 3 * 4);
  for (size_t pos = 0; pos < data.size(); pos += kEncodeChunk) {
    const size_t n = std::min(kEncodeChunk, data.size() - pos);
    // The extra byte is for the zero that EVP_EncodeBlock writes at the end and leaves out of its
    // count.
    std::string block((n + 2) / 3 * 4 + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(block.data()),
                                        reinterpret_cast<const unsigned char*>(data.data() + pos),
                                        static_cast<int>(n));
    out.append(block.data(), static_cast<size_t>(std::max(written, 0)));
  }
  return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
  size_t body = text.size();
  while (body > 0 && text[body - 1] == '=') --body;
  const size_t fill = text.size() - body;
  if (fill > 2) return std::nullopt;
  // Also refuses an '=' in the middle, since only those at the end were taken off.
  if (!std::all_of(text.begin(), text.begin() + body, inAlphabet)) return std::nullopt;
  const size_t tail = body % 4;
  // One leftover character carries 6 bits, too few for a byte.
  if (tail == 1) return std::nullopt;
  // Filling may be absent, but if present it must complete the group: "QUI=" has a tail of 3 and a
  // fill of 1.
  if (fill > 0 && (tail == 0 || tail + fill != 4)) return std::nullopt;

  std::string padded(text.substr(0, body));
  // EVP_DecodeBlock takes whole groups of four only.
  if (tail != 0) padded.append(4 - tail, '=');
  // "QUI" becomes "QUI=" and decodes to three bytes; missing is 1, so two remain.
  const size_t missing = tail == 0 ? 0 : 4 - tail;

  std::string out;
  out.reserve(padded.size() / 4 * 3);
  for (size_t pos = 0; pos < padded.size(); pos += kDecodeChunk) {
    const size_t n = std::min(kDecodeChunk, padded.size() - pos);
    std::string block(n / 4 * 3, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(block.data()),
                                        reinterpret_cast<const unsigned char*>(padded.data() + pos),
                                        static_cast<int>(n));
    if (written < 0) return std::nullopt;
    out.append(block.data(), static_cast<size_t>(written));
  }
  // The decoder counts the '=' filling as zero bytes; they are not part of the data.
  out.resize(out.size() - missing);
  return out;
}

}  // namespace engine
