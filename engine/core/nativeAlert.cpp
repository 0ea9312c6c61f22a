/*
 * Shows modal alerts one at a time, built from display objects in the native layer. show() writes
 * a record to the history and queues the callback; the front of the queue is the alert on screen,
 * and box refers to its group. A tap, press() and cancel() all end in close(), which settles the
 * queue and the record before the callback runs. Queue and history are tied together by the id
 * alone.
 */
#include "engine/core/nativeAlert.h"

#include <algorithm>
#include <deque>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/nativeLayer.h"
#include "engine/core/touch.h"
#include "engine/core/ttfText.h"

namespace engine {
namespace {

struct Pending {
  NativeAlert::Id id;
  NativeAlert::Callback callback;
};

struct AlertState {
  std::vector<NativeAlert::Record> history;
  std::deque<Pending> queue;  // front is on screen
  Handle<Group> box;
  NativeAlert::Id next = 0;
};

AlertState& state() {
  static AlertState s;
  return s;
}

// The pointer goes into the history vector, so it holds only until the next show() or
// clearHistory().
NativeAlert::Record* record(NativeAlert::Id id) {
  for (auto& r : state().history)
    if (r.id == id) return &r;
  return nullptr;
}

bool consumeAll(TouchEvent&) { return true; }

// Declared early because the calls form a ring: showFront() builds, a button closes, and close()
// shows the next front.
void build(const NativeAlert::Record& rec);

void showFront() {
  AlertState& s = state();
  if (Group* g = s.box.get()) g->removeSelf();
  s.box.reset();
  // An engine reset drops what was on screen; its queue goes with it.
  if (s.queue.empty()) return;
  if (const NativeAlert::Record* r = record(s.queue.front().id)) build(*r);
}

// Serves open and waiting alerts alike. An id no longer queued is ignored, so a callback runs at
// most once.
void close(NativeAlert::Id id, int index) {
  AlertState& s = state();
  auto it = std::find_if(s.queue.begin(), s.queue.end(), [&](const Pending& p) { return p.id == id; });
  if (it == s.queue.end()) return;
  // Must be worked out before the erase, which invalidates the iterator; the callback is moved out
  // for the same reason.
  bool onScreen = it == s.queue.begin();
  NativeAlert::Callback cb = std::move(it->callback);
  s.queue.erase(it);
  if (NativeAlert::Record* r = record(id)) r->pressed = index;
  // Cancelling a waiting alert leaves the one on screen untouched.
  if (onScreen) showFront();
  // Runs last, when the queue is settled, so the callback can itself show or cancel alerts. A new
  // one goes behind any already waiting.
  if (cb) cb(index);
}

// Insertion order is drawing order here: dimming sheet, panel, texts, then buttons.
void build(const NativeAlert::Record& rec) {
  AlertState& s = state();
  Group* layer = nativeLayer();
  raiseNativeLayer();
  auto root = newGroup(layer);
  root->name = "nativeAlert";
  s.box = root;

  const Rect vis = contentArea().visible();
  const float cw = contentArea().width, ch = contentArea().height;
  auto dim = newRect(root.get(), (vis.xMin + vis.xMax) / 2, (vis.yMin + vis.yMax) / 2, vis.width(), vis.height());
  dim->setFillColor(0, 0, 0, 0.45f);
  dim->addTouchListener(consumeAll);

  // A content width of 320 gives a box 249.6 wide; from about 385 upwards it stays at 300.
  const float w = std::min(300.f, cw * 0.78f), pad = 18;
  const float inner = w - 2 * pad;
  // Both texts are made without a parent because their heights decide the panel's size, and the
  // panel has to be inserted below them.
  auto title = newTtfParagraph(nullptr, rec.title, inner, kTtfBold, 19, {0.08f, 0.08f, 0.1f, 1}, "center");
  auto message = newTtfParagraph(nullptr, rec.message, inner, kTtfBold, 14, {0.3f, 0.3f, 0.34f, 1}, "center");
  const float titleH = rec.title.empty() ? 0 : title->height();
  const float msgH = rec.message.empty() ? 0 : message->height();
  const float buttonH = 46;
  // One or two buttons share a row 46 high; three are stacked and take 138.
  const bool row = rec.buttons.size() <= 2;
  const float buttonsH = row ? buttonH : buttonH * rec.buttons.size();
  // The gap of 6 appears only between two texts: a title 24 high and a message 34 high give 18 +
  // 24 + 6 + 34 + 18 = 100.
  const float textH = pad + titleH + (titleH > 0 && msgH > 0 ? 6 : 0) + msgH + pad;
  const float h = textH + buttonsH;
  const float cx = cw / 2, top = ch / 2 - h / 2;

  auto panel = newRoundedRect(root.get(), cx, ch / 2, w, h, 14);
  panel->setFillColor(0.96f, 0.96f, 0.97f, 1);
  panel->addTouchListener(consumeAll);
  title->x = cx - inner / 2;
  title->y = top + pad;
  root->insert(title);
  message->x = cx - inner / 2;
  message->y = top + pad + titleH + (titleH > 0 ? 6 : 0);
  root->insert(message);

  auto rule = newRect(root.get(), cx, top + textH, w, 1);
  rule->setFillColor(0.78f, 0.78f, 0.8f, 1);
  // The listeners outlive this call and the history may reallocate, so they capture the id and not
  // the record.
  const NativeAlert::Id id = rec.id;
  const int n = static_cast<int>(rec.buttons.size());
  for (int i = 0; i < n; ++i) {
    float bw = row ? w / n : w;
    // With w = 300 and two buttons, each is 150 wide and the centres lie at cx - 75 and cx + 75.
    float bx = row ? cx - w / 2 + bw * (i + 0.5f) : cx;
    float by = row ? top + textH + buttonH / 2 : top + textH + buttonH * (i + 0.5f);
    auto hit = newRect(root.get(), bx, by, bw, buttonH);
    hit->setFillColor(1, 1, 1, 0.01f);
    hit->name = "nativeAlertButton" + std::to_string(i + 1);
    const int index = i + 1;
    hit->addTouchListener([id, index](TouchEvent& e) {
      if (e.phase == TouchPhase::Ended) close(id, index);
      return true;
    });
    // The last button reads as the main one, as native alerts show it.
    bool main = i == n - 1;
    auto label = TtfLine::create(root.get(), rec.buttons[i], bx, by, kTtfBold, main ? 16 : 15,
                                 main ? Color{0.05f, 0.42f, 0.95f, 1} : Color{0.2f, 0.45f, 0.85f, 1});
    // Each button after the first gets a line on its left edge in a row, or its top edge in a
    // stack.
    if (i > 0) {
      auto sep = row ? newRect(root.get(), cx - w / 2 + bw * i, by, 1, buttonH)
                     : newRect(root.get(), cx, top + textH + buttonH * i, w, 1);
      sep->setFillColor(0.78f, 0.78f, 0.8f, 1);
    }
  }
}

}  // namespace

NativeAlert::Id NativeAlert::show(const std::string& title, const std::string& message,
                                  std::vector<std::string> buttons, Callback callback) {
  AlertState& s = state();
  if (buttons.empty()) buttons.push_back("OK");
  Record r{++s.next, title, message, std::move(buttons), -1};
  s.history.push_back(r);
  // After an engine reset the alert on screen is gone with the stage: start afresh.
  if (!s.queue.empty() && !s.box.get()) s.queue.clear();
  s.queue.push_back({r.id, std::move(callback)});
  // A size of 1 means nothing else is open; otherwise close() brings this alert up in its turn.
  if (s.queue.size() == 1) showFront();
  return r.id;
}

void NativeAlert::cancel(Id id) { close(id, 0); }

// Takes the same path as a tap, so the record and callback see no difference.
bool NativeAlert::press(int index) {
  const Record* r = current();
  if (!r || index < 1 || index > static_cast<int>(r->buttons.size())) return false;
  close(r->id, index);
  return true;
}

bool NativeAlert::isOpen() { return current() != nullptr; }

const NativeAlert::Record* NativeAlert::current() {
  AlertState& s = state();
  // A queue without a box means the alert vanished with the stage, so nothing counts as open.
  if (s.queue.empty() || !s.box.get()) return nullptr;
  return record(s.queue.front().id);
}

const std::vector<NativeAlert::Record>& NativeAlert::history() { return state().history; }

// Waiting callbacks are dropped without being called. The id counter runs on, so an old id cannot
// match a later alert.
void NativeAlert::clearHistory() {
  AlertState& s = state();
  s.history.clear();
  s.queue.clear();
  if (Group* g = s.box.get()) g->removeSelf();
  s.box.reset();
}

}  // namespace engine
