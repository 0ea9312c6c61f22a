#pragma once
// Checks the texts of one screen (a display subtree) against their places:
// - every text lies inside the face of the plate it is drawn on (the smallest plate,
//   ribbon, strip, button, shape or frame below it that holds its middle; the face is the
//   picture less its rim, wings, trims and caps, see plateFace.h) and clear of the plate's
//   corner ornaments, and no picture is drawn over it;
// - no text is drawn below 9 points tall on a screen 414 points wide;
// - with the screen's pixels given, every text stands out from what lies behind it by
//   at least 3:1 in contrast (its own colour or its shadow);
// - no two texts overlap, and no text runs into a native text box;
// - no text is shrunk below a share of the size its siblings use (button labels of
//   equal buttons side by side; texts in the same place of groups built alike);
// - every letter of a text has a glyph.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/bitmapText.h"
#include "engine/core/contentArea.h"
#include "engine/core/group.h"
#include "engine/core/scrollView.h"
#include "engine/core/textField.h"
#include "engine/headless/headless.h"
#include "src/ui/nineSlice.h"
#include "src/ui/plateFace.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBaseWindowTitle.h"

namespace layoutCheck {

struct Options {
  float tolerance = 1.5f;        // points a text may stand past its place or into a picture
  float textTolerance = 0.5f;    // points two glyphs may share
  float minSiblingShare = 0.7f;  // of the largest size among its siblings
  float minSize = 9;             // points, on a screen 414 points wide
  float minContrast = 3;         // relative luminance, (lighter + 0.05) / (darker + 0.05)
  // Images (a part of their path) that texts may cross: glows, faint decorations.
  std::vector<std::string> decorations{"fx_glow", "fx_light", "shine"};
  // Names of texts that hang outside every plate on purpose (a caption under a badge
  // on a window's edge); they are still checked against the other texts.
  std::vector<std::string> freeTexts{};
  // Names of pointers that may be drawn over texts (a hand tapping a button).
  std::vector<std::string> pointers{};
  // Names of groups whose pieces make one plate (a speech bubble of three images).
  std::vector<std::string> plateGroups{};
  // Names of pieces that stay plates of their own in such a group (a bubble's tail: the
  // bubble's box may reach past a text beside the tail, the tail itself may not cover it).
  std::vector<std::string> ownPlates{};
};

// The screen as drawn, and drawn again with every text hidden: what lies behind each text.
struct Pixels {
  engine::Frame shown, behind;
};

namespace detail {

using engine::Rect;

// WCAG relative luminance of a colour with channels 0..1.
inline float luminance(const engine::Color& c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
inline float contrast(float l1, float l2) { return (std::max(l1, l2) + 0.05f) / (std::min(l1, l2) + 0.05f); }

struct Text {
  const engine::BitmapText* t;
  int order;
  Rect box;                // union of its glyphs
  std::vector<Rect> glyphs;
  float size;              // font size as drawn
  std::string sibKey;
  const engine::ScrollView* list;
};

struct Plate {
  const engine::DisplayObject* o;
  int order;
  Rect box;
  bool field = false;  // a native text box: nothing may be drawn into it
  const engine::ScrollView* list = nullptr;
  Rect face{};                // where a text may stand on it
  std::vector<Rect> corners;  // its corner ornaments
  // A plate texts are laid on (a framed or faced picture, a shape); an icon or any other
  // picture is a place only where no such plate holds the text.
  bool plate = true;
};

// The face of one picture or shape as drawn.
inline void faceOf(const engine::DisplayObject* o, const Rect& box, Rect& face, std::vector<Rect>& corners,
                   bool& known) {
  const std::string& path = o->imagePath();
  known = path.empty() || plateFace(path);
  const auto m = o->contentMatrix();
  face = plateFaceRect(path, box, m.a < 0, m.d < 0);
  Rect c[4];
  const int n = plateCorners(path, box, c);
  corners.insert(corners.end(), c, c + n);
}

inline float area(const Rect& r) { return std::max(0.f, r.width()) * std::max(0.f, r.height()); }
inline Rect shrink(const Rect& r, float d) { return {r.xMin + d, r.yMin + d, r.xMax - d, r.yMax - d}; }
inline bool meets(const Rect& a, const Rect& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}
inline bool holds(const Rect& outer, const Rect& inner, float tol) {
  return inner.xMin >= outer.xMin - tol && inner.xMax <= outer.xMax + tol && inner.yMin >= outer.yMin - tol &&
         inner.yMax <= outer.yMax + tol;
}
inline std::string str(const Rect& r) {
  char b[96];
  std::snprintf(b, sizeof b, "[%.1f,%.1f - %.1f,%.1f]", r.xMin, r.yMin, r.xMax, r.yMax);
  return b;
}

inline size_t letters(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') continue;
    ++n;
  }
  return n;
}

// The component a piece belongs to, when it is one of several pieces drawn as one.
inline const engine::DisplayObject* plateOwner(const engine::DisplayObject* o, const Options& opt) {
  const engine::Group* p = o->parent();
  if (!p) return o;
  if (std::find(opt.ownPlates.begin(), opt.ownPlates.end(), o->name) != opt.ownPlates.end()) return o;
  if (std::find(opt.plateGroups.begin(), opt.plateGroups.end(), p->name) != opt.plateGroups.end()) return p;
  if (auto* title = dynamic_cast<const uiBaseWindowTitle*>(p)) return title;
  if (const engine::Group* pp = p->parent())
    if (auto* frame = dynamic_cast<const NineSliceFrame*>(pp); frame && frame->bg.get() == p) return p;
  return o;
}

struct Button {
  const uiBaseButton* b;
  Rect box;
  const engine::ScrollView* list;
};

struct Walker {
  explicit Walker(const Options& o, const Pixels* p = nullptr) : opt(o), pixels(p) {}
  const Options& opt;
  const Pixels* pixels = nullptr;
  std::vector<Text> texts{};
  std::vector<Plate> plates{};
  std::vector<Button> buttons{};
  std::map<const engine::DisplayObject*, size_t> plateOf{};  // merged pieces
  std::vector<std::string> faults{};
  int order = 0;

  bool decoration(const engine::DisplayObject* o) const {
    for (const auto& d : opt.decorations)
      if (o->imagePath().find(d) != std::string::npos) return true;
    return false;
  }

  // Key of the texts that should share a size with this one.
  static std::string siblingKey(const engine::BitmapText* t) {
    const engine::Group* p = t->parent();
    // A button label: buttons of the same height under the same parent.
    if (p && p->parent())
      if (auto* b = dynamic_cast<const uiBaseButton*>(p->parent()); b && b->labelGroup.get() == p) {
        if (b->title.get() == t) return "";
        const auto* c = b->bg_center.get();
        const float h = c ? c->contentBounds().height() : 0;
        char k[64];
        std::snprintf(k, sizeof k, "button %p %d", static_cast<const void*>(b->parent()), int(std::lround(h)));
        return k;
      }
    // The same place in groups built alike: the same index among as many children,
    // under the same grandparent.
    if (!p || !p->parent()) return "";
    const int idx = p->childIndex(t);
    char k[96];
    std::snprintf(k, sizeof k, "slot %p %d/%d", static_cast<const void*>(p->parent()), idx, p->numChildren());
    return k;
  }

  const engine::ScrollView* list = nullptr;  // the innermost list being walked
  // Lists met, with the draw orders their pieces span.
  std::vector<std::tuple<const engine::ScrollView*, int, int>> lists;

  static bool turned(const engine::DisplayObject* o) {
    const auto m = o->contentMatrix();
    return std::abs(m.b) > 1e-3f || std::abs(m.c) > 1e-3f;
  }

  void walk(const engine::DisplayObject* o, float alpha, std::optional<Rect> clip) {
    if (!o->isVisible || o->isGone()) return;
    alpha *= o->alpha;
    if (alpha < 0.05f) return;
    ++order;
    if (auto* t = dynamic_cast<const engine::BitmapText*>(o)) {
      addText(t, clip);
      return;
    }
    if (auto* f = dynamic_cast<const engine::TextField*>(o)) {
      plates.push_back({f, order, f->contentBounds(), true, list, f->contentBounds(), {}, true});
      return;
    }
    if (!o->isGroup()) {
      // Turned pictures (weapons at 45 degrees) fill little of their box: neither places nor covers.
      const bool pointer = std::find(opt.pointers.begin(), opt.pointers.end(), o->name) != opt.pointers.end();
      // A shape filled nearly clear (a touch area) is not seen either.
      if (alpha * o->fill.a >= 0.3f && !decoration(o) && !turned(o) && !pointer) addPlate(o, clip);
      return;
    }
    const auto* g = static_cast<const engine::Group*>(o);
    if (auto* b = dynamic_cast<const uiBaseButton*>(o))
      if (auto* frame = b->bg.get()) buttons.push_back({b, frame->contentBounds(), list});
    if (auto* sv = dynamic_cast<const engine::ScrollView*>(o)) {
      const auto a = sv->localToContent(0, 0), b = sv->localToContent(sv->viewWidth(), sv->viewHeight());
      Rect view{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
      clip = clip ? clip->intersect(view) : view;
      const auto* outer = list;
      list = sv;
      const int first = order;
      for (const auto& c : g->children()) walk(c.get(), alpha, clip);
      lists.emplace_back(sv, first, order);
      list = outer;
      return;
    }
    for (const auto& c : g->children()) walk(c.get(), alpha, clip);
  }

  void addPlate(const engine::DisplayObject* o, const std::optional<Rect>& clip) {
    const engine::DisplayObject* owner = plateOwner(o, opt);
    const Rect box = o->contentBounds();
    if (clip && !meets(*clip, box)) return;
    Rect face;
    std::vector<Rect> corners;
    bool known = true;
    faceOf(o, box, face, corners, known);
    if (owner != o) {
      // The pieces of one component grow one plate, their faces one face.
      if (auto it = plateOf.find(owner); it != plateOf.end()) {
        Plate& p = plates[it->second];
        p.box = p.box.unite(box);
        if (!face.empty()) p.face = p.face.empty() ? face : p.face.unite(face);
        p.corners.insert(p.corners.end(), corners.begin(), corners.end());
        return;
      }
      plateOf[owner] = plates.size();
      known = true;
    }
    plates.push_back({owner, order, box, false, list, face, std::move(corners), known});
  }

  void addText(const engine::BitmapText* t, const std::optional<Rect>& clip) {
    if (t->text().empty()) return;
    const size_t want = letters(t->text());
    if (t->glyphCodes().size() < want)
      faults.push_back("\"" + t->text() + "\": " + std::to_string(want - t->glyphCodes().size()) +
                       " letter(s) without a glyph");
    Text x{t, order, {}, {}, 0, siblingKey(t), list};
    bool first = true;
    const auto m = t->contentMatrix();
    for (const auto& g : t->glyphs()) {
      const Rect r = m.mapRect(g.box());
      x.glyphs.push_back(r);
      x.box = first ? r : x.box.unite(r);
      first = false;
    }
    if (first) return;
    // Scrolled out of its list: not on screen, nothing to check.
    if (clip && !meets(*clip, x.box)) return;
    x.size = t->fontSize() * std::hypot(m.c, m.d);
    texts.push_back(std::move(x));
  }

  void check() {
    const float tol = opt.tolerance;
    // Sizes are read on the 414-point-wide screen the game is drawn for.
    const float toPhone = 414.f / std::max(1.f, engine::contentArea().actualWidth());
    for (const auto& x : texts) {
      const std::string name = "\"" + x.t->text() + "\"";
      if (x.size * toPhone < opt.minSize - 0.05f) {
        char b[80];
        std::snprintf(b, sizeof b, " is drawn %.1f points tall, under %.0f", x.size * toPhone, opt.minSize);
        faults.push_back(name + b);
      }
      const float cx = (x.box.xMin + x.box.xMax) / 2, cy = (x.box.yMin + x.box.yMax) / 2;
      const Plate* place = nullptr;
      const Plate* picture = nullptr;  // the smallest picture of any kind, where no plate holds it
      std::vector<const Plate*> beside;  // pictures behind the text, not under its middle
      for (const auto& p : plates) {
        if (p.field) {
          if (meets(shrink(p.box, tol), x.box)) faults.push_back(name + " runs into a text box " + str(p.box));
          continue;
        }
        if (p.order > x.order) {
          // Drawn over the text; a list's items pass under what stands outside the list.
          if (x.list && p.list != x.list) continue;
          for (const auto& g : x.glyphs)
            if (meets(shrink(p.box, tol), shrink(g, tol))) {
              faults.push_back(name + " lies under " + describe(p) + " " + str(p.box));
              break;
            }
          continue;
        }
        if (!p.box.contains(cx, cy) || area(p.box) < area(x.box)) {
          if (!p.o->imagePath().empty() && !p.o->isGroup() && plateOwner(p.o, opt) == p.o &&
              (!x.list || p.list == x.list))
            beside.push_back(&p);
          continue;
        }
        const Plate*& best = p.plate ? place : picture;
        if (!best || area(p.box) < area(best->box)) best = &p;
      }
      if (!place) place = picture;
      // A picture drawn over the text's plate but under the text, not under its middle (a
      // badge, a gem, an icon beside it), shows through the letters just the same.
      for (const Plate* p : beside) {
        if (place && p->order < place->order) continue;  // the plate covers it
        for (const auto& g : x.glyphs)
          if (meets(shrink(p->box, tol), shrink(g, tol))) {
            faults.push_back(name + " runs over " + describe(*p) + " " + str(p->box));
            break;
          }
      }
      const bool free = std::find(opt.freeTexts.begin(), opt.freeTexts.end(), x.t->name) != opt.freeTexts.end();
      if (!place || free) continue;
      if (!holds(place->box, x.box, tol))
        faults.push_back(name + " " + str(x.box) + " runs out of " + describe(*place) + " " + str(place->box));
      else if (!holds(place->face, x.box, tol))
        faults.push_back(name + " " + str(x.box) + " runs out of the face of " + describe(*place) + " " +
                         str(place->face));
      checkContrast(x, name);
      for (const auto& c : place->corners) {
        bool hit = false;
        for (const auto& g : x.glyphs) hit = hit || meets(shrink(c, tol), shrink(g, tol));
        if (hit) {
          faults.push_back(name + " lies on a corner ornament of " + describe(*place) + " " + str(c));
          break;
        }
      }
    }
    for (size_t i = 0; i < texts.size(); ++i)
      for (size_t j = i + 1; j < texts.size(); ++j) {
        const auto& a = texts[i];
        const auto& b = texts[j];
        if (!meets(a.box, b.box)) continue;
        bool hit = false;
        for (const auto& ga : a.glyphs) {
          for (const auto& gb : b.glyphs)
            if (meets(shrink(ga, opt.textTolerance), shrink(gb, opt.textTolerance))) {
              hit = true;
              break;
            }
          if (hit) break;
        }
        if (hit) faults.push_back("\"" + a.t->text() + "\" and \"" + b.t->text() + "\" overlap");
      }
    // Buttons stand clear of each other, of pictures beside them and of other texts.
    for (size_t i = 0; i < buttons.size(); ++i) {
      const auto& a = buttons[i];
      const std::string name = "button \"" + (a.b->label ? a.b->label->text() : a.b->name) + "\"";
      for (size_t j = i + 1; j < buttons.size(); ++j)
        // Frames need a point of air between them.
        if (meets(shrink(a.box, -1), buttons[j].box) && !buttons[j].b->isInside(a.b) &&
            !a.b->isInside(buttons[j].b))
          faults.push_back(name + " touches button \"" +
                           (buttons[j].b->label ? buttons[j].b->label->text() : buttons[j].b->name) + "\"");
      for (const auto& p : plates) {
        if (p.field || p.o->isInside(a.b) || a.b->isInside(p.o) || area(p.box) >= area(a.box)) continue;
        if (a.list != p.list) continue;
        if (meets(shrink(a.box, tol), shrink(p.box, tol)))
          faults.push_back(name + " " + str(a.box) + " overlaps " + describe(p) + " " + str(p.box));
      }
      for (const auto& x : texts) {
        if (x.t->isInside(a.b) || a.list != x.list) continue;
        if (meets(shrink(a.box, tol), shrink(x.box, tol)))
          faults.push_back("\"" + x.t->text() + "\" runs into " + name);
      }
    }
    std::map<std::string, float> largest;
    for (const auto& x : texts)
      if (!x.sibKey.empty()) largest[x.sibKey] = std::max(largest[x.sibKey], x.size);
    for (const auto& x : texts)
      if (!x.sibKey.empty() && x.size < opt.minSiblingShare * largest[x.sibKey]) {
        char b[64];
        std::snprintf(b, sizeof b, " is drawn at %.1f, its siblings at %.1f", x.size, largest[x.sibKey]);
        faults.push_back("\"" + x.t->text() + "\"" + b);
      }
  }

  // The text's ink (the pixels it changes) against what lies behind it: its own colour
  // (the lightest ink) or its shadow (the darkest) must stand out.
  void checkContrast(const Text& x, const std::string& name) {
    if (!pixels) return;
    const auto& area = engine::contentArea();
    const engine::Frame& a = pixels->shown;
    const engine::Frame& b = pixels->behind;
    std::vector<float> ink, back;
    auto scan = [&](const Rect& r, bool glyph) {
      const auto p0 = area.contentToWindow(r.xMin, r.yMin), p1 = area.contentToWindow(r.xMax, r.yMax);
      const int x0 = std::max(0, int(std::floor(p0.x))), x1 = std::min(a.width, int(std::ceil(p1.x)));
      const int y0 = std::max(0, int(std::floor(p0.y))), y1 = std::min(a.height, int(std::ceil(p1.y)));
      for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
          const engine::Color ca = a.at(px, py), cb = b.at(px, py);
          if (!glyph) {
            back.push_back(luminance(cb));
            continue;
          }
          const float d = std::max({std::abs(ca.r - cb.r), std::abs(ca.g - cb.g), std::abs(ca.b - cb.b)});
          if (d > 0.1f) ink.push_back(luminance(ca));
        }
    };
    scan(x.box, false);
    for (const auto& g : x.glyphs) scan(g, true);
    if (ink.size() < 6 || back.empty()) return;  // hidden under something, or nothing drawn
    auto quantile = [](std::vector<float>& v, float q) {
      auto it = v.begin() + std::ptrdiff_t(q * float(v.size() - 1));
      std::nth_element(v.begin(), it, v.end());
      return *it;
    };
    const float behind = quantile(back, 0.5f);
    const float best = std::max(contrast(quantile(ink, 0.9f), behind), contrast(quantile(ink, 0.1f), behind));
    if (best < opt.minContrast) {
      char b2[96];
      std::snprintf(b2, sizeof b2, " stands out %.2f:1 from what lies behind it, under %.0f:1", best, opt.minContrast);
      faults.push_back(name + b2);
    }
  }

  static std::string describe(const Plate& p) {
    if (!p.o->name.empty()) return p.o->name;
    if (!p.o->imagePath().empty()) return p.o->imagePath();
    if (auto* g = dynamic_cast<const engine::Group*>(p.o); g && g->parent() && !g->parent()->name.empty())
      return "frame of " + g->parent()->name;
    return "a plate";
  }
};

}  // namespace detail

// The faults found in the subtrees of roots (in the order they are drawn), one line
// each; empty when all texts fit. A picture in a later root covers the texts of an
// earlier one. With pixels, the texts' contrast is checked too.
inline std::vector<std::string> check(const std::vector<const engine::DisplayObject*>& roots, const Options& opt = {},
                                      const Pixels* pixels = nullptr) {
  detail::Walker w{opt, pixels};
  for (const auto* root : roots) {
    float alpha = 1;
    bool shown = true;
    for (const engine::DisplayObject* p = root->parent(); p; p = p->parent()) {
      alpha *= p->alpha;
      shown = shown && p->isVisible;
    }
    if (!shown) return {"the screen is not shown"};
    w.walk(root, alpha, std::nullopt);
  }
  w.check();
  return w.faults;
}

inline std::vector<std::string> check(const engine::DisplayObject* root, const Options& opt = {},
                                      const Pixels* pixels = nullptr) {
  return check(std::vector<const engine::DisplayObject*>{root}, opt, pixels);
}

// Every list among roots shows its last row whole once scrolled to its end: inside the
// list's view and under nothing that is drawn after the list (the bottom buttons, a
// frame), anywhere on stage. The lists are left scrolled to their end.
inline std::vector<std::string> lastRows(const std::vector<engine::DisplayObject*>& roots,
                                         const engine::DisplayObject* stage, engine::Headless& h,
                                         const Options& opt = {}) {
  std::vector<engine::ScrollView*> found;
  std::function<void(engine::DisplayObject*)> find = [&](engine::DisplayObject* o) {
    if (!o->isVisible || o->isGone()) return;
    if (auto* sv = dynamic_cast<engine::ScrollView*>(o)) found.push_back(sv);
    if (o->isGroup())
      for (const auto& c : static_cast<engine::Group*>(o)->children()) find(c.get());
  };
  for (auto* r : roots) find(r);
  if (found.empty()) return {};
  for (auto* sv : found) sv->scrollTo("bottom", 0);
  h.advance(100);
  detail::Walker w{opt};
  w.walk(stage, 1, std::nullopt);
  std::vector<std::string> faults;
  const float tol = opt.tolerance;
  for (auto* sv : found) {
    int first = 0, last = -1;
    for (const auto& [l, a, b] : w.lists)
      if (l == sv) first = a, last = b;
    if (last < 0) continue;  // not shown
    const engine::DisplayObject* row = nullptr;
    detail::Rect box{};
    for (const auto& c : sv->content()->children()) {
      if (!c->isVisible || c->isGone() || c->alpha < 0.05f) continue;
      const detail::Rect r = c->contentBounds();
      if (r.empty()) continue;
      if (!row || r.yMax > box.yMax) row = c.get(), box = r;
    }
    if (!row) continue;
    const std::string name = "the last row of list " + (sv->name.empty() ? std::string("?") : sv->name) + " " +
                             detail::str(box);
    const auto a = sv->localToContent(0, 0), b = sv->localToContent(sv->viewWidth(), sv->viewHeight());
    const detail::Rect view{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    // Lists scroll up and down: a row wider than the view (a map of tiles) is not at fault.
    auto holdsDown = [&](const detail::Rect& outer) {
      return box.yMin >= outer.yMin - tol && box.yMax <= outer.yMax + tol;
    };
    if (!holdsDown(view)) faults.push_back(name + " stands out of its view " + detail::str(view));
    const auto safe = engine::contentArea().safeArea();
    if (!holdsDown(safe)) faults.push_back(name + " stands out of the safe area " + detail::str(safe));
    for (const auto& p : w.plates) {
      if (p.field || (p.order > first && p.order <= last) || p.order <= first) continue;
      if (detail::meets(detail::shrink(box, tol), detail::shrink(p.box, tol))) {
        faults.push_back(name + " lies under " + detail::Walker::describe(p) + " " + detail::str(p.box));
        break;
      }
    }
  }
  return faults;
}

}  // namespace layoutCheck
