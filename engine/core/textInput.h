#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

class TextField;

// Editing keys, as the backend translates them (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X on the desktop).
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Return, SelectAll, Copy, Paste, Cut, Escape };

// Routes the keyboard to the text field that has the focus. The backend feeds typed
// text and editing keys in, and is told when to start and stop the system's text
// input (the on-screen keyboard, the input method).
class TextInput {
 public:
  // Focuses a field (nullptr: none). The field that had the focus ends editing first.
  void setFocus(TextField* field);
  TextField* focused() const;

  // Typed text from the system, UTF-8 (any script). False when no field took it.
  bool type(const std::string& utf8);
  bool key(EditKey key);

  void setActivation(std::function<void(bool on)> fn) { activation_ = std::move(fn); }

  // A press anywhere (content points), before the touch is dispatched: a press outside
  // the focused field ends its editing, as a click elsewhere does on the desktop.
  void pointerDown(float x, float y);

 private:
  std::weak_ptr<TextField> focus_;
  std::function<void(bool)> activation_;
};

TextInput& textInput();

}  // namespace engine
