#include "engine/services/appName.h"

#include <utility>

namespace engine {
namespace {

std::string& name() {
  static std::string n = "app";
  return n;
}

}  // namespace

void setAppName(std::string n) { name() = n.empty() ? std::string("app") : std::move(n); }

const std::string& appName() { return name(); }

}  // namespace engine
