#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

// One report of the advertising service. Phases, in the order a network sends them:
// "init" once after init; "loaded" per placement after a load; "displayed" when an
// advert is on screen, then "completed" (watched to the end) or "skipped" (closed
// early). Anything that goes wrong is "failed", with errorType "initFailed",
// "loadFailed" or "showFailed" and a message.
struct AdEvent {
  std::string phase;
  std::string placementId;  // empty for "init" and "initFailed"
  bool isError = false;
  std::string errorType;
  std::string message;
};
using AdListener = std::function<void(const AdEvent&)>;

// The placements the game uses: one rewarded and one interstitial per platform.
inline constexpr const char* kRewardedAndroid = "Rewarded_Android";
inline constexpr const char* kInterstitialAndroid = "Interstitial_Android";
inline constexpr const char* kRewardedIOS = "Rewarded_iOS";
inline constexpr const char* kInterstitialIOS = "Interstitial_iOS";
bool isKnownPlacement(const std::string& placementId);

// The video advertising service. Every event arrives through the listener given to
// init, on a later frame, never inside the call that caused it.
class AdsService {
 public:
  virtual ~AdsService() = default;
  virtual void init(const std::string& gameId, bool testMode, AdListener listener) = 0;
  // Whether adverts may be chosen from what is known about the player.
  virtual void setPersonalizedAds(bool on) = 0;
  // The player's consent to the use of their data (the tracking question's answer).
  virtual void setHasUserConsent(bool consent) = 0;
  virtual void load(const std::string& placementId) = 0;
  virtual bool isLoaded(const std::string& placementId) const = 0;
  virtual void show(const std::string& placementId) = 0;
};

// Read when the service is made. With adverts switched off init fails, so nothing
// ever loads and the game simply never offers one.
struct AdsSettings {
  bool enabled = true;
  int loadDelayMs = 1500;   // how long a load takes on the desktop
  int countdownMs = 5000;   // how long the desktop card runs before it may close
  // The desktop card's words, in the player's language: the game hands them over.
  struct CardTexts {
    std::string advert = "Advert";
    std::string rewardedAdvert = "Rewarded advert";
    std::string name = "Sky Orchard";  // the made-up product it shows
    std::string slogan = "Grow a garden on the clouds";
    std::string play = "Play free";
    std::string skip = "Skip";
  } card;
};
AdsSettings& adsSettings();

// The installed service; until one is installed, one that fails every call.
AdsService& ads();
void setAds(std::unique_ptr<AdsService> service);

}  // namespace engine
