/*
 * Turns a display tree into calls on a sink. A depth-first walk carries the matrix and alpha down
 * from parent to child, keeps a stack of clip rectangles, and sends images and glyphs as boxes and
 * shapes as triangles. Outlines are cached on each object in its own coordinates, while the vertex
 * and index buffers are scratch space that the next shape overwrites. The sink pointer is set only
 * while render() runs, so the other drawing methods depend on being reached through it.
 */
#include "engine/core/render.h"

#include <algorithm>
#include <cmath>

#include "engine/core/bitmapText.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

// One segment for every two units of radius, held between 4 and 24: radius 20 gives 10 a quarter,
// radius 3 is raised from 1 to 4.
int arcSegments(float r) { return std::clamp(int(r / 2), 4, 24); }

// Unit circle points for n segments, made once per n.
const std::vector<Point>& unitCircle(int n) {
  // Sized once for every n the clamp lets through, so a returned reference stays valid while
  // tables for other sizes are filled.
  static std::vector<std::vector<Point>> tables(513);
  n = std::clamp(n, 3, 512);
  auto& t = tables[size_t(n)];
  if (t.empty()) {
    t.resize(size_t(n));
    for (int i = 0; i < n; ++i) t[size_t(i)] = {std::cos(2 * kPi * i / n), std::sin(2 * kPi * i / n)};
  }
  return t;
}
}  // namespace

Color applyEffect(Color c, FillEffect e) {
  if (e == FillEffect::Desaturate) {
    // The midpoint of the largest and smallest channel: pure red becomes 0.5 here, but 0.299 under
    // Grayscale.
    float l = (std::max({c.r, c.g, c.b}) + std::min({c.r, c.g, c.b})) / 2;
    return {l, l, l, c.a};
  }
  if (e == FillEffect::Grayscale) {
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
  }
  return c;
}

void TreeRenderer::render(const Group& root, RenderSink& sink) {
  sink_ = &sink;
  drawn_ = 0;
  clips_.clear();
  sink.clipTo(nullptr);
  Affine m;
  // The root may itself hang below other groups, so their matrices are multiplied in, outermost on
  // the left. Their alpha, visibility and clips are not consulted.
  for (const Group* p = root.parent(); p; p = p->parent()) m = p->localMatrix() * m;
  visit(root, m, 1.f);
  sink.clipTo(nullptr);
  sink_ = nullptr;
}

void TreeRenderer::pushClip(const Rect& r) {
  // Intersecting with the enclosing clip means a nested group can only narrow it, and the sink
  // needs to know just the one rectangle in force.
  Rect c = clips_.empty() ? r : clips_.back().intersect(r);
  clips_.push_back(c);
  // The pointer leads into clips_, whose storage a later push can move, so it must not be relied
  // on after that.
  sink_->clipTo(&clips_.back());
}

void TreeRenderer::popClip() {
  clips_.pop_back();
  sink_->clipTo(clips_.empty() ? nullptr : &clips_.back());
}

void TreeRenderer::visit(const DisplayObject& o, const Affine& parent, float alpha) {
  if (!o.isVisible || o.isGone()) return;
  // Opacity multiplies down the tree: 0.5 inside 0.5 draws at 0.25. At zero the whole subtree is
  // skipped before its matrix is worked out.
  float a = alpha * o.alpha;
  if (a <= 0) return;
  Affine m = parent * o.localMatrix();
  if (o.isGroup()) {
    const auto& g = static_cast<const Group&>(o);
    auto clip = g.effectiveClip();
    if (clip) {
      Rect r = m.mapRect(*clip);  // rotated containers clip to their bounding box
      // Leaving here is balanced, because nothing has been pushed yet. The group's children are
      // skipped along with it.
      if (!clips_.empty() && clips_.back().intersect(r).empty()) return;
      pushClip(r);
    }
    // beginMask comes last in the condition, so it is called only for a group with a mask path,
    // and endMask only when the sink accepted. The mask is opened after the clip and closed before
    // it.
    bool masked = g.clipsOrMasks() && !g.maskPath().empty() && sink_->beginMask(g.maskPath(), m * g.maskMatrix(), g.maskBox());
    const auto& kids = g.children();
    const size_t n = kids.size();
    // Children lie anywhere in memory: ask for the lines drawing reads of one a few
    // ahead while this one is drawn, and for the first few all at once, so a small
    // group (a text, a loot pile) does not wait for each of them in turn.
    auto ask = [&](size_t j) {
      const char* p = reinterpret_cast<const char*>(kids[j].get());
      __builtin_prefetch(p);
      __builtin_prefetch(p + 64);
      __builtin_prefetch(p + 128);
    };
    for (size_t j = 0; j < n && j < 4; ++j) ask(j);
    for (size_t i = 0; i < n; ++i) {
      if (i + 4 < n) ask(i + 4);
      // Ones asked for a while ago have come: for a group, ask for its list, and a step
      // later for its first children.
      if (i + 2 < n && kids[i + 2]->isGroup())
        __builtin_prefetch(static_cast<const Group&>(*kids[i + 2]).children().data());
      if (i + 1 < n && kids[i + 1]->isGroup()) {
        const auto& grand = static_cast<const Group&>(*kids[i + 1]).children();
        for (size_t j = 0; j < grand.size() && j < 2; ++j) __builtin_prefetch(grand[j].get());
      }
      visit(*kids[i], m, a);
    }
    if (masked) sink_->endMask();
    if (clip) popClip();
    return;
  }
  if (o.kind() == Kind::Text) {
    glyphs(static_cast<const BitmapText&>(o), m, a);
    return;
  }
  // Counted before the checks below, so an image without a path or size still adds to
  // drawnObjects(). Groups do not count, and a text counts once per glyph.
  ++drawn_;
  if (o.kind() == Kind::Image) {
    if (o.imagePath().empty() || o.width() == 0 || o.height() == 0) return;
    // This converts the tint alone. The effect is also handed to the sink, since the image's own
    // pixels are not touched here.
    Color tint = applyEffect(o.fill, o.effect);
    tint.a *= a;
    if (o.imageRegion || o.blendMode != BlendMode::Normal)
      sink_->drawImagePart(o.imagePath(), o.effect, m, o.localBox(), tint, o.imageRegion ? &*o.imageRegion : nullptr,
                           o.blendMode);
    else
      sink_->drawImage(o.imagePath(), o.effect, m, o.localBox(), tint);
    return;
  }
  shape(o, m, a);
}

void TreeRenderer::glyphs(const BitmapText& t, const Affine& m, float alpha) {
  const auto& list = t.glyphs();
  if (list.empty()) return;
  Color tint = applyEffect(t.fill, t.effect);
  tint.a *= alpha;
  // Every glyph of a text lies on the pages of one font, nearly always on one page.
  int page = -1;
  // Kept from glyph to glyph, so pagePath() is asked again only when the page number changes.
  const std::string* path = nullptr;
  for (const auto& g : list) {
    ++drawn_;
    if (g.w == 0 || g.h == 0) continue;
    if (g.page != page) {
      page = g.page;
      path = &t.pagePath(g);
    }
    // The same arithmetic as a glyph of its own at (x, y), anchored at its top-left corner.
    Affine gm = m * Affine{1, 0, 0, 1, g.x, g.y};
    Rect box{-0.f * g.w, -0.f * g.h, g.w, g.h};
    sink_->drawImagePart(*path, t.effect, gm, box, tint, &g.region, t.blendMode);
  }
}

void TreeRenderer::outline(const DisplayObject& o, std::vector<Point>& pts) const {
  pts.clear();
  Rect b = o.localBox();
  switch (o.kind()) {
    case Kind::Rect:
      pts = {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
      break;
    case Kind::RoundedRect: {
      // Limited to half the shorter side so opposite corners cannot overlap: a 100 by 20 box with
      // radius 30 is drawn with 10.
      float r = std::clamp(o.radius(), 0.f, std::min(b.width(), b.height()) / 2);
      int n = arcSegments(r);
      const auto& unit = unitCircle(4 * n);
      const Point centres[4] = {{b.xMax - r, b.yMin + r}, {b.xMax - r, b.yMax - r}, {b.xMin + r, b.yMax - r},
                                {b.xMin + r, b.yMin + r}};
      pts.reserve(size_t(4 * (n + 1)));
      for (int c = 0; c < 4; ++c) {
        // Quarter c starts at -90 + 90c degrees (top-right corner first).
        int start = (3 * n + c * n) % (4 * n);
        // Both ends are included, so each quarter gives n + 1 points and the straight sides arise
        // between one quarter's last point and the next one's first. With n = 5 the circle has 20
        // points, and the first quarter runs from index 15 to 20, which wraps to 0.
        for (int i = 0; i <= n; ++i) {
          const Point& u = unit[size_t((start + i) % (4 * n))];
          pts.push_back({centres[c].x + r * u.x, centres[c].y + r * u.y});
        }
      }
      break;
    }
    case Kind::Circle: {
      float r = o.radius();
      // One and a half points per unit of radius, between 12 and 128: radius 40 gives 60, radius 5
      // is raised from 7 to 12.
      int n = std::clamp(int(r * 1.5f), 12, 128);
      float cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
      pts.resize(size_t(n));
      const auto& unit = unitCircle(n);
      for (int i = 0; i < n; ++i) pts[size_t(i)] = {cx + r * unit[size_t(i)].x, cy + r * unit[size_t(i)].y};
      break;
    }
    case Kind::Polygon:
      // Vertices count from the box's minimum corner, so they are shifted by it to follow the
      // anchor like the other kinds.
      for (auto& p : o.vertices()) pts.push_back({p.x + b.xMin, p.y + b.yMin});
      break;
    default:
      break;
  }
}

Color TreeRenderer::fillAt(const DisplayObject& o, const Rect& box, Point p, float alpha) const {
  Color c = o.fill;
  if (o.gradient) {
    // The point is projected onto the gradient's direction and placed between the lowest and
    // highest projection of the box's corners. At angle 0 on a box from x = 0 to 100, a point at x
    // = 25 gets t = 0.25. With y growing downwards, angle 90 runs from top to bottom.
    float ang = o.gradient->angle * kPi / 180.f;
    float dx = std::cos(ang), dy = std::sin(ang);
    float c0 = box.xMin * dx + box.yMin * dy, c1 = box.xMax * dx + box.yMin * dy;
    float c2 = box.xMax * dx + box.yMax * dy, c3 = box.xMin * dx + box.yMax * dy;
    float lo = std::min({c0, c1, c2, c3}), hi = std::max({c0, c1, c2, c3});
    // A box with no extent along the direction would divide by zero, so it takes the "from"
    // colour.
    float t = hi > lo ? (p.x * dx + p.y * dy - lo) / (hi - lo) : 0;
    t = std::clamp(t, 0.f, 1.f);
    const Color& f = o.gradient->from;
    const Color& g = o.gradient->to;
    c = {f.r + (g.r - f.r) * t, f.g + (g.g - f.g) * t, f.b + (g.b - f.b) * t, f.a + (g.a - f.a) * t};
  }
  c = applyEffect(c, o.effect);
  c.a *= alpha;
  return c;
}

const std::vector<int>& TreeRenderer::fan(int n) {
  // Growing fans_ can move the lists in it, so a returned reference should not be held across
  // another call.
  if (fans_.size() <= size_t(n)) fans_.resize(size_t(n) + 1);
  auto& f = fans_[size_t(n)];
  if (f.empty()) {
    f.resize(size_t(3 * n));
    for (int i = 0; i < n; ++i) {
      // Vertex 0 is the centre and the outline is 1 to n, with the last triangle wrapping round.
      // For n = 4: (0,1,2), (0,2,3), (0,3,4), (0,4,1).
      f[size_t(3 * i)] = 0;
      f[size_t(3 * i + 1)] = 1 + i;
      f[size_t(3 * i + 2)] = i + 1 < n ? i + 2 : 1;
    }
  }
  return f;
}

void TreeRenderer::shape(const DisplayObject& o, const Affine& m, float alpha) {
  auto& cache = o.outlineCache();
  // The key holds what the outline is built from. Position, rotation and colour are absent because
  // the points are in the object's own coordinates, so moving or recolouring a shape reuses them.
  // Anything new that outline() reads must be added here too.
  if (cache.w != o.width() || cache.h != o.height() || cache.ax != o.anchorX || cache.ay != o.anchorY ||
      cache.r != o.radius() || cache.version != o.geometryVersion()) {
    outline(o, cache.points);
    cache.w = o.width();
    cache.h = o.height();
    cache.ax = o.anchorX;
    cache.ay = o.anchorY;
    cache.r = o.radius();
    cache.version = o.geometryVersion();
  }
  const std::vector<Point>& pts_ = cache.points;
  // Fewer than three points enclose nothing, and the index count 3 * (n - 2) further down relies
  // on this.
  if (pts_.size() < 3) return;
  Rect box = o.localBox();
  // Fan around the box centre: exact for convex shapes, and gradients stay linear.
  Point centre{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
  bool isFan = o.kind() != Kind::Polygon;
  int n = static_cast<int>(pts_.size());
  int base = isFan ? 1 : 0;
  // Only grown here, so the tail may hold leftovers; the count n + base given to the sink marks
  // what is current.
  if (verts_.size() < size_t(n + base)) verts_.resize(size_t(n + base));
  Color solid = applyEffect(o.fill, o.effect);
  solid.a *= alpha;
  bool grad = o.gradient.has_value();
  if (isFan) {
    Point c = m.apply(centre.x, centre.y);
    verts_[0] = {c.x, c.y, grad ? fillAt(o, box, centre, alpha) : solid};
  }
  for (int i = 0; i < n; ++i) {
    const Point& p = pts_[size_t(i)];
    verts_[size_t(base + i)] = {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty,
                                grad ? fillAt(o, box, p, alpha) : solid};
  }
  const int* indices;
  int indexCount;
  if (isFan) {
    indices = fan(n).data();
    indexCount = 3 * n;
  } else {
    // A polygon has no centre vertex and is fanned from its first point: five points give (0,1,2),
    // (0,2,3), (0,3,4).
    idx_.resize(size_t(3 * (n - 2)));
    for (int i = 1; i + 1 < n; ++i) {
      idx_[size_t(3 * (i - 1))] = 0;
      idx_[size_t(3 * (i - 1) + 1)] = i;
      idx_[size_t(3 * (i - 1) + 2)] = i + 1;
    }
    indices = idx_.data();
    indexCount = 3 * (n - 2);
  }
  // A gradient replaces the fill colour, so a shape with a fully clear fill is still sent when
  // either end of its gradient has some alpha.
  bool visibleFill = o.fill.a > 0 || (o.gradient && (o.gradient->from.a > 0 || o.gradient->to.a > 0));
  if (visibleFill) sink_->drawTriangles(verts_.data(), n + base, indices, indexCount);

  if (o.strokeWidth > 0 && o.stroke.a > 0) {
    // Mitred ring centred on the outline.
    Color sc = applyEffect(o.stroke, o.effect);
    sc.a *= alpha;
    verts_.clear();
    idx_.clear();
    float hw = o.strokeWidth / 2;
    float area = 0;
    // The shoelace sum, twice the signed area. Only its sign is used: positive means clockwise on
    // screen, and it turns the edge normals outwards for either winding.
    for (int i = 0; i < n; ++i) area += pts_[i].x * pts_[(i + 1) % n].y - pts_[(i + 1) % n].x * pts_[i].y;
    float sign = area >= 0 ? 1.f : -1.f;
    for (int i = 0; i < n; ++i) {
      Point p0 = pts_[(i + n - 1) % n], p1 = pts_[i], p2 = pts_[(i + 1) % n];
      auto normal = [sign](Point a, Point b) {
        float dx = b.x - a.x, dy = b.y - a.y, l = std::sqrt(dx * dx + dy * dy);
        if (l == 0) return Point{0, 0};
        return Point{sign * dy / l, -sign * dx / l};
      };
      Point n1 = normal(p0, p1), n2 = normal(p1, p2);
      Point nn{n1.x + n2.x, n1.y + n2.y};
      float l = std::sqrt(nn.x * nn.x + nn.y * nn.y);
      // When the path doubles straight back, the two normals cancel and leave no direction to
      // normalise, so the next edge's normal is used.
      if (l < 1e-6f) nn = n2;
      else nn = {nn.x / l, nn.y / l};
      // d is the cosine of half the turn, and dividing by it keeps the ring's sides hw from the
      // outline. At a square corner d is about 0.707, so hw = 1 reaches 1.41; the floor of 0.25
      // stops sharp spikes at 4 * hw.
      float d = nn.x * n2.x + nn.y * n2.y;
      float len = hw / std::max(d, 0.25f);
      // The offset is added before m is applied, so the stroke scales with the object.
      Point out = m.apply(p1.x + nn.x * len, p1.y + nn.y * len);
      Point in = m.apply(p1.x - nn.x * len, p1.y - nn.y * len);
      verts_.push_back({out.x, out.y, sc});
      verts_.push_back({in.x, in.y, sc});
    }
    for (int i = 0; i < n; ++i) {
      // Vertices come in pairs, outer at 2i and inner at 2i + 1. Each side is two triangles, and
      // the modulo joins the last pair to the first: four corners give 8 vertices and 24 indices.
      int a = 2 * i, b = 2 * ((i + 1) % n);
      idx_.insert(idx_.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
    sink_->drawTriangles(verts_.data(), int(verts_.size()), idx_.data(), int(idx_.size()));
  }
}

}  // namespace engine
