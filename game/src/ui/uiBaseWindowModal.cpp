#include "src/ui/uiBaseWindowModal.h"

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/screenDim.h"
#include "src/ui/upperText.h"

namespace {

// A button of the dialog: a tap while enabled runs the callback, then the dialog goes.
// The dim under the buttons swallows every other touch.
void wireButton(uiBaseButton* button, uiBaseWindowModal* dialog, bool apply) {
  button->onTap(dialog, [apply](uiBaseWindowModal& d) {
    auto fn = apply ? d.funcOnApply : d.funcOnDecline;  // a copy: the dialog may go inside it
    if (fn) fn();
    if (!d.isGone()) d.removeSelf();
  });
}

}  // namespace

std::shared_ptr<uiBaseWindowModal> uiBaseWindowModal::create(const Options& o) {
  auto d = std::make_shared<uiBaseWindowModal>();
  d->x = o.x;
  d->y = o.y;
  d->funcOnApply = o.onApply;
  d->funcOnDecline = o.onDecline;
  const float cw = engine::contentArea().width, ch = engine::contentArea().height;
  if (o.parent) o.parent->insert(d);  // first: the dim layer covers the screen from there

  d->bbg = addScreenDim(d.get(), {.name = "modalDim", .alpha = 0.65f});

  auto bg = uiBaseWindowBg::create({.parent = d.get(), .w = 0.7f * cw, .h = 0.32f * ch});
  d->bg = bg;
  const float bgW = bg->width(), bgH = bg->height();

  auto titleBg = engine::newRoundedRect(d.get(), 0, -0.34f * bgH, 0.9f * bgW, 0.2f * bgH, 12);
  titleBg->setFillColor(0, 0, 0);
  titleBg->alpha = 0.15f;
  d->titleBg = titleBg;
  const float tbH = titleBg->height();

  d->title = newBitmapText({.parent = d.get(), .text = o.title, .y = titleBg->y + 2, .size = 0.5f * tbH});
  d->info = newBitmapText(
      {.parent = d.get(), .text = o.info, .y = 0.25f * tbH, .size = 0.32f * tbH, .width = 0.86f * bgW});

  const float bw = 0.44f * bgW, bh = 0.14f * bgH, by = 0.42f * bgH;
  auto apply = uiBaseButton::create({.parent = d.get(),
                                     .x = 0.26f * bgW,
                                     .y = by,
                                     .w = bw,
                                     .h = bh,
                                     .color = MY_COLORS.ui_base_button_green,
                                     .label = o.okButtonLabel.value_or(upperText(lang.getString("ok")))});
  apply->name = "modalApply";
  auto decline = uiBaseButton::create({.parent = d.get(),
                                       .x = -0.26f * bgW,
                                       .y = by,
                                       .w = bw,
                                       .h = bh,
                                       .color = MY_COLORS.ui_base_button_red,
                                       .label = o.noButtonLabel.value_or(lang.getString("close"))});
  decline->name = "modalDecline";
  for (auto* b : {apply.get(), decline.get()})
    if (auto* l = b->label.get()) l->y -= 2;
  d->buttonApply = apply;
  d->buttonDecline = decline;
  wireButton(apply.get(), d.get(), true);
  wireButton(decline.get(), d.get(), false);
  return d;
}
