#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/services/adNetwork.h"

namespace engine {

// An advert service for tests: the network's rules and event order without a screen.
// What happens is set beforehand; every call is written to `calls`.
class ScriptedAds : public AdNetwork {
 public:
  struct Script {
    bool enabled = true;
    int loadMs = 0;                    // a load answers on the first frame after this
    std::set<std::string> failLoads{}; // placements whose loads find no advert
    // How a shown advert ends: "completed", "skipped" or "failed", after showMs.
    std::string outcome = "completed";
    int showMs = 0;
    bool manualFinish = false;         // the test ends the advert with finishShowing()
  };
  ScriptedAds() = default;
  explicit ScriptedAds(Script script) : script_(std::move(script)) {}

  Script& script() { return script_; }
  void finishShowing(bool completed) { finish(completed); }

  void init(const std::string& gameId, bool testMode, AdListener listener) override;
  void setPersonalizedAds(bool on) override;
  void setHasUserConsent(bool consent) override;
  void load(const std::string& placementId) override;
  void show(const std::string& placementId) override;

  // "init GAMEID", "personalized true", "consent false", "load P", "show P".
  std::vector<std::string> calls;

 protected:
  void present(const std::string& placementId) override;
  int loadDelayMs(const std::string&) const override { return script_.loadMs; }
  bool loadSucceeds(const std::string& p) const override { return !script_.failLoads.count(p); }
  bool enabled() const override { return script_.enabled; }

 private:
  Script script_;
};

}  // namespace engine
