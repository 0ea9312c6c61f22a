#pragma once
#include <array>
#include <memory>

#include "engine/core/bitmapText.h"
#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "src/ui/uiWindowBase.h"

class uiBaseButton;

// One class on the choice screen: its frame and icon.
class uiClassTile : public engine::Group {
 public:
  int class_id = 0;
  engine::Handle<engine::DisplayObject> frame, icon;
};

// The full-screen choice of the class for the current world. It cannot be closed:
// it stays until a class is confirmed with the select button.
class uiScreenClassSelect : public uiWindowBase {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required: the game scene's own group
    float x = 0, y = 0;               // the centre of the screen
  };
  static std::shared_ptr<uiScreenClassSelect> create(const Options& o);

  int currentClass = 1;
  engine::Handle<uiClassTile> icon_1, icon_2, icon_3;
  engine::Handle<engine::DisplayObject> bg, highlight;
  engine::Handle<engine::BitmapText> title, subtitle, className, classInfo;
  engine::Handle<uiBaseButton> buttonSelect;

  uiClassTile* tile(int classId) const;
  // What a released touch on a tile and on the select button do.
  void choose(int classId);
  void confirm();

 private:
  void build();
  void showTexts();
  float midY_ = 0, sideY_ = 0, sideX_ = 0;
  bool used_ = false;
};
