#pragma once
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/store/kvStore.h"

// Helpers every module of the game may use: number and clock texts, the game's one
// random generator, rounding, Roman numerals, bar scales, lists, resource JSON and
// the connectivity probe. None of them holds state besides the generator.

// --- randomness: one seedable generator behind every draw of the game
std::mt19937_64& randomGenerator();
// Tests and replays make the rolls repeatable.
void seedRandom(uint64_t seed);
// A uniform number in [0, 1) from the game's generator (weighted picks).
double randomUniform();
// A whole number from a to b: floor(a + (b - a) * u + 0.5). The two ends are half as
// likely as each inner value; a fractional b is allowed and follows the same formula.
double mRandom(double a, double b);

// --- texts of numbers and times
// Short amount text: 999, 1K, 1.50K, 1.23M ... A missing amount counts as 1.
std::string convertNumber(std::optional<double> amount = std::nullopt);
// Clock text of seconds: mode 1 gives "MM:SS", any other mode "HH:MM:SS".
std::string getTime(double seconds, int mode = 2);
// Digits in groups of three separated by one space: 1234567 -> "1 234 567".
std::string formatNumberWithSpaces(double amount);
// Roman numeral; empty for 0 and negative numbers.
std::string toRoman(int number);

// --- numbers
// x rounded down to n decimals: floor(x * 10^n) / 10^n.
double round2(double x, int decimals = 0);
// value / max held between 0.001 and 1, so a bar is never invisible nor overfull.
double getProgressBarScale(double value, double max);

template <class A, class B>
double distanceBetween(const A& a, const B& b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// --- lists
// The first occurrence of each value, in the order of the list.
template <class T>
std::vector<T> removeDuplicates(const std::vector<T>& list) {
  std::vector<T> out;
  out.reserve(list.size());
  for (const auto& v : list) {
    bool seen = false;
    for (const auto& o : out)
      if (o == v) {
        seen = true;
        break;
      }
    if (!seen) out.push_back(v);
  }
  return out;
}

// --- files and diagnostics
// Decodes a JSON file of the resource folder; on failure writes
// "Decode failed at <pos>: <reason>" to the console and returns nothing.
std::optional<engine::Json> decodeJSON(const std::string& resourceRelativePath);
// Writes a value, objects and arrays recursively with their keys, to the console;
// at most 100 items, then "ERROR: Item limit reached.".
void rPrint(const engine::Json& value);

// --- network
// Whether a connection to host:port is there, by the backend's probe (one TCP connect
// within 1 s on the desktop; the headless setting otherwise).
bool networkConnection(const std::string& host, int port);
