#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ads.h"

namespace engine {

// The rules every advert service here follows, whatever shows the advert: init before
// loads, a placement loads before it shows, one advert on screen at a time, a shown
// advert must be loaded again. Subclasses show the advert and call finish().
class AdNetwork : public AdsService {
 public:
  void init(const std::string& gameId, bool testMode, AdListener listener) override;
  void setPersonalizedAds(bool on) override { personalized_ = on; }
  void setHasUserConsent(bool consent) override { consent_ = consent; }
  void load(const std::string& placementId) override;
  bool isLoaded(const std::string& placementId) const override;
  void show(const std::string& placementId) override;

  bool personalizedAds() const { return personalized_; }
  bool hasUserConsent() const { return consent_; }
  bool initialized() const { return ready_; }
  const std::string& gameId() const { return gameId_; }
  const std::string& showing() const { return showing_; }  // empty when none

 protected:
  // Puts the advert on screen; "displayed" has already been sent.
  virtual void present(const std::string& placementId) = 0;
  // How long a load takes, and whether it works.
  virtual int loadDelayMs(const std::string&) const { return 0; }
  virtual bool loadSucceeds(const std::string&) const { return true; }
  virtual bool enabled() const { return true; }
  // A load has succeeded, just before the listener hears "loaded": what showing it
  // needs can be got ready now, so the show itself stays quick.
  virtual void prepare(const std::string&) {}
  // The advert on screen has ended: completed, or closed early (skipped).
  void finish(bool completed);
  // The advert on screen broke off (it could not play): a "showFailed".
  void abortShow(const std::string& message);
  void fail(const std::string& errorType, const std::string& placementId, const std::string& message);
  void send(AdEvent ev);
  // Posted work checks this, so a replaced service never hears its old answers.
  std::weak_ptr<int> aliveToken() const { return alive_; }

 private:
  enum class State { None, Loading, Loaded };
  AdListener listener_;
  std::string gameId_;
  bool started_ = false, ready_ = false;
  bool personalized_ = false, consent_ = false;
  std::map<std::string, State> state_;
  std::string showing_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
