#include "src/windows/uiWindowResetTalents.h"

#include "libs/lang.h"
#include "libs/quenlithDisplay.h"
#include "src/model/resources.h"
#include "src/ui/upperText.h"

std::shared_ptr<uiBaseWindowModal> uiWindowResetTalents::create(const Options& o) {
  auto d = uiBaseWindowModal::create({.parent = o.parent, .x = o.x, .y = o.y,
                                      .title = lang.getString("rest_talent_tree"),
                                      .info = lang.getString("rest_talent_tree_info"),
                                      .okButtonLabel = upperText(lang.getString("reset")),
                                      .onApply = o.onAccept});
  d->name = "resetTalents";
  if (auto* t = d->title.get(); t && d->bg) scaleTextToWidth(t, 0.8f * d->bg->width());
  if (auto* b = d->buttonApply.get()) {
    if (auto* l = b->label.get()) scaleTextToWidth(l, 0.8f * b->width() / 1.1002f);
    if (resources.get("gems") < o.price) b->disable();
  }
  if (auto* b = d->buttonDecline.get())
    if (auto* l = b->label.get()) scaleTextToWidth(l, 0.8f * b->width() / 1.1002f);
  return d;
}
