#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/display.h"
#include "engine/core/timers.h"
#include "src/model/monsterStats.h"

// The one enemy on screen: spawns a creature of the current zone, shakes when hit,
// dies when its hit points are gone and respawns by itself. It reports spawn and
// death to the battle host it hangs in (its display parent).
class objMonster : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0;               // the feet
    float scale = 1;
    float w = 0, h = 0;  // base image box
  };

  struct Size {
    float width = 0, height = 0;
  };

  static std::shared_ptr<objMonster> create(const Options& o);

  MonsterStats stats;
  bool isAlive = true;
  engine::Handle<engine::DisplayObject> img;  // empty between death and respawn
  Size imgSize;
  engine::Handle<engine::DisplayObject> skullIcon;
  engine::TimerHandle spawnTimer;

  void respawn(bool boss = false);
  struct Hit {
    double dmg = 0;
  };
  void hit(const Hit& h);
  void kill();
  void remove();
  // The stat by name; a missing or false one prints a console line and gives nothing.
  std::optional<double> getStat(std::string_view name) const;

  // Drops every cached creature image (the scene does it when it is left).
  static void clearCache();
  // Cached images, for tests.
  static int cacheSize();

 private:
  std::shared_ptr<engine::DisplayObject> imageFor(std::string_view kind);
};
