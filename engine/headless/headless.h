#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/group.h"

namespace engine {

// A frame read back from the software renderer: RGBA, row by row.
struct Frame {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Color at(int x, int y) const;  // channels 0..1; black outside
};

// The engine without a window: manual clocks, injected touches and keys, frames
// drawn by SDL's software renderer into memory or PNG files.
class Headless {
 public:
  struct Options {
    int width = 414, height = 896;  // screen size in pixels; the content area follows the rule
    std::string resourceDir{};      // empty keeps the current one
    bool resetEngine = true;        // start from a blank engine
  };
  Headless();
  explicit Headless(const Options& options);
  ~Headless();
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  // Steps the manual clock by ms, running a frame at every 1/60 s boundary.
  void advance(int ms);
  // One frame after ms without any (a stall): the clock jumps, a single frame runs,
  // and the frame schedule goes on from there.
  void longFrame(int ms);
  // Wall clock jump only (offline time, a clock set back).
  void setWallSeconds(int64_t seconds);

  // Touches in content points. tap() is began + ended on the same point.
  bool touchBegan(float x, float y, int id = 0);
  bool touchMoved(float x, float y, int id = 0);
  bool touchEnded(float x, float y, int id = 0);
  bool tap(float x, float y);
  // Taps the centre of the first visible object with this name (through the normal
  // hit test, so whatever covers it gets the touch); false when there is none.
  bool tap(const std::string& name);
  // Drags over ms, a move every frame, advancing the clock as it goes.
  void drag(float x1, float y1, float x2, float y2, int ms);
  // Window pixels to content points, as the window backend maps the mouse.
  Point windowToContent(float px, float py) const;

  bool key(const std::string& keyName);  // "down" then "up"; true when "up" was consumed
  void suspend();
  void resume();
  void exit();

  void drawFrame();  // draws into the software target without reading it back
  // Of the draws since the last call, the time spent making textures (decoding,
  // greyed copies, uploads): drawing's own work besides the rasterising.
  double takeTextureMs();
  // Bytes held by image textures (in the software renderer, memory like any other).
  size_t textureBytes(std::vector<std::pair<size_t, std::string>>* byImage = nullptr) const;
  Frame render();
  bool screenshot(const std::string& pngPath);  // writes the current frame

  Group* stage() const;
  DisplayObject* find(const std::string& name) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
