/*
 * Hands text to the backend at once, but reads it through a task on the service queue. The other
 * two getText forms end in the one that takes a test function. Writing and reading share warned_,
 * so a missing backend is reported once.
 */
#include "engine/services/clipboard.h"

#include "engine/services/console.h"
#include "engine/services/serviceQueue.h"

namespace engine {

Clipboard& clipboard() {
  static Clipboard c;
  return c;
}

bool Clipboard::setText(const std::string& text) {
  if (!backend_) {
    if (!warned_) consoleLine("clipboard: none on this system, copy and paste do nothing");
    warned_ = true;
    return false;
  }
  return backend_->setText(text);
}

void Clipboard::getText(std::weak_ptr<const void> receiver, Answer answer) {
  // Held weakly, so a waiting request does not keep its receiver alive.
  getText([receiver = std::move(receiver)] { return !receiver.expired(); }, std::move(answer));
}

void Clipboard::getText(std::function<bool()> stillThere, Answer answer) {
  if (!answer) return;
  // The task keeps a plain this, so the Clipboard must outlive it.
  serviceQueue().post([this, stillThere = std::move(stillThere), answer = std::move(answer)] {
    if (stillThere && !stillThere()) return;
    std::optional<std::string> t;
    if (backend_) t = backend_->text();
    else if (!warned_) {
      consoleLine("clipboard: none on this system, copy and paste do nothing");
      warned_ = true;
    }
    answer(std::move(t));
  });
}

void Clipboard::getText(Answer answer) {
  getText(std::function<bool()>{}, std::move(answer));
}

}  // namespace engine
