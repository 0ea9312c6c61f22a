#pragma once
#include <functional>
#include <string>

#include "engine/services/ads.h"

// The game's wrapper round the advertising service: it loads and shows adverts and
// turns the service's events into four flags that the game scene polls every frame.
namespace mngAds {

// Read and written directly by the game scene and the shop.
inline bool allowRewards = false;  // a finished advert's reward waits to be granted
inline bool adIsReady = false;     // an advert is loaded
inline std::string rewardType = "bonus";  // "bonus" or "chest"
inline bool showingAd = false;     // an advert is on screen; the game stands still

inline constexpr int kUnfreezeMs = 500;

struct Platform {
  bool iOS = false;
  // The app-tracking consent status on iOS ("authorized", "denied", ...).
  std::function<std::string()> trackingStatus{};
  // Account settings of the service.
  std::string androidGameId = "tapsmith-android";
  std::string iosGameId = "tapsmith-ios";
};

struct Placements {
  std::string gameId, rewarded, interstitial;
};
Placements placementsFor(const Platform& p);

// Chooses the platform's settings and initialises the service, once per run; later
// calls do nothing. Without an argument the running device decides.
void create();
void create(const Platform& platform);
bool created();

void loadAD();  // both placements, the rewarded one first
void showRewardedVideo();  // only when the rewarded placement is loaded
void showInterstitial();   // only when the interstitial placement is loaded
bool isLoaded();
bool isLoaded_i();

// The service's events; public so that tests can feed them directly.
void onAdEvent(const engine::AdEvent& event);

// Back to the start: flags cleared, the service to be initialised again (tests).
void reset();

}  // namespace mngAds
