#include "engine/sdl/softwareQuad.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Half of 2^31: room for the corners' rounding to whole pixels.
constexpr double kAreaTexelBudget = double(1 << 30);
// Past this a side (hundreds of thousands of pixels) nothing sensible is on screen.
constexpr int kMaxCells = 1024;
}  // namespace

int softwareQuadCells(double pixelArea, int maxTexel) {
  // The rasterizer keeps corners in half pixels: its area is four times the pixels'.
  const double product = 4.0 * std::fabs(pixelArea) * std::max(1, maxTexel);
  if (!std::isfinite(product)) return 0;
  if (product < kAreaTexelBudget) return 1;
  const double n = std::ceil(std::sqrt(product / kAreaTexelBudget));
  return n > kMaxCells ? 0 : int(n);
}

void softwareQuadTriangles(const TexturedQuad& q, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  vertices.clear();
  indices.clear();
  const double area = double(std::fabs(q.px.det())) * q.box.width() * q.box.height();
  const int n = softwareQuadCells(area, q.maxTexel);
  if (n == 0) return;
  // The outer edges fall on the box's own corners, so one cell draws what the quad did.
  auto along = [n](int i, float from, float to) { return i == n ? to : from + float(i) / float(n) * (to - from); };
  auto at = [&](int i, int j) {
    const Point p = q.px.apply(along(i, q.box.xMin, q.box.xMax), along(j, q.box.yMin, q.box.yMax));
    return SDL_Vertex{{p.x, p.y}, q.color, {along(i, q.u0, q.u1), along(j, q.v0, q.v1)}};
  };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const SDL_Vertex c[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
      float x0 = c[0].position.x, x1 = x0, y0 = c[0].position.y, y1 = y0;
      for (const auto& v : c) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
      }
      if (n > 1 && (x1 < q.target.xMin || x0 > q.target.xMax || y1 < q.target.yMin || y0 > q.target.yMax)) continue;
      const int first = int(vertices.size());
      vertices.insert(vertices.end(), c, c + 4);
      for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(first + k);
    }
}

}  // namespace engine
