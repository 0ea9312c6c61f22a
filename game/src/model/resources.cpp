/*
 * Keeps amounts by name in a map, where set stores a value unchanged and add stops at
 * rangeRules::kMaxAmount once the name has a value.
 */
#include "src/model/resources.h"

#include "src/model/rangeRules.h"

void Resources::add(std::string_view name, double amount) {
  auto it = values_.find(name);
  if (it == values_.end()) {
    set(name, amount);
    return;
  }
  it->second = rangeRules::addAmount(it->second, amount);
}

void Resources::set(std::string_view name, double value) {
  auto it = values_.find(name);
  if (it == values_.end())
    values_.emplace(std::string(name), value);
  else
    it->second = value;
}

double Resources::get(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0 : it->second;
}
