#include "libs/quenlithDisplay.h"

#include <cmath>
#include <map>

namespace {

// Keyed by address; the weak pointer tells a freed object from a new one at the same place.
struct TransferEntry {
  // Weak, so the table does not keep a transferred object alive.
  std::weak_ptr<engine::DisplayObject> owner;
  TransferRecord record;
};
std::map<const engine::DisplayObject*, TransferEntry>& transfers() {
  static std::map<const engine::DisplayObject*, TransferEntry> m;
  return m;
}

}  // namespace

std::shared_ptr<engine::BitmapText> newBitmapText(const BitmapTextParams& p) {
  engine::BitmapTextOptions o;
  o.text = p.text;
  o.font = p.font;
  o.fontSize = p.size;
  o.x = p.x;
  o.y = p.y - p.size * 0.25f;
  o.align = engine::textAlignByName(p.align);
  o.width = p.width.value_or(0);
  // Alignments other than left and right anchor at 0.5, so x is the middle of a centred text.
  o.anchorX = o.align == engine::TextAlign::Left ? 0.f : o.align == engine::TextAlign::Right ? 1.f : 0.5f;
  return engine::BitmapText::create(p.parent, o);
}

void recolorBitmapText(engine::DisplayObject* glyphs, const Color& color) {
  if (!glyphs) return;
  // Tested before the group case so that a bitmap text takes its own colour call; objects of other
  // kinds are ignored.
  if (auto* text = dynamic_cast<engine::BitmapText*>(glyphs)) {
    text->setColor(static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b));
    return;
  }
  auto* group = dynamic_cast<engine::Group*>(glyphs);
  if (!group) return;
  for (const auto& child : group->children())
    child->setFillColor(static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b));
}

void scaleTextToWidth(engine::BitmapText* text, float width, std::optional<float> maxSize) {
  if (!text) return;
  double size = text->fontSize() > 0 ? text->fontSize() : 12;
  double current = text->width();
  if (current > 0) {
    // A text 300 wide at size 30 shrinks to 20 for a width of 200. A text without a width keeps
    // its size, apart from the cap.
    double ratio = width / current;
    if (ratio < 1) size *= ratio;
  }
  if (maxSize && *maxSize < size) size = *maxSize;
  text->setFontSize(static_cast<float>(std::floor(size + 0.5)));
}

void makeGroupGrayscale(engine::Group* group) {
  if (!group) return;
  for (const auto& child : group->children())
    if (!child->isGroup() && child->kind() != engine::Kind::Text) child->effect = engine::FillEffect::Grayscale;
}

void revertGroupToColor(engine::Group* group) {
  if (!group) return;
  for (const auto& child : group->children())
    if (!child->isGroup() && child->kind() != engine::Kind::Text) child->effect = engine::FillEffect::None;
}

int getChildIndex(const engine::DisplayObject* obj) {
  if (!obj || !obj->parent()) return 0;
  return obj->parent()->childIndex(obj);
}

void transferObjectToGroup(const std::shared_ptr<engine::DisplayObject>& obj, engine::Group* target,
                           std::optional<int> index) {
  if (!obj || !target || obj->isGone()) return;
  auto& map = transfers();
  auto it = map.find(obj.get());
  if (it != map.end() && it->second.owner.lock() != obj) {
    map.erase(it);
    it = map.end();
  }
  if (it == map.end()) {
    it = map.emplace(obj.get(), TransferEntry{obj, {}}).first;
    const engine::DisplayObject* key = obj.get();
    obj->addFinalizeListener([key] { transfers().erase(key); });
  }
  TransferRecord& rec = it->second.record;
  engine::Group* old = obj->parent();
  rec.oldGroup = engine::handleOf(old);
  rec.oldIndex = getChildIndex(obj.get());

  engine::Point screen = old ? old->localToContent(obj->x, obj->y) : engine::Point{obj->x, obj->y};
  if (index) target->insert(*index, obj);
  else target->insert(obj);
  if (rec.oldPos) {
    obj->x = rec.oldPos->x;
    obj->y = rec.oldPos->y;
  } else {
    rec.oldPos = engine::Point{obj->x, obj->y};
    engine::Point local = target->contentToLocal(screen.x, screen.y);
    obj->x = local.x;
    obj->y = local.y;
  }
}

const TransferRecord* transferRecord(const engine::DisplayObject* obj) {
  auto& map = transfers();
  auto it = map.find(obj);
  if (it == map.end() || it->second.owner.expired()) return nullptr;
  return &it->second.record;
}

bool rTrue(engine::TouchEvent&) { return true; }
