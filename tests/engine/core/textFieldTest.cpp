/*
 * Drives text fields on a headless stage and checks their text, their events and the pixels they
 * draw. Input comes in three ways: typed text and edit keys through the shared textInput(), taps
 * through the headless screen, and raw SDL events through handleTextInputEvent. A field needs the
 * focus before typing reaches it, so tests focus or tap it first. Clipboard answers come on a
 * later frame, so the tests advance the engine before they look at a pasted or copied result.
 */
#include "engine/core/textField.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "engine/core/display.h"
#include "engine/core/textInput.h"
#include "engine/core/touch.h"
#include "engine/headless/headless.h"
#include "engine/sdl/platformServices.h"
#include "engine/services/clipboard.h"
#include "engineFixture.h"
#include "testOutput.h"

using namespace engine;

namespace {

class TextFieldTest : public EngineTest {
 protected:
  // Turns each event into one string, so a test can compare a whole history at once. Typing "Ab"
  // into an empty field gives "editing +Ab @0 -0 [Ab]": the new characters, where they went in,
  // how many were deleted, and the text afterwards. Other phases show just their name and the
  // text. The listener writes into the fixture, which outlives the fields made in a test body.
  std::shared_ptr<TextField> field(Headless& h, TextField::Options o) {
    auto f = TextField::create(h.stage(), o);
    f->addListener([this](const TextFieldEvent& e) {
      std::string s = e.phase;
      if (e.phase == "editing")
        s += " +" + e.newCharacters + " @" + std::to_string(e.startPosition) + " -" + std::to_string(e.numDeleted);
      s += " [" + e.text + "]";
      seen.push_back(s);
    });
    return f;
  }
  // Shared by all fields made with field(), so it also shows the order of events between two
  // fields. It starts empty because gtest builds a new fixture for each test.
  std::vector<std::string> seen;
};

TEST_F(TextFieldTest, TapTypeSubmitAndLeaveReportTheFourPhases) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  auto f = field(h, {.x = 207, .y = 300, .width = 300, .height = 40, .placeholder = "Paste code here"});
  EXPECT_FALSE(textInput().type("x")) << "nothing has the focus yet";
  h.tap(207, 300);
  ASSERT_TRUE(f->hasFocus());
  textInput().type("Ab");
  textInput().type("вЇґ");  // Cyrillic through the same text input
  // Positions and counts are in characters, not bytes: the text has five characters, so removing
  // the last one is reported as position 4 with one deleted.
  textInput().key(EditKey::Backspace);
  // Return submits a single-line field but leaves it focused; it is Escape that ends the editing.
  textInput().key(EditKey::Return);
  textInput().key(EditKey::Escape);
  EXPECT_FALSE(f->hasFocus());
  EXPECT_EQ(f->text(), "AbвЇ");
  EXPECT_EQ(seen, (std::vector<std::string>{"began []", "editing +Ab @0 -0 [Ab]", "editing +вЇґ @2 -0 [AbвЇґ]",
                                            "editing + @4 -1 [AbвЇ]", "submitted [AbвЇ]", "ended [AbвЇ]"}));
  f->setText("set by code");
  EXPECT_EQ(seen.size(), 6u) << "text set by the program reports nothing";
}

TEST_F(TextFieldTest, SelectAllThenTypingReplacesEverything) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  auto f = field(h, {.x = 207, .y = 300, .text = "old code"});
  f->focus();
  textInput().key(EditKey::SelectAll);
  EXPECT_EQ(f->selectedText(), "old code");
  // Replacing a selection is one edit with one event: eight characters deleted at position 0 and
  // "N" put in their place.
  textInput().type("N");
  EXPECT_EQ(f->text(), "N");
  EXPECT_FALSE(f->hasSelection());
  EXPECT_EQ(seen.back(), "editing +N @0 -8 [N]");
}

TEST_F(TextFieldTest, PasteArrivesLaterAndIsDroppedWhenTheFieldIsGone) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  clipboard().setText("  line one\nline two ");
  auto single = field(h, {.x = 207, .y = 200});
  single->focus();
  textInput().key(EditKey::Paste);
  EXPECT_EQ(single->text(), "") << "the clipboard answers on a later frame";
  h.advance(20);
  // The line break is dropped without a space in its place, which joins "one" and "line". The
  // spaces at both ends stay.
  EXPECT_EQ(single->text(), "  line oneline two ") << "a single-line field takes no line breaks";

  auto multi = field(h, {.x = 207, .y = 500, .height = 120, .multiline = true});
  multi->focus();
  textInput().key(EditKey::Paste);
  multi->removeSelf();  // closed before the answer
  // Counted after the removal, so an event caused by the removal itself would not disturb the
  // check. The local pointer still holds the field, so this tests a field taken off the stage, not
  // a destroyed one.
  size_t before = seen.size();
  h.advance(20);
  EXPECT_EQ(seen.size(), before);
  EXPECT_EQ(textInput().focused(), nullptr);
}

TEST_F(TextFieldTest, ReadOnlyFieldSelectsAndCopiesButNeverChanges) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  auto f = field(h, {.x = 207, .y = 300, .editable = false, .text = "EXPORT-CODE"});
  f->focus();
  for (const char* t : {"zz", "\n"}) textInput().type(t);
  textInput().key(EditKey::Backspace);
  textInput().key(EditKey::Paste);
  textInput().key(EditKey::SelectAll);
  // On a read-only field Cut acts as Copy: the text stays and the clipboard receives it.
  textInput().key(EditKey::Cut);
  h.advance(20);
  EXPECT_EQ(f->text(), "EXPORT-CODE");
  std::optional<std::string> copied;
  clipboard().getText([&](std::optional<std::string> t) { copied = t; });
  h.advance(20);
  EXPECT_EQ(copied, std::optional<std::string>("EXPORT-CODE"));
  // The refused typing, Backspace, Paste and Cut leave no editing event behind.
  EXPECT_EQ(seen, (std::vector<std::string>{"began [EXPORT-CODE]"}));
}

TEST_F(TextFieldTest, FocusMovesBetweenFieldsAndMultilineReturnRules) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  auto a = field(h, {.x = 207, .y = 200});
  auto b = field(h, {.x = 207, .y = 500, .width = 200, .height = 200, .multiline = true, .returnKey = "default"});
  a->focus();
  // Focusing b first ends a, so "ended" comes before the second "began". The strings do not name
  // the field; only their order tells the two apart.
  b->focus();
  EXPECT_FALSE(a->hasFocus());
  textInput().type("one");
  // In this multiline field Return puts in a line break and does not submit.
  textInput().key(EditKey::Return);
  textInput().type("two");
  EXPECT_EQ(b->text(), "one\ntwo");
  EXPECT_EQ(seen[0], "began []");
  EXPECT_EQ(seen[1], "ended []");
  EXPECT_EQ(seen[2], "began []");
  // A long word-filled text wraps inside the box.
  b->setText("many words that will never fit on one line of a box this narrow");
  EXPECT_GT(b->lines().size(), 2u);
  for (const auto& l : b->lines()) EXPECT_LE(ttfTextWidth(l, kTtfBold, 16), 200.f);
}

TEST_F(TextFieldTest, WindowEventsReachTheFocusedField) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  auto f = field(h, {.x = 207, .y = 300, .text = "abc"});
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event holds a fixed-size character array, not a pointer, so the text is copied in. Two
  // bytes and the terminator fit easily.
  std::strcpy(e.text.text, "Щ");
  EXPECT_FALSE(handleTextInputEvent(e)) << "no focus: the window keeps the event";
  f->focus();
  EXPECT_TRUE(handleTextInputEvent(e));
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_a;
  k.key.keysym.mod = KMOD_LCTRL;
  EXPECT_TRUE(handleTextInputEvent(k));
  // Focus puts the caret at the end, so the typed letter follows "abc" before Ctrl+A selects all
  // four characters.
  EXPECT_EQ(f->selectedText(), "abcЩ");
  k.key.keysym.mod = KMOD_NONE;
  EXPECT_FALSE(handleTextInputEvent(k)) << "a plain letter comes as text input, not as a key";
  k.key.keysym.sym = SDLK_ESCAPE;
  EXPECT_TRUE(handleTextInputEvent(k)) << "Escape ends editing instead of being the back key";
  EXPECT_FALSE(f->hasFocus());
  // The same event is reused with Escape still as its key. The handler swallows exactly one
  // release after the press that ended editing, so the game does not take it for its back key.
  k.type = SDL_KEYUP;
  EXPECT_TRUE(handleTextInputEvent(k)) << "and its release is not a back key either";
  EXPECT_FALSE(handleTextInputEvent(k)) << "the next release is the game's again";
  f->focus();
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.button = SDL_BUTTON_LEFT;
  m.button.x = 207;
  m.button.y = 305;
  // The mouse press may move the focus, but the handler returns false both inside and outside the
  // field, so the press also goes on as a touch.
  EXPECT_FALSE(handleTextInputEvent(m)) << "a press is always also a touch";
  EXPECT_TRUE(f->hasFocus()) << "pressed inside the field";
  m.button.y = 700;
  EXPECT_FALSE(handleTextInputEvent(m));
  EXPECT_FALSE(f->hasFocus()) << "pressed outside";
}

TEST_F(TextFieldTest, Screenshot) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  auto bg = newRect(h.stage(), 207, 448, 414, 896);
  bg->setFillColor(0.15f, 0.15f, 0.2f);
  field(h, {.x = 207, .y = 200, .width = 320, .height = 40, .placeholder = "Paste code here"});
  // This text has no spaces to break at, yet it must still wrap in the box, as the line count at
  // the end checks.
  auto code = field(h, {.x = 207, .y = 320, .width = 320, .height = 120, .multiline = true, .editable = false,
                        .text = "eyJjcl9nb2xkIjo0MjAwMCwiY3JfZ2VtcyI6MTIsInBzX3N0X3JlYmlydGhzIjozfQ==",
                        .font = kTtfBoldItalic});
  auto typed = field(h, {.x = 207, .y = 450, .width = 320, .height = 40, .textColor = {0.1f, 0.6f, 0.2f, 1}});
  typed->focus();
  textInput().type("Код: їжак ґанок");
  ASSERT_TRUE(h.screenshot(testOutput::shot("text-fields.png")));
  // Past the edges: the single line scrolls to its caret, the box scrolls to its last line.
  typed->setText("");
  textInput().type("a single line far too long for its box, typed to the end");
  auto tall = field(h, {.x = 207, .y = 620, .width = 320, .height = 80, .multiline = true,
                        .text = "one\ntwo\nthree\nfour\nfive"});
  tall->focus();
  ASSERT_TRUE(h.screenshot(testOutput::shot("text-fields-overflow.png")));
  // The caret is a named object on the stage, so it can be looked up while a field is being
  // edited.
  EXPECT_NE(h.find("textFieldCaret"), nullptr);
  EXPECT_GT(code->lines().size(), 1u);
}

}  // namespace

namespace {
// Counts pixels in the box that are clearly of the colour's hue.
int pixelsLike(const Frame& f, Rect box, bool red) {
  int n = 0;
  for (int y = int(box.yMin); y < int(box.yMax); ++y)
    for (int x = int(box.xMin); x < int(box.xMax); ++x) {
      Color c = f.at(x, y);
      // The red test fits text of about (0.9, 0.1, 0.1). The other one takes a middle red with a
      // nearly equal blue: a grey of 0.6 counts, while black, white and the red text fall outside
      // its range. Green is not looked at there.
      if (red ? (c.r > 0.6f && c.g < 0.3f) : (c.r > 0.4f && c.r < 0.8f && std::abs(c.r - c.b) < 0.1f)) ++n;
    }
  return n;
}
}  // namespace

TEST_F(TextFieldTest, PlaceholderGivesWayToTextInItsColourAndComesBack) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  auto f = field(h, {.x = 207, .y = 300, .width = 300, .height = 44, .placeholder = "Paste code here",
                     .textColor = {0.9f, 0.1f, 0.1f, 1}});
  // The field covers x 57 to 357 and y 278 to 322. This box lies a few pixels inside, so the
  // field's edges are not counted.
  const Rect box{60, 282, 350, 318};
  Frame empty = h.render();
  EXPECT_GT(pixelsLike(empty, box, false), 50) << "grey placeholder";
  EXPECT_EQ(pixelsLike(empty, box, true), 0);
  f->focus();
  textInput().type("MMMM");
  Frame typed = h.render();
  EXPECT_GT(pixelsLike(typed, box, true), 50) << "the text in its own colour";
  for (int i = 0; i < 4; ++i) textInput().key(EditKey::Backspace);
  // With the text deleted and the focus gone, the field is back in the state of the first frame,
  // so the same two checks apply again.
  f->blur();
  Frame again = h.render();
  EXPECT_EQ(pixelsLike(again, box, true), 0);
  EXPECT_GT(pixelsLike(again, box, false), 50);
}

TEST_F(TextFieldTest, BrokenUtf8AndControlCharactersNeverEnter) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  auto f = field(h, {.x = 207, .y = 300});
  f->focus();
  // The literal is split because "\xffb" would be read as one longer hex escape. The nine written
  // bytes plus the terminating zero make up the length of 10, so a zero byte is part of the input
  // too.
  textInput().type(std::string("a\x80\xff" "b\x01\x1b\tc\xd0", 10));
  // Each broken byte becomes the replacement character U+FFFD, the tab becomes a space, and the
  // other control characters vanish. That leaves seven characters in thirteen bytes, and the
  // cursor counts the characters.
  EXPECT_EQ(f->text(), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b c\xEF\xBF\xBD");
  EXPECT_EQ(f->cursor(), 7);
  // One Backspace removes a whole character, however many bytes it takes, so seven empty the
  // field.
  for (int i = 0; i < 7; ++i) textInput().key(EditKey::Backspace);
  EXPECT_EQ(f->text(), "");
}

TEST_F(TextFieldTest, APressOutsideEndsEditingAndStillReachesWhatWasPressed) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  auto f = field(h, {.x = 207, .y = 300, .width = 300, .height = 40});
  // The field and the button write into one list, so their relative order can be checked.
  std::vector<std::string> order;
  f->addListener([&](const TextFieldEvent& e) { order.push_back("field " + e.phase); });
  auto button = newRect(h.stage(), 207, 600, 200, 60);
  button->addTouchListener([&](TouchEvent& e) {
    if (e.phase == TouchPhase::Ended) order.push_back("button");
    return true;
  });
  h.tap(207, 300);
  textInput().type("code");
  h.tap(250, 305);  // inside: keeps editing
  EXPECT_TRUE(f->hasFocus());
  h.tap(207, 600);
  EXPECT_FALSE(f->hasFocus());
  EXPECT_EQ(order, (std::vector<std::string>{"field began", "field editing", "field ended", "button"}))
      << "the field ends before the button acts, so a check on \"ended\" is done in time";
}

TEST_F(TextFieldTest, LengthLimitCutsWhatDoesNotFit) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  auto f = field(h, {.x = 207, .y = 300, .text = "abcdefgh", .maxLength = 6});
  // The limit also applies to the text given at creation, not just to typing.
  EXPECT_EQ(f->text(), "abcdef");
  f->focus();
  textInput().type("x");
  EXPECT_EQ(f->text(), "abcdef");
  EXPECT_EQ(seen.size(), 1u) << "nothing went in: no editing event";
  textInput().key(EditKey::Backspace);
  textInput().key(EditKey::Backspace);
  // Two Backspaces leave "abcd", which makes room for two of the four letters. The limit counts
  // characters, as each of these letters takes two bytes. The event reports just the part that
  // went in.
  textInput().type("ЇЖЖЖ");
  EXPECT_EQ(f->text(), "abcdЇЖ");
  EXPECT_EQ(seen.back(), "editing +ЇЖ @4 -0 [abcdЇЖ]");
}

TEST_F(TextFieldTest, AVeryLongSingleLineDrawsOnlyAroundTheCaret) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  std::string big;
  // Builds 6000 characters, far more than fit into a box 300 wide.
  for (int i = 0; i < 3000; ++i) big += "w" + std::to_string(i % 10);
  auto f = field(h, {.x = 207, .y = 300, .width = 300, .height = 40, .text = big});
  // For a single-line field, lines() gives the stretch around the view and not the whole text,
  // hence the bound of 400.
  ASSERT_EQ(f->lines().size(), 1u);
  EXPECT_EQ(f->lines()[0].substr(0, 6), "w0w1w2") << "not editing: from the start";
  EXPECT_LE(f->lines()[0].size(), 400u);
  f->focus();  // the caret goes to the end
  textInput().type("END");
  const std::string& line = f->lines()[0];
  EXPECT_LE(line.size(), 400u);
  EXPECT_EQ(line.substr(line.size() - 3), "END");
  DisplayObject* caret = h.find("textFieldCaret");
  ASSERT_NE(caret, nullptr);
  Rect box = f->contentBounds();
  EXPECT_TRUE(box.contains(caret->contentBounds().xMax, 300)) << "the caret stays in view";
  // The field's centre is at 207, so the caret must stand in its right half.
  EXPECT_GT(caret->contentBounds().xMin, 207) << "at the end of the visible text";
}

TEST_F(TextFieldTest, ALongMultilineTextDrawsOnlyTheLinesInTheBox) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  std::string text;
  for (int i = 0; i < 200; ++i) text += "line" + std::to_string(i) + "\n";
  text += "last";
  auto f = field(h, {.x = 207, .y = 300, .width = 300, .height = 100, .multiline = true, .text = text});
  // Two hundred line breaks make 201 lines. In a multiline field lines() holds them all, while
  // drawnLines() counts those given to the screen.
  EXPECT_EQ(f->lines().size(), 201u);
  auto drawnLines = [&] { return f->drawnLines(); };
  EXPECT_LE(drawnLines(), 5);
  EXPECT_GE(drawnLines(), 3);
  f->focus();  // scrolled to the caret at the end
  EXPECT_LE(drawnLines(), 5);
  Frame frame = h.render();
  int dark = 0;
  // The area lies inside the field, which covers x 57 to 357 and y 250 to 350, so a dark border
  // would not be counted as text.
  for (int y = 255; y < 345; ++y)
    for (int x = 60; x < 350; ++x) dark += frame.at(x, y).r < 0.3f;
  EXPECT_GT(dark, 100) << "the text at the caret is drawn";
}
