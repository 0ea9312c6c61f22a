/*
 * Keeps the state of each placement and of the advert on screen, and turns calls into events for
 * the listener. A placement goes from None through Loading to Loaded, and back to None when shown.
 * Events travel through the service queue, so the listener is not called from inside init, load or
 * show.
 */
#include "engine/services/adNetwork.h"

#include "engine/services/console.h"
#include "engine/services/serviceQueue.h"

namespace engine {

void AdNetwork::send(AdEvent ev) {
  if (!ev.isError && ev.phase == "failed") ev.isError = true;
  // The listener is read when the event is due, so a late init still hears it.
  serviceQueue().post([this, alive = aliveToken(), ev = std::move(ev)] {
    // The token is tested first: if the service is gone, listener_ must not be touched.
    if (!alive.expired() && listener_) listener_(ev);
  });
}

void AdNetwork::fail(const std::string& errorType, const std::string& placementId, const std::string& message) {
  send({"failed", placementId, true, errorType, message});
}

void AdNetwork::init(const std::string& gameId, bool, AdListener listener) {
  if (started_) {
    consoleLine("ads: init called again, ignored");
    return;
  }
  // Set before the checks, so an init that fails also uses up the one attempt. The listener is
  // stored before them too, so it hears that failure.
  started_ = true;
  listener_ = std::move(listener);
  gameId_ = gameId;
  if (!enabled()) {
    fail("initFailed", "", "adverts are switched off");
    return;
  }
  if (gameId.empty()) {
    fail("initFailed", "", "no game id");
    return;
  }
  ready_ = true;
  send({"init", "", false, "", ""});
}

void AdNetwork::load(const std::string& p) {
  if (!ready_) {
    fail("loadFailed", p, "not initialised");
    return;
  }
  if (!isKnownPlacement(p)) {
    fail("loadFailed", p, "unknown placement");
    return;
  }
  State& s = state_[p];
  if (s == State::Loading) return;  // the answer is on its way
  if (s == State::Loaded) {
    send({"loaded", p, false, "", ""});
    return;
  }
  s = State::Loading;
  // The outcome is settled when the load is asked for, not when the delay is over.
  bool ok = loadSucceeds(p);
  serviceQueue().post(
      [this, alive = aliveToken(), p, ok] {
        // The state changes before the listener is called, so isLoaded() is already true inside
        // its "loaded" event.
        if (alive.expired() || state_[p] != State::Loading) return;
        state_[p] = ok ? State::Loaded : State::None;
        if (ok) prepare(p);
        if (listener_) {
          if (ok) listener_({"loaded", p, false, "", ""});
          else listener_({"failed", p, true, "loadFailed", "no advert to fill the placement"});
        }
      },
      loadDelayMs(p));
}

bool AdNetwork::isLoaded(const std::string& p) const {
  auto it = state_.find(p);
  return it != state_.end() && it->second == State::Loaded;
}

void AdNetwork::show(const std::string& p) {
  if (!showing_.empty()) {
    fail("showFailed", p, "another advert is on screen");
    return;
  }
  if (!isLoaded(p)) {
    fail("showFailed", p, "not loaded");
    return;
  }
  state_[p] = State::None;  // an advert plays once; the next needs a new load
  showing_ = p;
  // Posted before present(), which might finish or abort the advert at once.
  send({"displayed", p, false, "", ""});
  present(p);
}

void AdNetwork::finish(bool completed) {
  // Only the first ending counts; a repeated finish, or one after abortShow(), sends nothing. The
  // name is copied because clearing showing_ frees the screen for the next advert.
  if (showing_.empty()) return;
  std::string p = showing_;
  showing_.clear();
  send({completed ? "completed" : "skipped", p, false, "", ""});
}

void AdNetwork::abortShow(const std::string& message) {
  if (showing_.empty()) return;
  std::string p = showing_;
  showing_.clear();
  fail("showFailed", p, message);
}

}  // namespace engine
