#include "libs/quenlith.h"

#include <array>
#include <cstdio>
#include <limits>

#include "engine/services/console.h"
#include "engine/services/files.h"
#include "engine/services/net.h"

std::mt19937_64& randomGenerator() {
  // Built on first use, so code that runs during static initialization can draw too.
  static std::mt19937_64 gen{std::random_device{}()};
  return gen;
}

void seedRandom(uint64_t seed) { randomGenerator().seed(seed); }

double randomUniform() {
  // 53 random bits give every double step of [0, 1) and never 1 itself.
  return static_cast<double>(randomGenerator()() >> 11) * 0x1.0p-53;
}

double mRandom(double a, double b) { return std::floor(a + (b - a) * randomUniform() + 0.5); }

namespace {

std::string printfText(const char* format, double v) {
  // Large enough for the longest %.0f text of a double: 309 digits and a sign.
  char buf[512];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// Infinity and not-a-number count as not whole, so they take the caller's other format.
bool isWhole(double v) { return std::isfinite(v) && std::floor(v) == v; }

// Pads to two digits but never cuts, so 100 hours stay 100.
std::string twoDigits(long long v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::string convertNumber(std::optional<double> amount) {
  static constexpr std::array<const char*, 21> kSuffixes = {
      "",  "K", "M", "B", "T",  "q",  "Q",  "s",  "S",  "o", "N",
      "d", "U", "D", "Td", "Qa", "Qi", "Se", "SE", "Sx", "SX"};
  double v = amount.value_or(1);
  size_t i = 0;
  // 1234567 is divided twice, to 1.234567, and prints as 1.23M. The second condition stops at the
  // last suffix, so still larger amounts just gain digits; negative ones are not shortened.
  while (v >= 1000 && i + 1 < kSuffixes.size()) {
    v /= 1000;
    ++i;
  }
  return printfText(isWhole(v) ? "%.0f" : "%.2f", v + 0.0) + kSuffixes[i];  // + 0.0: no "-0"
}

std::string getTime(double seconds, int mode) {
  const double rounded = std::floor(seconds + 0.5);
  // Not-a-number and anything not above 0 read as no time left.
  if (!(rounded > 0)) return "00:00:00";
  // Far beyond any real countdown; keeps the integer arithmetic defined.
  const long long s = rounded > 1e15 ? 1000000000000000LL : static_cast<long long>(rounded);
  // 3725 seconds give 1 hour, 62 - 60 = 2 minutes and 5 seconds: 01:02:05. Mode 1 leaves out the
  // hours and shows 02:05.
  const long long hours = s / 3600;
  const long long minutes = s / 60 - 60 * hours;
  const long long secs = s - 3600 * hours - 60 * minutes;
  if (mode == 1) return twoDigits(minutes) + ":" + twoDigits(secs);
  return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(secs);
}

std::string formatNumberWithSpaces(double amount) {
  const std::string text = printfText(isWhole(amount) ? "%.0f" : "%.14g", amount + 0.0);
  if (text.size() <= 3) return text;
  // The first group takes what is left over: 7 digits start with 1, while 6 divide evenly and
  // start with a full 3.
  size_t first = text.size() % 3;
  if (first == 0) first = 3;
  std::string out = text.substr(0, first);
  for (size_t i = first; i < text.size(); i += 3) out += " " + text.substr(i, 3);
  return out;
}

std::string toRoman(int number) {
  // In descending order with the subtractive pairs included, so taking the largest value that fits
  // is enough: 1994 becomes M, CM, XC, IV.
  static constexpr std::array<std::pair<int, const char*>, 13> kNumerals = {{{1000, "M"},
                                                                            {900, "CM"},
                                                                            {500, "D"},
                                                                            {400, "CD"},
                                                                            {100, "C"},
                                                                            {90, "XC"},
                                                                            {50, "L"},
                                                                            {40, "XL"},
                                                                            {10, "X"},
                                                                            {9, "IX"},
                                                                            {5, "V"},
                                                                            {4, "IV"},
                                                                            {1, "I"}}};
  std::string out;
  for (const auto& [value, numeral] : kNumerals)
    while (number >= value) {
      out += numeral;
      number -= value;
    }
  return out;
}

double round2(double x, int decimals) {
  const double m = std::pow(10.0, decimals);
  // Flooring goes toward minus infinity, so -1.25 at one decimal becomes -1.3, while 1.25 becomes
  // 1.2.
  return std::floor(x * m) / m;
}

double getProgressBarScale(double value, double max) {
  // A positive value over a zero max divides to infinity and is held at 1.
  const double r = value / max;
  if (!(r >= 0.001)) return 0.001;  // also a 0 / 0 bar
  return r > 1 ? 1 : r;
}

std::optional<engine::Json> decodeJSON(const std::string& resourceRelativePath) {
  const std::string path = engine::files().resourcePath(resourceRelativePath);
  const auto text = engine::Files::readText(path);
  if (!text) {
    engine::consoleLine("Decode failed at 0: cannot read " + path);
    return std::nullopt;
  }
  // parse_error derives from exception, so its handler has to come first to report the byte
  // position.
  try {
    return engine::Json::parse(*text);
  } catch (const engine::Json::parse_error& e) {
    std::string message = e.what();
    // Drop the library's "[json.exception.parse_error.N] " prefix.
    if (const auto cut = message.find("] "); cut != std::string::npos) message.erase(0, cut + 2);
    engine::consoleLine("Decode failed at " + std::to_string(e.byte) + ": " + message);
    return std::nullopt;
  } catch (const engine::Json::exception& e) {
    // Out-of-range numbers and the like: still a bad file, never an abort.
    engine::consoleLine(std::string("Decode failed at 0: ") + e.what());
    return std::nullopt;
  }
}

namespace {

// Prints nested JSON depth first under one shared budget of items. Once it runs out, stopped makes
// each level return at once, so the message appears a single time and the open braces are left
// unclosed.
struct Printer {
  static constexpr int kLimit = 100;
  int items = 0;
  bool stopped = false;

  bool take() {
    if (stopped) return false;
    // The 100th item still prints; only an attempt at a 101st triggers the message.
    if (items >= kLimit) {
      engine::consoleLine("ERROR: Item limit reached.");
      stopped = true;
      return false;
    }
    ++items;
    return true;
  }

  // Strings are quoted as they are, without the escaping that dump would add.
  static std::string scalar(const engine::Json& v) { return v.is_string() ? "\"" + v.get<std::string>() + "\"" : v.dump(); }

  void entries(const engine::Json& v, const std::string& indent) {
    if (v.is_object()) {
      for (const auto& [key, child] : v.items())
        if (!entry("[" + key + "]", child, indent)) return;
    } else {
      for (size_t i = 0; i < v.size(); ++i)
        if (!entry("[" + std::to_string(i + 1) + "]", v[i], indent)) return;
    }
  }

  bool entry(const std::string& label, const engine::Json& child, const std::string& indent) {
    // An object or array costs one item itself, besides its entries.
    if (!take()) return false;
    if (child.is_structured()) {
      engine::consoleLine(indent + label + " => {");
      entries(child, indent + "  ");
      if (stopped) return false;
      engine::consoleLine(indent + "}");
    } else {
      engine::consoleLine(indent + label + " => " + scalar(child));
    }
    return !stopped;
  }
};

}  // namespace

void rPrint(const engine::Json& value) {
  Printer p;
  if (!value.is_structured()) {
    engine::consoleLine(Printer::scalar(value));
    return;
  }
  engine::consoleLine("{");
  // The outermost container is not counted against the limit.
  p.entries(value, "  ");
  if (!p.stopped) engine::consoleLine("}");
}

bool networkConnection(const std::string& host, int port) {
  return engine::connectionAvailable(host, port, 1000);
}
