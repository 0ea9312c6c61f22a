#pragma once
#include <memory>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "libs/look.h"

class uiBaseButton;
class uiBaseWindowBg;
class uiBaseWindowTitle;

// Pieces the four reward windows share: turning glow, framed background with its
// title ribbon, the bottom buttons, and the way back to the scene.
namespace rewardParts {

// The golden glow behind a window, turned a little on every frame until it is gone.
std::shared_ptr<engine::DisplayObject> addGlow(engine::Group* win, float size);

struct Frame {
  float winW = 0, winH = 0;  // drawn size, frame included
  float top = 0, bottom = 0;
  float ribbonH = 0;
  engine::Handle<uiBaseWindowBg> bg;
  engine::Handle<uiBaseWindowTitle> ribbon;
  engine::Handle<engine::BitmapText> title, info;
};

struct FrameOptions {
  float w = 100, h = 100;  // the asked background box
  std::string title;       // shown as given
  float titleSize = 20;
  std::string info;  // empty: no info line
  float infoSize = 10;
  float infoWrap = 0.9f;  // of the window width
};
Frame addFrame(engine::Group* win, const FrameOptions& o);

// A bottom button: its label moved up 2 points to sit in the face.
std::shared_ptr<uiBaseButton> addButton(engine::Group* win, float x, float y, float w, float h, const Color& color,
                                        const std::string& label, const std::string& name);

// Fits a text on a reward tile ("ui_weapon_back_no_active" of w x h centred on x, y):
// between its corner gems and inside its frame, in the rows from top to bottom (the
// window's coordinates), at most maxSize; it keeps its place where it fits.
void fitOnTile(engine::BitmapText* t, float x, float y, float w, float h, float top, float bottom, float maxSize);

// Wraps a centred text narrower, still centred, when its letters would run under a
// picture at the window's side (a badge on the frame's edge): its lines then end short
// of the picture on both sides.
void wrapClearOf(engine::BitmapText* t, const engine::DisplayObject& picture);

// Refreshes the currency counters of the scene above obj, when there is one.
void updateSceneRes(engine::DisplayObject* obj);

// An image of the resource folder's img/ at the given size.
std::shared_ptr<engine::DisplayObject> image(engine::Group* parent, const std::string& name, float w, float h,
                                             float x = 0, float y = 0);

}  // namespace rewardParts
