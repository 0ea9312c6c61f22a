/*
 * Compares md5Hex and the two Base64 functions with known values, sends random bytes through
 * encoding and back, and lists texts that must be refused. base64Decode returns an optional, so an
 * empty text that decodes to nothing differs from a refused one. The last test joins both
 * functions in the shape of a save code.
 */
#include "engine/services/digest.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using engine::base64Decode;
using engine::base64Encode;
using engine::md5Hex;

TEST(Digest, Md5KnownValues) {
  // The last input has a zero byte inside and is built with its length, so hashing must go by size
  // and not stop at the zero.
  struct Case {
    std::string in, hex;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
  };
  for (const auto& c : cases) EXPECT_EQ(md5Hex(c.in), c.hex) << c.in;
}

TEST(Digest, Base64Rfc4648Vectors) {
  // The bytes fb ff split into the six-bit groups 62, 63 and 60, which bring in + and /, the signs
  // that the URL-friendly alphabet replaces.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
      {"\xfb\xff", "+/8="},
  };
  for (const auto& [plain, code] : cases) {
    EXPECT_EQ(base64Encode(plain), code);
    auto back = base64Decode(code);
    ASSERT_TRUE(back) << code;
    EXPECT_EQ(*back, plain);
  }
}

TEST(Digest, Base64RoundTripOfEveryLengthAndByte) {
  std::mt19937 rng(7);
  // The lengths cover each remainder by three, so codes with no, one and two filling signs all
  // occur.
  for (size_t len = 0; len < 300; ++len) {
    std::string data(len, '\0');
    for (auto& c : data) c = static_cast<char>(rng());
    const std::string code = base64Encode(data);
    EXPECT_EQ(code.size() % 4, 0u);
    EXPECT_EQ(code.find('\n'), std::string::npos);
    auto back = base64Decode(code);
    ASSERT_TRUE(back) << len;
    EXPECT_EQ(*back, data);
  }
}

TEST(Digest, Base64WithoutFillingStillDecodes) {
  EXPECT_EQ(base64Decode("Zg"), std::optional<std::string>("f"));
  EXPECT_EQ(base64Decode("Zm8"), std::optional<std::string>("fo"));
  EXPECT_EQ(base64Decode("Zm9vYg"), std::optional<std::string>("foob"));
}

TEST(Digest, Base64BadTextGivesNothing) {
  // One leftover letter carries six bits, less than a byte, so Z and Zm9vY fail. Filling must be
  // complete or absent: Zg= is refused although Zg and Zg== decode. Spaces and line ends are not
  // skipped.
  const char* bad[] = {"Z", "Zm9vY", "Zg===", "Z===", "Zm=8", "=Zm8", "Zm9v Zg==", "Zm9v\n",
                       "Zm9v!A==", "Zm8=Zm8=", "====", "Zg=", "Zm9vYmFy=", "\xd0\x96\xd0\x96"};
  for (const char* text : bad) EXPECT_FALSE(base64Decode(text)) << text;
}

TEST(Digest, SaveCodeShapeRoundTrips) {
  // The save code: digest text followed by JSON, as one Base64 line.
  const std::string json = R"({"gold":1500,"name":"Кузня"})";
  const std::string code = base64Encode(md5Hex("salt" + json) + json);
  auto back = base64Decode(code);
  ASSERT_TRUE(back);
  // An MD5 digest in hex has 32 characters, so the JSON starts at offset 32 without a separator.
  EXPECT_EQ(back->substr(0, 32), md5Hex("salt" + json));
  EXPECT_EQ(back->substr(32), json);
}

}  // namespace
