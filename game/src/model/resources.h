#pragma once
#include <map>
#include <string>
#include <string_view>

// The currencies: "gold", "gems" and "skill_points". Plain numbers, no limits.
class Resources {
 public:
  // Adds to a currency that has a value; otherwise behaves as set.
  void add(std::string_view name, double amount);
  void set(std::string_view name, double value);
  // 0 for a currency never set.
  double get(std::string_view name) const;

 private:
  std::map<std::string, double, std::less<>> values_;
};

inline Resources resources;
