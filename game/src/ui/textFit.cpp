#include "src/ui/textFit.h"

#include <algorithm>
#include <cmath>

#include "src/ui/plateFace.h"

engine::Rect inkInParent(const engine::BitmapText* t) {
  engine::Rect ink;
  if (!t->inkBox(ink)) return {t->x, t->y, t->x, t->y};
  return {t->x + ink.xMin * t->xScale, t->y + ink.yMin * t->yScale, t->x + ink.xMax * t->xScale,
          t->y + ink.yMax * t->yScale};
}

engine::Rect faceBetweenCorners(std::string_view image, float x, float y, float w, float h) {
  const engine::Rect box{x - w / 2, y - h / 2, x + w / 2, y + h / 2};
  engine::Rect face = plateFaceRect(image, box);
  if (const PlateFace* f = plateFace(image)) {
    face.xMin = std::max(face.xMin, box.xMin + f->cornerW * w);
    face.xMax = std::min(face.xMax, box.xMax - f->cornerW * w);
  }
  return face;
}

namespace {

bool fits(const engine::Rect& ink, const engine::Rect& face) {
  return ink.width() <= face.width() + 0.01f && ink.height() <= face.height() + 0.01f;
}

// Moves a span [lo, hi] onto [faceLo, faceHi]: centred, or in by what stands out.
float shift(float lo, float hi, float faceLo, float faceHi, bool centre) {
  if (centre) return (faceLo + faceHi) / 2 - (lo + hi) / 2;
  if (hi - lo > faceHi - faceLo) return (faceLo + faceHi) / 2 - (lo + hi) / 2;
  if (lo < faceLo) return faceLo - lo;
  if (hi > faceHi) return faceHi - hi;
  return 0;
}

}  // namespace

float fitTextToFace(engine::BitmapText* t, const engine::Rect& face, const FaceFit& how) {
  if (!t) return 0;
  if (how.wrap) t->setWidth(std::max(1.f, face.width() / std::max(1e-3f, t->xScale)));
  float size = std::max(how.maxSize, how.minSize);
  t->setFontSize(size);
  // Letters do not scale exactly with the size (their boxes are rounded to the font's
  // pixels): from the first guess down in half points until they fit.
  for (int i = 0; i < 64 && size > how.minSize; ++i) {
    const engine::Rect ink = inkInParent(t);
    if (fits(ink, face)) break;
    const float ratio = std::min(face.width() / std::max(1e-3f, ink.width()),
                                 face.height() / std::max(1e-3f, ink.height()));
    const float next = std::floor(std::min(size - 0.5f, size * ratio) * 2) / 2;
    size = std::max(how.minSize, next);
    t->setFontSize(size);
  }
  const engine::Rect ink = inkInParent(t);
  t->x += shift(ink.xMin, ink.xMax, face.xMin, face.xMax, how.centreX);
  t->y += shift(ink.yMin, ink.yMax, face.yMin, face.yMax, how.centreY);
  return size;
}
