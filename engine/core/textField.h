#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/group.h"
#include "engine/core/textInput.h"
#include "engine/core/ttfText.h"

namespace engine {

class TextField;

// What a text field reports: "began" when it gets the focus, "editing" after every
// change the player makes, "ended" when it loses the focus, "submitted" on the return
// key (of a single-line field, or of a multi-line one whose return key is not "default").
struct TextFieldEvent {
  std::string phase{};
  std::string text{};           // the whole text after the change
  std::string oldText{};        // "editing" only
  std::string newCharacters{};  // "editing": what was typed or pasted
  int startPosition = 0;      // "editing": where the change starts, in characters
  int numDeleted = 0;         // "editing": characters removed there
  TextField* target = nullptr;
};

// A native-style text box drawn by the engine in a TrueType font: single-line or
// multi-line, read-only or editable, with a placeholder. A tap focuses it; typing goes
// through the system's text input (Cyrillic and every other script included); the
// backend's editing keys select all, copy, cut and paste. Setting the text from code
// reports nothing.
class TextField : public Group {
 public:
  struct Options {
    float x = 0, y = 0, width = 200, height = 36;  // the box is centred on x, y
    bool multiline = false;
    bool editable = true;
    std::string text{};
    std::string placeholder{};
    std::string font = kTtfBold;
    float fontSize = 16;
    Color textColor{0, 0, 0, 1};
    Color placeholderColor{0.6f, 0.6f, 0.62f, 1};
    Color background{1, 1, 1, 1};
    bool hasBackground = true;
    std::string returnKey = "done";  // "default" makes return start a new line in a multi-line box
    // Longer texts are cut: laying out a paste of megabytes on every keystroke would stall the game.
    int maxLength = 32768;
  };
  static std::shared_ptr<TextField> create(Group* parent, const Options& options);

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  const std::string& placeholder() const { return opt_.placeholder; }
  void setTextColor(Color c);
  Color textColor() const { return opt_.textColor; }
  void setFont(const std::string& font, float size);
  bool isEditable() const { return opt_.editable; }
  bool isMultiline() const { return opt_.multiline; }
  const std::string& returnKey() const { return opt_.returnKey; }
  float boxWidth() const { return opt_.width; }
  float boxHeight() const { return opt_.height; }

  using Listener = std::function<void(const TextFieldEvent&)>;
  void addListener(Listener fn) { listeners_.push_back(std::move(fn)); }

  void focus() { textInput().setFocus(this); }
  void blur();
  bool hasFocus() const { return textInput().focused() == this; }
  void selectAll();
  bool hasSelection() const { return selStart_ != selEnd_; }
  std::string selectedText() const;
  int cursor() const { return caret_; }  // in characters

  // The lines drawn (after wrapping), for tests and layout.
  const std::vector<std::string>& lines() const { return shownLines_; }
  // How many of them have a picture: only those inside the box.
  int drawnLines() const { return lines_.get() ? lines_.get()->numChildren() : 0; }

 private:
  friend class TextInput;
  void began();
  void ended();
  void typed(const std::string& utf8);
  void editKey(EditKey key);
  void paste();
  // Replaces the selection (or inserts at the caret) with s and reports the change.
  void replaceSelection(const std::string& s);
  void emit(TextFieldEvent ev);
  void layout();
  size_t byteAt(int charIndex) const;
  int length() const;

  Options opt_;
  std::string text_;
  int caret_ = 0, selStart_ = 0, selEnd_ = 0;
  std::vector<Listener> listeners_;
  std::vector<std::string> shownLines_;
  Handle<Group> content_;
  Handle<Group> marks_, lines_, caretLayer_;  // selection behind the text, caret in front
};

}  // namespace engine
