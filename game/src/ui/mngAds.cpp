#include "src/ui/mngAds.h"

#include "engine/core/timers.h"
#include "engine/services/device.h"
#include "libs/lang.h"

namespace mngAds {
namespace {

struct State {
  bool started = false;
  Platform platform;
  Placements placements;
  // The one advert the wrapper answers for: asked for, then on screen, then ended.
  // Events about anything else (late, repeated, another placement) are ignored.
  std::string requested;  // shown, its "displayed" not yet come
  std::string displayed;  // the placement on screen, while showingAd
  bool ended = false;     // its end has come; the unfreeze is pending
  int advert = 0;         // counts shows, so an old unfreeze cannot end a newer advert
};
State& state() {
  static State s;
  return s;
}

// A one-shot call that nothing cancels: the game must come back even if the scene
// changed meanwhile.
void unfreezeLater() {
  state().ended = true;
  const int advert = state().advert;
  engine::timers().delayedCall(kUnfreezeMs, [advert] {
    if (state().advert != advert) return;
    showingAd = false;
    state().displayed.clear();
  });
}

bool onScreen(const engine::AdEvent& e) {
  return showingAd && !state().ended && e.placementId == state().displayed;
}

void requestShow(const std::string& placement) {
  State& s = state();
  if (showingAd) return;  // the network refuses a second advert anyway
  ++s.advert;
  s.requested = placement;
  s.ended = false;
  engine::ads().show(placement);
}

// A failure about the advert on screen, as opposed to a load or an init that failed.
bool endsTheAdvert(const engine::AdEvent& e) {
  if (!showingAd || state().ended) return false;
  if (e.errorType == "loadFailed" || e.errorType == "initFailed") return false;
  return e.placementId.empty() || e.placementId == state().displayed;
}

}  // namespace

Placements placementsFor(const Platform& p) {
  if (p.iOS) return {p.iosGameId, engine::kRewardedIOS, engine::kInterstitialIOS};
  return {p.androidGameId, engine::kRewardedAndroid, engine::kInterstitialAndroid};
}

void create() {
  Platform p;
  p.iOS = engine::device().isIOS();
  create(p);
}

void create(const Platform& platform) {
  State& s = state();
  if (s.started) return;
  s.started = true;
  s.platform = platform;
  s.placements = placementsFor(platform);
  // The desktop's advert card speaks the player's language.
  engine::adsSettings().card = {.advert = lang.getString("ad_advert"),
                                .rewardedAdvert = lang.getString("ad_rewarded"),
                                .name = lang.getString("ad_house_name"),
                                .slogan = lang.getString("ad_house_slogan"),
                                .play = lang.getString("ad_play_free"),
                                .skip = lang.getString("ad_skip")};
  auto& service = engine::ads();
  service.setPersonalizedAds(true);
  service.init(s.placements.gameId, false, onAdEvent);
}

bool created() { return state().started; }

void loadAD() {
  auto& service = engine::ads();
  service.load(state().placements.rewarded);
  service.load(state().placements.interstitial);
}

void showRewardedVideo() {
  if (!isLoaded()) return;
  // This advert is spent; only the next load makes an offer possible again.
  adIsReady = false;
  requestShow(state().placements.rewarded);
}

void showInterstitial() {
  if (!isLoaded_i()) return;
  requestShow(state().placements.interstitial);
}

bool isLoaded() { return engine::ads().isLoaded(state().placements.rewarded); }
bool isLoaded_i() { return engine::ads().isLoaded(state().placements.interstitial); }

void onAdEvent(const engine::AdEvent& e) {
  const std::string& phase = e.phase;
  if (phase == "init") {
    const Platform& p = state().platform;
    bool consent = p.iOS && p.trackingStatus && p.trackingStatus() == "authorized";
    engine::ads().setHasUserConsent(consent);
    loadAD();
  } else if (phase == "loaded") {
    adIsReady = true;
  } else if (phase == "displayed") {
    State& s = state();
    if (showingAd || s.requested.empty() || e.placementId != s.requested) return;
    s.requested.clear();
    s.displayed = e.placementId;
    s.ended = false;
    showingAd = true;
  } else if (phase == "completed" || phase == "skipped") {
    if (!onScreen(e)) return;
    allowRewards = true;
    unfreezeLater();
  } else if (phase == "failed" && endsTheAdvert(e)) {
    // Broke off after it was displayed: end it like a skip, but nothing was watched.
    unfreezeLater();
  } else if (phase == "failed" && e.errorType == "showFailed" && e.placementId == state().requested) {
    state().requested.clear();  // never came on screen
  }
}

void reset() {
  allowRewards = false;
  adIsReady = false;
  rewardType = "bonus";
  showingAd = false;
  state() = State{};
}

}  // namespace mngAds
