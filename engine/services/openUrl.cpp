/*
 * Passes a web address to the opener set by setUrlOpener(); an empty address or a missing opener
 * gives false without any call.
 */
#include "engine/services/openUrl.h"

#include "engine/services/console.h"

namespace engine {
namespace {
UrlOpener& opener() {
  static UrlOpener o;
  return o;
}
}  // namespace

void setUrlOpener(UrlOpener o) { opener() = std::move(o); }

bool openURL(const std::string& url) {
  if (url.empty()) return false;
  if (!opener()) {
    consoleLine("openURL: no browser on this system for " + url);
    return false;
  }
  return opener()(url);
}

}  // namespace engine
