/*
 * Reads the arguments once from left to right into a CommandLine. Flags are matched directly;
 * options with a value are found in a table whose setters check the text before they write the
 * field. What is refused goes through ignore and parsing goes on, so when an option repeats, its
 * last accepted value stands.
 */
#include "engine/services/commandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/services/console.h"

namespace engine {
namespace {

// The whole text must be a finite number: "12px" and "inf" fail, and stod throws on text without a
// number or out of range.
bool parseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  size_t used = 0;
  try {
    out = std::stod(s, &used);
  } catch (...) {
    return false;
  }
  return used == s.size() && std::isfinite(out);
}

std::optional<SafeAreaInsets> parseInsets(const std::string& text) {
  double v[4];
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t comma = text.find(',', start);
    const bool last = i == 3;
    // Each of the first three parts must end in a comma and the fourth must not, so "1,2,3" and
    // "1,2,3,4,5" are both refused.
    if (last != (comma == std::string::npos)) return std::nullopt;
    const std::string part = text.substr(start, last ? std::string::npos : comma - start);
    if (!parseDouble(part, v[i]) || v[i] < 0) return std::nullopt;
    start = comma + 1;
  }
  return SafeAreaInsets{v[0], v[1], v[2], v[3]};
}

// The end check refuses text after the digits, as in "896px".
bool parsePositive(std::string_view s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out > 0;
}

std::optional<PixelSize> parseScreen(const std::string& text) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return std::nullopt;
  PixelSize size;
  // "414x896" splits at the x; in "1x2x3" the height would be "2x3", which fails.
  if (!parsePositive(std::string_view(text).substr(0, x), size.width) ||
      !parsePositive(std::string_view(text).substr(x + 1), size.height))
    return std::nullopt;
  return size;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  auto ignore = [&cl](const std::string& arg, const std::string& why) {
    consoleLine("ignoring " + arg + ": " + why);
    cl.ignored.push_back(arg);
  };

  using Setter = std::function<bool(const std::string&)>;
  auto text = [](std::optional<std::string>& field) {
    return [&field](const std::string& v) {
      if (v.empty()) return false;
      field = v;
      return true;
    };
  };
  // The setters hold references into cl, so the table must not outlive this call.
  const std::map<std::string, Setter> withValue = {
      {"--data-dir", text(cl.dataDir)},
      {"--resources", text(cl.resourceDir)},
      {"--script", text(cl.script)},
      {"--safe-area",
       [&](const std::string& v) {
         auto insets = parseInsets(v);
         if (insets) cl.safeArea = insets;
         return insets.has_value();
       }},
      {"--screen",
       [&](const std::string& v) {
         auto size = parseScreen(v);
         if (size) cl.screen = size;
         return size.has_value();
       }},
  };

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--simulator") {
      cl.simulator = true;
      continue;
    }
    if (arg == "--headless") {
      cl.headless = true;
      continue;
    }
    // Only the first '=' splits, so a value may contain more of them.
    const size_t eq = arg.find('=');
    const std::string name = arg.substr(0, eq);
    auto it = withValue.find(name);
    if (it == withValue.end()) {
      ignore(arg, "unknown option");
      continue;
    }
    std::string value;
    // "--script=" gives an empty value, which the setter refuses; it does not take the next
    // argument.
    if (eq != std::string::npos) {
      value = arg.substr(eq + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is the value whatever it looks like, and moving i keeps it from being
      // read as an option.
      value = args[++i];
    } else {
      ignore(arg, "needs a value");
      continue;
    }
    if (!it->second(value)) ignore(name + " " + value, "bad value");
  }
  return cl;
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return parseCommandLine(args);
}

}  // namespace engine
