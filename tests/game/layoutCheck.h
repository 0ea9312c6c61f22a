#pragma once
// Checks the texts of one screen (a display subtree) against their places:
// - every text lies inside the plate it is drawn on (the smallest image, shape or
//   frame below it that holds its middle), and nothing opaque is drawn over it;
// - no two texts overlap, and no text runs into a native text box;
// - no text is shrunk below a share of the size its siblings use (button labels of
//   equal buttons side by side; texts in the same place of groups built alike);
// - every letter of a text has a glyph.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"
#include "engine/core/scrollView.h"
#include "engine/core/textField.h"
#include "src/ui/nineSlice.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBaseWindowTitle.h"

namespace layoutCheck {

struct Options {
  float tolerance = 1.5f;        // points a text may stand past its place or into a picture
  float textTolerance = 0.5f;    // points two glyphs may share
  float minSiblingShare = 0.7f;  // of the largest size among its siblings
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

namespace detail {

using engine::Rect;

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
};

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
  const Options& opt;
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
      plates.push_back({f, order, f->contentBounds(), true, list});
      return;
    }
    if (!o->isGroup()) {
      // Turned pictures (weapons at 45 degrees) fill little of their box: neither places nor covers.
      const bool pointer = std::find(opt.pointers.begin(), opt.pointers.end(), o->name) != opt.pointers.end();
      if (alpha >= 0.3f && !decoration(o) && !turned(o) && !pointer) addPlate(o, clip);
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
      for (const auto& c : g->children()) walk(c.get(), alpha, clip);
      list = outer;
      return;
    }
    for (const auto& c : g->children()) walk(c.get(), alpha, clip);
  }

  void addPlate(const engine::DisplayObject* o, const std::optional<Rect>& clip) {
    const engine::DisplayObject* owner = plateOwner(o, opt);
    const Rect box = o->contentBounds();
    if (clip && !meets(*clip, box)) return;
    if (owner != o) {
      // The pieces of one component grow one plate.
      if (auto it = plateOf.find(owner); it != plateOf.end()) {
        plates[it->second].box = plates[it->second].box.unite(box);
        return;
      }
      plateOf[owner] = plates.size();
    }
    plates.push_back({owner, order, box, false, list});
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
    for (const auto& x : texts) {
      const std::string name = "\"" + x.t->text() + "\"";
      const float cx = (x.box.xMin + x.box.xMax) / 2, cy = (x.box.yMin + x.box.yMax) / 2;
      const Plate* place = nullptr;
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
        if (!p.box.contains(cx, cy) || area(p.box) < area(x.box)) continue;
        if (!place || area(p.box) < area(place->box)) place = &p;
      }
      const bool free = std::find(opt.freeTexts.begin(), opt.freeTexts.end(), x.t->name) != opt.freeTexts.end();
      if (place && !free && !holds(place->box, x.box, tol))
        faults.push_back(name + " " + str(x.box) + " runs out of " + describe(*place) + " " + str(place->box));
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

  static std::string describe(const Plate& p) {
    if (!p.o->name.empty()) return p.o->name;
    if (!p.o->imagePath().empty()) return p.o->imagePath();
    if (auto* g = dynamic_cast<const engine::Group*>(p.o); g && g->parent() && !g->parent()->name.empty())
      return "frame of " + g->parent()->name;
    return "a plate";
  }
};

}  // namespace detail

// The faults found in the subtree of root, one line each; empty when all texts fit.
inline std::vector<std::string> check(const engine::DisplayObject* root, const Options& opt = {}) {
  detail::Walker w{opt};
  float alpha = 1;
  bool shown = true;
  for (const engine::DisplayObject* p = root->parent(); p; p = p->parent()) {
    alpha *= p->alpha;
    shown = shown && p->isVisible;
  }
  if (!shown) return {"the screen is not shown"};
  w.walk(root, alpha, std::nullopt);
  w.check();
  return w.faults;
}

}  // namespace layoutCheck
