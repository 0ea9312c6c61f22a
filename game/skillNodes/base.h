#pragma once
#include <memory>
#include <string>

#include "engine/core/group.h"
#include "libs/look.h"

// One square tile of the talent grid: frame, backing, icon, and the shade and lock
// mark of a talent that cannot be bought yet. The kind modules fill in the fixed
// values; the talents panel sets `canBeUnlocked` and calls `update`.
class SkillNode : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    std::string id = "x0y0";
    float x = 0, y = 0;
    std::string icon = "ui_icon_critical_damage_large";
    std::string name = "Name is missing";
    std::string info = "Node info is missing";
    int price_sp = 1;
    int quality = 1;  // 1 to 5: the frame's colour
    std::string name_id = "_";
  };
  static std::shared_ptr<SkillNode> create(const Options& o);

  std::string id;
  std::string name;  // hides the display object's name, which stays "node_" + id
  std::string info;
  int price_sp = 1;
  int quality = 1;
  std::string name_id;
  bool unlocked = false;
  bool canBeUnlocked = false;
  engine::Handle<engine::DisplayObject> border, bg, icon, shadow, i_loc;

  // The flags only; the look follows at the next update.
  void unlock();
  void lock();
  // Colour when unlocked; grey otherwise, with shade and lock while not buyable.
  void update();
  // The start node shows the chosen class; other tiles keep their icon.
  virtual void changeIcon() {}

 protected:
  void build(const Options& o);
};

// The tile's edge: a little more than the grid's cell of an eighth of the content
// width, so neighbours overlap by a hair. Fixed at first use.
float nodeSize();

// Frame tint by quality: brown for 1, the rarity colours for 2 to 5.
Color skillNodeFrameColor(int quality);
