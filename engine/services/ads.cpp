#include "engine/services/ads.h"

#include "engine/services/console.h"
#include "engine/services/serviceQueue.h"

namespace engine {
namespace {

// Until the entry installs a real one: every call fails, as with no network at all.
class NoAds : public AdsService {
 public:
  void init(const std::string&, bool, AdListener listener) override {
    // Calling an empty std::function would throw, so nothing is posted without a listener.
    if (!listener) return;
    serviceQueue().post([listener] { listener({"failed", "", true, "initFailed", "no advertising service"}); });
  }
  void setPersonalizedAds(bool) override {}
  void setHasUserConsent(bool) override {}
  void load(const std::string&) override {}
  bool isLoaded(const std::string&) const override { return false; }
  void show(const std::string&) override {}
};

std::unique_ptr<AdsService>& slot() {
  static std::unique_ptr<AdsService> s;
  return s;
}

}  // namespace

bool isKnownPlacement(const std::string& p) {
  return p == kRewardedAndroid || p == kInterstitialAndroid || p == kRewardedIOS || p == kInterstitialIOS;
}

AdsSettings& adsSettings() {
  static AdsSettings s;
  return s;
}

// The reference lasts only until the next setAds(), which destroys the service it replaces.
AdsService& ads() {
  static NoAds none;
  return slot() ? *slot() : none;
}

void setAds(std::unique_ptr<AdsService> service) { slot() = std::move(service); }

}  // namespace engine
