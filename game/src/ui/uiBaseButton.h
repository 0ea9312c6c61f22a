#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"
#include "engine/core/touch.h"
#include "libs/look.h"
#include "src/ui/nineSlice.h"

// Tinted push button. The box w x h is the centre piece; the frame lies outside it,
// so the button is 1.1002 w by 1.298 h. Labels are shrunk to fit inside the button. Every "ended" touch pops the button (also a
// disabled one) and, when enabled, plays its sound; that alone never consumes the touch.
// What the button does is given with onTap.
class uiBaseButton : public engine::Group, public NineSliceFrame {
 public:
  static constexpr Color kDefaultColor{1, 0.737, 0.125};

  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0, scale = 1;
    float w = 100, h = 40;
    Color color = kDefaultColor;
    std::string label = "LABEL";
    std::optional<std::string> icon{};   // image name without ".png"
    std::optional<std::string> title{};  // only together with an icon
    std::string sound = "sBaseButton";   // a sound-bank handle name; empty for silence
  };
  static std::shared_ptr<uiBaseButton> create(const Options& o);

  bool enabled = true;
  std::string sound;
  Color buttonColor;
  engine::Handle<engine::Group> labelGroup;
  engine::Handle<engine::BitmapText> label;
  engine::Handle<engine::DisplayObject> icon;  // empty without the option
  engine::Handle<engine::BitmapText> title;    // empty without the option

  // Replaces the text at the size the button gives its label, shrunk when it would not
  // fit; re-centres icon and title on it.
  void setLabel(const std::string& text);
  // What a tap does: `fn(owner)` (a callable taking Owner&, or a method of Owner) runs
  // when a touch on the button ends while the button is enabled. The owner, usually the
  // window or panel the button acts for, is held weakly: once it is removed or freed,
  // nothing runs. The button then consumes every phase of its touches, so nothing under
  // it hears them.
  template <class Owner, class Fn>
  void onTap(Owner* owner, Fn fn) {
    addTapListener(engine::tapListener(owner, std::move(fn)));
  }
  void disable();
  void enable();
  // The part of the button a text may stand on, inside the ink rim and above the lip,
  // in the button's own points.
  engine::Rect face() const;
  // Keeps a text of labelGroup inside the face: it moves in where it stood out, and
  // shrinks from maxSize only when it is larger than the face.
  void keepInFace(engine::BitmapText* t, float maxSize) const;

  static constexpr int kPopMs = 100;
  static constexpr float kPopFrom = 0.9f;
  // Share of the button's width that a label without icon may fill.
  static constexpr float kLabelShare = 0.9f;

 private:
  void addTapListener(engine::TouchListener tap);
  void pop();
  void fitLabel();
  float labelSize_ = 24, fitWidth_ = 90;
  float w_ = 100, h_ = 40;
};
