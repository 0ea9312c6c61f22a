/*
 * Value types for colours, points, boxes and 2D affine maps. Affine::local() builds a map from
 * position, rotation and scale, operator* chains two maps, and mapRect() carries a box through one
 * and returns the upright box around the result.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// Colours are fractions 0..1, like every colour figure of the game.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
};

struct Point {
  float x = 0, y = 0;
};

struct Rect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
  // The edges count as inside, so two boxes that share an edge both contain its points.
  bool contains(float x, float y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
  bool empty() const { return xMax <= xMin || yMax <= yMin; }
  // The default box still counts as the point (0, 0) here, so a running union must start from a
  // real box.
  Rect unite(const Rect& o) const {
    return {std::min(xMin, o.xMin), std::min(yMin, o.yMin), std::max(xMax, o.xMax), std::max(yMax, o.yMax)};
  }
  Rect intersect(const Rect& o) const {
    Rect r{std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax), std::min(yMax, o.yMax)};
    // Boxes that miss each other collapse to zero size instead of a negative one: x ranges 0..10
    // and 20..30 give 20..20.
    if (r.xMax < r.xMin) r.xMax = r.xMin;
    if (r.yMax < r.yMin) r.yMax = r.yMin;
    return r;
  }
};

// 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty (y down, so a positive
// rotation turns clockwise on screen).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scales first, then rotates, then moves: with 90 degrees and sx = 2, the point (1, 0) lands at
  // (x, y + 2).
  static Affine local(float x, float y, float rotationDeg, float sx, float sy) {
    if (rotationDeg == 0) return {sx, 0, 0, sy, x, y};
    float r = rotationDeg * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
  Affine operator*(const Affine& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Point apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
  float det() const { return a * d - b * c; }
  bool invertible() const { return std::fabs(det()) > 1e-12f; }
  // Divides by the determinant, which is 0 when a scale is 0, so check invertible() first.
  Affine inverse() const {
    float id = 1.0f / det();
    Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
  Rect mapRect(const Rect& r) const {
    Point p[4] = {apply(r.xMin, r.yMin), apply(r.xMax, r.yMin), apply(r.xMax, r.yMax), apply(r.xMin, r.yMax)};
    Rect o{p[0].x, p[0].y, p[0].x, p[0].y};
    for (auto& q : p) o = o.unite({q.x, q.y, q.x, q.y});
    return o;
  }
};

}  // namespace engine
