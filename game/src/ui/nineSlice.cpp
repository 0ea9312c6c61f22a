#include "src/ui/nineSlice.h"

#include "engine/core/display.h"
#include "libs/look.h"

std::array<engine::DisplayObject*, 9> NineSliceFrame::pieces() const {
  return {bg_center.get(),          bg_m_top.get(),           bg_m_bottom.get(),
          bg_m_left.get(),          bg_m_right.get(),         bg_corner_top_left.get(),
          bg_corner_top_right.get(), bg_corner_bottom_left.get(), bg_corner_bottom_right.get()};
}

std::string imgPath(const std::string& name) { return std::string(IMGPATH) + "/" + name + ".png"; }

void buildNineSlice(engine::Group* owner, const NineSliceLayout& l, NineSliceFrame& f) {
  auto bg = engine::newGroup(nullptr);
  owner->insert(1, bg);
  f.bg = bg;

  // Both kinds of piece get their position here, because the image constructor takes only a size.
  auto piece = [&](const std::string& name, float x, float y, float w, float h) {
    std::shared_ptr<engine::DisplayObject> obj =
        name.empty() ? engine::newRect(bg.get(), x, y, w, h) : engine::newImageRect(bg.get(), imgPath(name), w, h);
    obj->x = x;
    obj->y = y;
    return obj;
  };

  const float cw = l.centerW, ch = l.centerH;
  // Each edge's midpoint lies half its own thickness beyond the centre piece. With centerW 100,
  // left 20 and right 10, xl is -60 and xr is 55, so the left edge spans -70 to -50 and meets the
  // centre.
  const float xl = -cw / 2 - l.left / 2, xr = cw / 2 + l.right / 2;
  const float yt = -ch / 2 - l.top / 2, yb = ch / 2 + l.bottom / 2;
  f.bg_center = piece(l.images[0], 0, 0, cw, ch);
  f.bg_m_top = piece(l.images[1], 0, yt, cw, l.top);
  f.bg_m_bottom = piece(l.images[2], 0, yb, cw, l.bottom);
  f.bg_m_left = piece(l.images[3], xl, 0, l.left, ch);
  f.bg_m_right = piece(l.images[4], xr, 0, l.right, ch);
  f.bg_corner_top_left = piece(l.images[5], xl, yt, l.left, l.top);
  f.bg_corner_top_right = piece(l.images[6], xr, yt, l.right, l.top);
  f.bg_corner_bottom_left = piece(l.images[7], xl, yb, l.left, l.bottom);
  f.bg_corner_bottom_right = piece(l.images[8], xr, yb, l.right, l.bottom);
}

std::array<std::string, 9> framePieceNames(const std::string& prefix, bool withCenter) {
  return {withCenter ? prefix + "center" : std::string(),
          prefix + "top_mid",
          prefix + "bottom_mid",
          prefix + "left_mid",
          prefix + "right_mid",
          prefix + "top_left",
          prefix + "top_right",
          prefix + "bottom_left",
          prefix + "bottom_right"};
}
