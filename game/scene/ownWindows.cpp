#include "scene/ownWindows.h"

#include <algorithm>
#include <set>

#include "src/ui/uiWindowBase.h"

void ownWindows::open(engine::Group* layer, bool fighting, std::function<void()> make) {
  if (!make) return;
  if (fighting) held_.push_back(std::move(make));
  else run(layer, make);
}

void ownWindows::release(engine::Group* layer) {
  auto held = std::move(held_);
  held_.clear();
  for (const auto& make : held) run(layer, make);
}

// The windows the call put into the layer are the ones it opened.
void ownWindows::run(engine::Group* layer, const std::function<void()>& make) {
  std::set<const engine::DisplayObject*> before;
  if (layer)
    for (const auto& c : layer->children()) before.insert(c.get());
  make();
  if (!layer) return;
  for (const auto& c : layer->children())
    if (!c->isGone() && !before.count(c.get()) && dynamic_cast<uiWindowBase*>(c.get())) opened_.emplace_back(c);
}

bool ownWindows::anyShown() {
  std::erase_if(opened_, [](const engine::Handle<engine::DisplayObject>& h) { return h.get() == nullptr; });
  return std::any_of(opened_.begin(), opened_.end(), [](const engine::Handle<engine::DisplayObject>& h) {
    for (const engine::DisplayObject* o = h.get(); o; o = o->parent())
      if (!o->isVisible) return false;
    return true;
  });
}

void ownWindows::clear() {
  held_.clear();
  opened_.clear();
}
