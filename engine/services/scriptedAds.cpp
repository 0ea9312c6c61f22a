/*
 * Records each call as a line in calls and then passes it on to AdNetwork. present() shows
 * nothing: it posts the scripted ending to the service queue, so the ending comes from a later
 * run().
 */
#include "engine/services/scriptedAds.h"

#include "engine/services/serviceQueue.h"

namespace engine {

void ScriptedAds::init(const std::string& gameId, bool testMode, AdListener listener) {
  calls.push_back("init " + gameId);
  AdNetwork::init(gameId, testMode, std::move(listener));
}

void ScriptedAds::setPersonalizedAds(bool on) {
  calls.push_back(std::string("personalized ") + (on ? "true" : "false"));
  AdNetwork::setPersonalizedAds(on);
}

void ScriptedAds::setHasUserConsent(bool consent) {
  calls.push_back(std::string("consent ") + (consent ? "true" : "false"));
  AdNetwork::setHasUserConsent(consent);
}

void ScriptedAds::load(const std::string& p) {
  calls.push_back("load " + p);
  AdNetwork::load(p);
}

void ScriptedAds::show(const std::string& p) {
  calls.push_back("show " + p);
  AdNetwork::show(p);
}

void ScriptedAds::present(const std::string&) {
  if (script_.manualFinish) return;
  // Copied now, so changing the script afterwards does not alter this advert's ending.
  std::string outcome = script_.outcome;
  serviceQueue().post(
      [this, alive = aliveToken(), outcome] {
        // The object may be gone when the call runs, so this comes before any use of it.
        if (alive.expired()) return;
        // Any outcome other than "failed" and "completed" ends as not completed.
        if (outcome == "failed") abortShow("the advert could not play");
        else finish(outcome == "completed");
      },
      script_.showMs);
}

}  // namespace engine
