#include <array>

#include "engine/store/kvStore.h"

namespace engine {
namespace {

// The device form of the save files. Never change these two lines: every save on
// every device is written with them. Same 92 characters, each mapped to the one
// below it; '"', '\'' and '\\' are not among them and pass unchanged.
constexpr char kPlain[] =
    " !#$%&()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]^_`abcdefghijklmnopqrstuvwxyz{|}~";
constexpr char kDevice[] =
    "P=QE-]Ia16kGJTlZfO}muNc&Sw/r{*Mi$Kq<A,2[4BxY_b%dt ~FUn87(j>CVgo)zL|.9Wy3eR?:D@#+0v;`hpX^5H!s";
static_assert(sizeof(kPlain) == 93 && sizeof(kDevice) == 93);

struct Tables {
  std::array<unsigned char, 256> forward{};
  std::array<unsigned char, 256> backward{};
  Tables() {
    for (int c = 0; c < 256; ++c) forward[c] = backward[c] = static_cast<unsigned char>(c);
    for (int i = 0; i < 92; ++i) {
      const auto p = static_cast<unsigned char>(kPlain[i]);
      const auto d = static_cast<unsigned char>(kDevice[i]);
      forward[p] = d;
      backward[d] = p;
    }
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

std::string mapText(const std::string& text, const std::array<unsigned char, 256>& table) {
  std::string out(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i)
    out[i] = static_cast<char>(table[static_cast<unsigned char>(text[i])]);
  return out;
}

}  // namespace

std::string KeyValueStore::substitute(const std::string& text) {
  return mapText(text, tables().forward);
}

std::string KeyValueStore::unsubstitute(const std::string& text) {
  return mapText(text, tables().backward);
}

}  // namespace engine
