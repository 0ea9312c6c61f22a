#include "engine/core/textField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "engine/services/clipboard.h"
#include "engine/services/utf8.h"

namespace engine {
namespace {
constexpr float kPadX = 8, kPadY = 6;
// Characters of a single line drawn around the caret: wider than any field can show.
constexpr int kLineWindow = 400;

// Byte offset of the character at index n (the end when there are fewer).
size_t byteOf(const std::string& s, int n) {
  // Continuation bytes, 10xxxxxx, are skipped without advancing k. In a string of one ASCII letter
  // and one two-byte letter, index 1 gives byte 1 and index 2 gives 3, the end.
  int k = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && k++ == n) return i;
  return s.size();
}

// Counts code points, so a letter followed by a combining accent is two characters for the caret
// and for maxLength.
int countChars(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Control characters never enter a field; a single-line one also drops line breaks.
// Broken UTF-8 (a paste from anywhere) becomes U+FFFD, so caret positions stay whole.
std::string clean(const std::string& s, bool multiline) {
  std::string out;
  for (uint32_t c : decodeUtf8(s)) {
    // A pasted CR LF leaves just the line feed in a multi-line field, as the carriage return falls
    // under the control characters below. The range 0x80 to 0x9f holds control characters too,
    // while 0xa0, the no-break space, is kept.
    if (c == '\n' && multiline) out += '\n';
    else if (c == '\t') out += ' ';
    else if (c >= 0x20 && c != 0x7f && !(c >= 0x80 && c < 0xa0)) out += encodeUtf8(c);
  }
  return out;
}
}  // namespace

std::shared_ptr<TextField> TextField::create(Group* parent, const Options& options) {
  auto f = std::make_shared<TextField>();
  f->opt_ = options;
  f->x = options.x;
  f->y = options.y;
  f->text_ = clean(options.text, options.multiline);
  // Cuts at a character boundary; for a text within the limit byteOf() gives its full size and
  // nothing changes.
  f->text_.resize(byteOf(f->text_, options.maxLength));
  f->caret_ = f->selStart_ = f->selEnd_ = f->length();
  if (parent) parent->insert(f);
  auto bg = newRect(f.get(), 0, 0, options.width, options.height);
  bg->name = "textFieldBackground";
  // Without a visible background the rectangle is still needed, as the listener for taps sits on
  // it.
  bg->setFillColor(options.background.r, options.background.g, options.background.b,
                   options.hasBackground ? options.background.a : 0.01f);
  if (options.hasBackground) {
    bg->strokeWidth = 1;
    bg->setStrokeColor(0.7f, 0.7f, 0.72f, 1);
  }
  auto content = newGroup(f.get());
  // The box is centred on the origin, so the clip runs from minus half to plus half the size,
  // drawn in by 2 points to spare the border.
  content->setClip({-options.width / 2 + 2, -options.height / 2 + 2, options.width / 2 - 2, options.height / 2 - 2});
  f->content_ = content;
  f->marks_ = newGroup(content.get());
  f->lines_ = newGroup(content.get());
  f->caretLayer_ = newGroup(content.get());
  // The listener hangs on a child of the field; a shared pointer here would form a cycle and keep
  // both alive.
  std::weak_ptr<DisplayObject> self = f;
  bg->addTouchListener([self](TouchEvent& e) {
    auto s = self.lock();
    if (!s || s->isGone()) return false;
    auto* field = static_cast<TextField*>(s.get());
    if (e.phase == TouchPhase::Ended && !field->hasFocus()) field->focus();
    return true;
  });
  f->layout();
  return f;
}

int TextField::length() const { return countChars(text_); }

size_t TextField::byteAt(int charIndex) const {
  int n = 0;
  for (size_t i = 0; i < text_.size(); ++i) {
    if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
      if (n == charIndex) return i;
      ++n;
    }
  }
  return text_.size();
}

void TextField::setText(const std::string& t) {
  text_ = clean(t, opt_.multiline);
  text_.resize(byteOf(text_, opt_.maxLength));
  // Old indices may lie beyond the end of the new text, so caret and selection are all set anew.
  caret_ = selStart_ = selEnd_ = length();
  layout();
}

void TextField::setTextColor(Color c) {
  opt_.textColor = c;
  layout();
}

void TextField::setFont(const std::string& font, float size) {
  opt_.font = font;
  opt_.fontSize = size;
  layout();
}

void TextField::blur() {
  // Without this test, a blur on one field would take the focus away from another.
  if (hasFocus()) textInput().setFocus(nullptr);
}

void TextField::selectAll() {
  // In an empty text both ends are 0, which counts as no selection.
  selStart_ = 0;
  selEnd_ = caret_ = length();
  layout();
}

std::string TextField::selectedText() const {
  if (!hasSelection()) return {};
  size_t a = byteAt(std::min(selStart_, selEnd_)), b = byteAt(std::max(selStart_, selEnd_));
  return text_.substr(a, b - a);
}

void TextField::emit(TextFieldEvent ev) {
  ev.target = this;
  // An event that brings no text gets the current one. After an edit that empties the field this
  // changes nothing, as text_ is empty as well.
  if (ev.text.empty()) ev.text = text_;
  auto keep = shared_from_this();  // a listener may remove the field
  // Iterating over a copy lets a listener add another one without invalidating the loop.
  auto list = listeners_;
  for (auto& fn : list) {
    if (isGone()) break;
    fn(ev);
  }
}

void TextField::began() {
  caret_ = selStart_ = selEnd_ = length();
  layout();
  emit({.phase = "began"});
}

void TextField::ended() {
  selStart_ = selEnd_ = caret_;
  layout();
  // layout() copes with a field that has been removed, but listeners are told of the end only
  // while it is still there.
  if (!isGone()) emit({.phase = "ended"});
}

void TextField::replaceSelection(const std::string& s) {
  int a = std::min(selStart_, selEnd_), b = std::max(selStart_, selEnd_);
  // With nothing selected the range shrinks to the caret, so inserting and replacing share the
  // code below.
  if (a == b) a = b = caret_;
  if (s.empty() && a == b) return;
  // A field holds at most maxLength characters; what does not fit of an insert is dropped.
  std::string ins = s;
  // The selected characters make room, as they are about to go. With maxLength 10 and 9
  // characters, an insert at the caret has room for 1, so "abc" becomes "a"; with all 9 selected
  // there is room for 10.
  int room = std::max(0, opt_.maxLength - (length() - (b - a)));
  if (countChars(ins) > room) ins = ins.substr(0, byteOf(ins, room));
  // A full field with nothing selected stays as it is and reports no event.
  if (ins.empty() && a == b) return;
  std::string old = text_;
  // Both offsets must be found while text_ still holds the old text.
  size_t ba = byteAt(a), bb = byteAt(b);
  text_ = text_.substr(0, ba) + ins + text_.substr(bb);
  caret_ = selStart_ = selEnd_ = a + countChars(ins);
  layout();
  // Sent last, when text, caret and drawing agree, because a listener may read the field, change
  // it or remove it.
  emit({.phase = "editing", .text = text_, .oldText = old, .newCharacters = ins, .startPosition = a,
        .numDeleted = b - a});
}

void TextField::typed(const std::string& utf8) {
  if (!opt_.editable) return;
  std::string s = clean(utf8, opt_.multiline);
  // Input made up of nothing but dropped characters must stop here: replaceSelection() with an
  // empty string would delete the selection.
  if (!s.empty()) replaceSelection(s);
}

void TextField::paste() {
  if (!opt_.editable) return;
  Handle<DisplayObject> self(shared_from_this());
  clipboard().getText([self] { return self.get() != nullptr; },
                      [self](std::optional<std::string> t) {
                        // The answer can arrive after the field has gone, so the handle is asked
                        // again here before use.
                        auto* f = static_cast<TextField*>(self.get());
                        if (!f || !t) return;
                        std::string s = clean(*t, f->isMultiline());
                        if (!s.empty()) f->replaceSelection(s);
                      });
}

void TextField::editKey(EditKey k) {
  const int n = length();
  switch (k) {
    case EditKey::Backspace:
    case EditKey::Delete:
      if (!opt_.editable) return;
      // With no selection, the neighbouring character is selected and then removed like any other
      // selection. Backspace with the caret at 3 selects 2 to 3 and leaves the caret at 2. At
      // either end of the text there is nothing to take and no event is sent.
      if (!hasSelection()) {
        if (k == EditKey::Backspace && caret_ > 0) selStart_ = caret_ - 1, selEnd_ = caret_;
        else if (k == EditKey::Delete && caret_ < n) selStart_ = caret_, selEnd_ = caret_ + 1;
        else return;
      }
      replaceSelection("");
      return;
    case EditKey::Left:
    case EditKey::Right:
    case EditKey::Home:
    case EditKey::End:
      // Left and Right on a selection go to its near end without a further step: with all of 8
      // characters selected they give 0 and 8. The tests below rely on the old selection, so it is
      // collapsed only after them.
      if (hasSelection()) caret_ = k == EditKey::Left || k == EditKey::Home ? std::min(selStart_, selEnd_)
                                                                            : std::max(selStart_, selEnd_);
      if (k == EditKey::Left && !hasSelection()) caret_ = std::max(0, caret_ - 1);
      if (k == EditKey::Right && !hasSelection()) caret_ = std::min(n, caret_ + 1);
      if (k == EditKey::Home) caret_ = 0;
      if (k == EditKey::End) caret_ = n;
      selStart_ = selEnd_ = caret_;
      layout();
      return;
    case EditKey::Return:
      // A field that is not editable can still take this branch, but typed() then ignores the line
      // break.
      if (opt_.multiline && opt_.returnKey == "default") typed("\n");
      else emit({.phase = "submitted"});
      return;
    case EditKey::SelectAll:
      selectAll();
      return;
    case EditKey::Copy:
      // Copying needs no editable field, so text can be taken from a read-only one.
      if (hasSelection()) clipboard().setText(selectedText());
      return;
    case EditKey::Cut:
      if (!hasSelection()) return;
      // The copy comes before the removal, which clears the selection; in a read-only field the
      // copy is all that happens.
      clipboard().setText(selectedText());
      if (opt_.editable) replaceSelection("");
      return;
    case EditKey::Paste:
      paste();
      return;
    case EditKey::Escape:
      blur();
      return;
  }
}

void TextField::layout() {
  Group* marks = marks_.get();
  Group* lines = lines_.get();
  Group* caretLayer = caretLayer_.get();
  // The layers are reached through handles that can be null, so a call on a removed field, as from
  // ended(), stops here.
  if (!marks || !lines || !caretLayer) return;
  while (marks->numChildren() > 0) marks->remove(1);
  while (caretLayer->numChildren() > 0) caretLayer->remove(1);
  const float innerW = opt_.width - 2 * kPadX;
  const float lh = ttfLineHeight(opt_.font, opt_.fontSize);
  const bool showPlaceholder = text_.empty();
  const bool editing = hasFocus();
  std::string before;  // the text before the caret, on its line
  if (opt_.multiline) {
    shownLines_ = wrapTtfText(text_, opt_.font, opt_.fontSize, innerW);
    before = text_.substr(0, byteAt(caret_));
  } else {
    // A single line shows only what lies around the caret, so a long paste never makes a
    // texture wider than the screen can use.
    const int n = length();
    // The window starts 200 characters before the caret, and near the end it is moved back to stay
    // full. With 1000 characters and the caret at 900 it is first 700 to 1000, then 600 to 1000.
    int from = editing ? std::max(0, caret_ - kLineWindow / 2) : 0;
    int to = std::min(n, from + kLineWindow);
    from = std::max(0, std::min(from, to - kLineWindow));
    shownLines_ = {text_.substr(byteAt(from), byteAt(to) - byteAt(from))};
    before = text_.substr(byteAt(from), byteAt(std::max(from, caret_)) - byteAt(from));
  }
  // While the placeholder shows, lines() is empty, as it reports the text and not the hint.
  if (showPlaceholder) shownLines_.clear();

  // Where the caret sits: the last line of the text before it, wrapped the same way.
  std::vector<std::string> pre;
  if (!opt_.multiline) pre = {before};
  else if (caret_ == length() && !showPlaceholder) pre = shownLines_;  // typing at the end: the same wrap
  else pre = wrapTtfText(before, opt_.font, opt_.fontSize, innerW);
  // Wrapping the text before the caret gives its line as the index of the last piece, and its x as
  // that piece's width. No pieces means the start of the first line.
  int caretLine = std::max(0, int(pre.size()) - 1);
  float caretX = pre.empty() ? 0 : ttfTextWidth(pre.back(), opt_.font, opt_.fontSize);

  const float left = -opt_.width / 2 + kPadX;
  float top = opt_.multiline ? -opt_.height / 2 + kPadY : -lh / 2;
  // Only while editing does the text scroll to the caret; otherwise it shows from its start.
  float shiftX = 0;
  // In a box 200 wide innerW is 184. A caret at 250 shifts the text by 68, so the 2 point caret is
  // centred on -92 - 68 + 250 + 1 = 91 and ends at 92, right at the padding.
  if (!opt_.multiline && editing) shiftX = std::max(0.f, caretX - innerW + 2);
  if (opt_.multiline && editing) {
    float caretBottom = top + (caretLine + 1) * lh;
    float limit = opt_.height / 2 - kPadY;
    // With height 100 and lines of 20, a caret on line index 5 has its bottom at -44 + 120 = 76.
    // The limit is 44, so the text moves up by 32 and the caret's line ends at the padding.
    if (caretBottom > limit) top -= caretBottom - limit;
  }

  const std::vector<std::string> drawn =
      showPlaceholder ? (opt_.multiline ? wrapTtfText(opt_.placeholder, opt_.font, opt_.fontSize, innerW)
                                        : std::vector<std::string>{opt_.placeholder})
                      : shownLines_;
  // Only the lines inside the box are drawn: a long text costs its wrapping, not a
  // texture for every line.
  size_t first = 0, last = drawn.size();
  if (lh > 0) {
    const float boxTop = -opt_.height / 2, boxBottom = opt_.height / 2;
    // Continuing those numbers, top is -76, so the first line is floor(26 / 20) = 1 and the end is
    // ceil(126 / 20) = 7, or fewer if the text is shorter. Using first as the lower bound for last
    // keeps the count from going negative.
    first = size_t(std::clamp(std::floor((boxTop - top) / lh), 0.f, float(drawn.size())));
    last = size_t(std::clamp(std::ceil((boxBottom - top) / lh), float(first), float(drawn.size())));
  }
  // Of the methods here only selectAll() leaves a selection standing when layout() runs, so each
  // visible line is marked over its whole width. The minimum of 4 points keeps empty lines visible
  // in the selection.
  if (hasSelection()) {
    for (size_t i = first; i < last; ++i) {
      float w = std::max(4.f, ttfTextWidth(drawn[i], opt_.font, opt_.fontSize));
      auto sel = newRect(marks, left - shiftX + w / 2, top + lh * (i + 0.5f), w, lh);
      sel->setFillColor(0.55f, 0.72f, 1.0f, 0.55f);
    }
  }
  // Lines whose text and style stay the same keep their rendering: typing redraws one line.
  const Color colour = showPlaceholder ? opt_.placeholderColor : opt_.textColor;
  for (size_t i = first; i < last; ++i) {
    // Line objects belong to places in the box, counted from 1, not to lines of the text: after
    // scrolling, the object in the first place gets the text of line first. Surplus objects are
    // removed after the loop.
    auto* line = static_cast<TtfLine*>(lines->child(int(i - first) + 1));
    if (!line) {
      auto made = TtfLine::create(lines, drawn[i], 0, 0, opt_.font, opt_.fontSize, colour);
      made->anchorX = 0;
      made->anchorY = 0;
      line = made.get();
    }
    line->setStyle(opt_.font, opt_.fontSize, colour);
    line->setText(drawn[i]);
    line->x = left - shiftX;
    line->y = top + lh * i;
  }
  while (lines->numChildren() > int(last - first)) lines->remove(lines->numChildren());
  // The caret uses the same shift and top as the lines, so it stays with its character when the
  // text scrolls.
  if (hasFocus() && opt_.editable && !hasSelection()) {
    auto c = newRect(caretLayer, left - shiftX + caretX + 1, top + lh * (caretLine + 0.5f), 2, lh * 0.8f);
    c->setFillColor(opt_.textColor.r, opt_.textColor.g, opt_.textColor.b, 1);
    c->name = "textFieldCaret";
  }
}

}  // namespace engine
