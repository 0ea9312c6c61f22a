#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"
#include "engine/core/touch.h"
#include "libs/look.h"

// Display helpers of the utility library: bitmap texts, fitting and recolouring them,
// greying out groups, lifting an object into another group and back.

struct BitmapTextParams {
  engine::Group* parent = nullptr;  // required
  std::string text = "none";
  float x = 0;
  float y = 0;     // required
  float size = 0;  // required: the font size
  std::string font = std::string(FONT[1]);
  std::string align = "center";
  std::optional<float> width{};  // wraps at this width when given
};

// Makes a bitmap text in the parent. It sits at y - size * 0.25, which puts the
// font's letters where the layouts of the game expect them. A left-aligned text
// starts at x, a right-aligned one ends there.
std::shared_ptr<engine::BitmapText> newBitmapText(const BitmapTextParams& p);

// A bitmap text takes the colour, also for later layouts; so does every child of a group.
void recolorBitmapText(engine::DisplayObject* glyphs, const Color& color);

// Shrinks the font size so the text fits the width, and caps it at maxSize; never grows.
void scaleTextToWidth(engine::BitmapText* text, float width, std::optional<float> maxSize = std::nullopt);

// Grayscale on every direct child with a fill; nested groups and texts are left as they are.
void makeGroupGrayscale(engine::Group* group);
void revertGroupToColor(engine::Group* group);

// What transferObjectToGroup remembers about where an object came from.
struct TransferRecord {
  engine::Handle<engine::Group> oldGroup;
  int oldIndex = 0;  // 1-based place among the old group's children, 0 for none
  std::optional<engine::Point> oldPos;
};

// Moves obj into target (at index, 1-based, else on top). The first move keeps the
// object where it is on screen and remembers its old local position; a later move
// restores that position instead.
void transferObjectToGroup(const std::shared_ptr<engine::DisplayObject>& obj, engine::Group* target,
                           std::optional<int> index = std::nullopt);
// The record of the last transfer, or nullptr when the object was never moved.
const TransferRecord* transferRecord(const engine::DisplayObject* obj);

// 1-based index of an object among its parent's children, 0 when it has none.
int getChildIndex(const engine::DisplayObject* obj);

// Touch listener of dim layers and blockers: consumes every touch.
bool rTrue(engine::TouchEvent&);
