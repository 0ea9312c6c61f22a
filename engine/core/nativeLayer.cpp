#include "engine/core/nativeLayer.h"

#include "engine/core/display.h"
#include "engine/core/events.h"
#include "engine/core/scenes.h"

namespace engine {
namespace {
Handle<Group>& layer() {
  static Handle<Group> h;
  return h;
}
}  // namespace

void raiseNativeLayer() {
  Group* l = layer().get();
  Group* stage = composer().stage();
  if (l && stage && stage->numChildren() > 0 && stage->child(stage->numChildren()) != l) l->toFront();
}

Group* nativeLayer() {
  if (Group* l = layer().get(); l && l->isInside(composer().stage())) return l;
  auto g = newGroup(composer().stage());
  g->name = "nativeLayer";
  layer() = g;
  // A reset clears the listeners together with the stage, so this one lives exactly
  // as long as the layer.
  events().addFrameListener([](const FrameEvent&) { raiseNativeLayer(); });
  return g.get();
}

}  // namespace engine
