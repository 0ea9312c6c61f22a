#pragma once
#include <string>
#include <vector>

#include "engine/core/displayObject.h"
#include "engine/core/group.h"

namespace engine {

class BitmapText;

struct Vertex {
  float x, y;  // content points
  Color color;
  float u = 0, v = 0;
};

// What a backend implements to draw a frame. Coordinates are content points; the
// backend maps them to pixels.
class RenderSink {
 public:
  virtual ~RenderSink() = default;
  virtual void clipTo(const Rect* contentRect) = 0;  // nullptr: no clipping
  // An image: the box (in the object's coordinates) mapped by m, modulated by colour.
  virtual void drawImage(const std::string& path, FillEffect effect, const Affine& m, const Rect& box,
                         Color modulate) = 0;
  // The same with a part of the image (its pixels; nullptr: whole) and a blend mode.
  // Sinks that cannot do either draw the whole image normally.
  virtual void drawImagePart(const std::string& path, FillEffect effect, const Affine& m, const Rect& box,
                             Color modulate, const Rect* region, BlendMode blend) {
    (void)region;
    (void)blend;
    drawImage(path, effect, m, box, modulate);
  }
  virtual void drawTriangles(const Vertex* v, int count, const int* indices, int indexCount) = 0;
  // What is drawn until endMask() shows only through the alpha of the mask image,
  // whose box is mapped by m. False when the sink cannot: the clip to the mask's box
  // still applies.
  virtual bool beginMask(const std::string& path, const Affine& m, const Rect& box) { return false; }
  virtual void endMask() {}
};

// Walks the tree (root at content origin) and hands every visible piece to the sink.
class TreeRenderer {
 public:
  void render(const Group& root, RenderSink& sink);
  int drawnObjects() const { return drawn_; }

 private:
  void visit(const DisplayObject& o, const Affine& parent, float alpha);
  void shape(const DisplayObject& o, const Affine& m, float alpha);
  void glyphs(const BitmapText& t, const Affine& m, float alpha);
  void outline(const DisplayObject& o, std::vector<Point>& pts) const;
  Color fillAt(const DisplayObject& o, const Rect& box, Point p, float alpha) const;
  void pushClip(const Rect& r);
  void popClip();
  RenderSink* sink_ = nullptr;
  std::vector<Rect> clips_;
  std::vector<Vertex> verts_;
  std::vector<int> idx_;
  // Fans by their point count: shapes of a few kinds take turns, so one shared list
  // would be rebuilt at almost every shape.
  std::vector<std::vector<int>> fans_;
  const std::vector<int>& fan(int n);
  int drawn_ = 0;
};

Color applyEffect(Color c, FillEffect e);

}  // namespace engine
