/*
 * Passes typed text and editing keys to one weakly held text field, and reports false when no live
 * field holds the focus.
 */
#include "engine/core/textInput.h"

#include "engine/core/textField.h"

namespace engine {

TextInput& textInput() {
  static TextInput t;
  return t;
}

TextField* TextInput::focused() const {
  auto f = focus_.lock();
  return f && !f->isGone() ? f.get() : nullptr;
}

void TextInput::setFocus(TextField* field) {
  TextField* old = focused();
  if (field && field->isGone()) field = nullptr;
  if (old == field) return;
  // Cleared before ended() runs, so code called from there finds no focused field. The new field
  // is set before activation_ and began(), so both already find it focused.
  focus_.reset();
  if (old) old->ended();
  if (field) focus_ = std::static_pointer_cast<TextField>(field->shared_from_this());
  if (activation_) activation_(field != nullptr);
  if (field) field->began();
}

void TextInput::pointerDown(float x, float y) {
  TextField* f = focused();
  if (f && !f->contentBounds().contains(x, y)) setFocus(nullptr);
}

bool TextInput::type(const std::string& utf8) {
  TextField* f = focused();
  if (!f) return false;
  f->typed(utf8);
  return true;
}

bool TextInput::key(EditKey k) {
  TextField* f = focused();
  if (!f) return false;
  f->editKey(k);
  return true;
}

}  // namespace engine
