#include "src/windows/uiWindowWeaponSlotSelection.h"

#include <cmath>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/model/gameGlobals.h"
#include "src/model/playerStats.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/screenDim.h"
#include "src/ui/screenMetrics.h"
#include "src/ui/sfx.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBaseWindowBg.h"
#include "src/ui/uiBaseWindowTitle.h"
#include "src/ui/uiCollectionCard.h"
#include "src/ui/upperText.h"
#include "src/ui/sceneHost.h"

// The order matters: build calls shared_from_this, which needs an owning shared_ptr, and
// contentToLocal, which needs the window already placed under its parent.
std::shared_ptr<uiWindowWeaponSlotSelection> uiWindowWeaponSlotSelection::create(const Options& o) {
  auto win = std::make_shared<uiWindowWeaponSlotSelection>();
  const auto& area = engine::contentArea();
  placeComponent(win, o.parent, o.x.value_or(area.width / 2), o.y.value_or(area.height / 2), o.scale);
  win->build(o);
  return win;
}

// Walks the inventory backwards. With inventory a, b, c and b in the hand, an empty slot is
// offered c, a, while a filled one is offered c, b, a. Weapons held by this or another slot stay
// in the list; selectWeapon handles them.
std::vector<std::string> uiWindowWeaponSlotSelection::candidates(int slotId) {
  const bool slotEmpty = playerStats.slotWeapon(slotId) == nullptr;
  std::vector<std::string> out;
  const auto& inv = playerStats.playerInventory;
  for (auto it = inv.rbegin(); it != inv.rend(); ++it) {
    // Putting the hand weapon into an empty slot would leave the hand empty.
    if (slotEmpty && it->id == playerStats.currentWeapon) continue;
    out.push_back(it->id);
  }
  return out;
}

void uiWindowWeaponSlotSelection::build(const Options& o) {
  slotId = o.slotId;
  const auto& area = engine::contentArea();
  const float cw = area.width, ch = area.height;
  const float top = static_cast<float>(topInset);

  bbg = addScreenDim(this, {.name = "slotSelectDim", .alpha = 0.75f});

  const float bgW = 0.75f * cw, bgH = 0.85f * ch - top;
  auto back = uiBaseWindowBg::create({.parent = this, .y = top / 2, .w = bgW, .h = bgH});
  bg = back;
  const float frame = 0.05f * bgW;
  const float winTop = top / 2 - bgH / 2 - frame, winBottom = top / 2 + bgH / 2 + frame;

  const float plateH = 0.16f * cw;
  auto plate = uiBaseWindowTitle::create({.parent = this, .y = winTop + 0.1f * plateH, .w = 0.5f * cw, .h = plateH});
  bgTitleBg = plate;
  auto t = newBitmapText({.parent = this,
                          .text = upperText(lang.getString("weapon_slot") + "  " + toRoman(slotId)),
                          .y = plate->y,
                          .size = 0.36f * plateH,
                          .font = std::string(FONT[2])});
  plate->fitTitle(t.get(), 0.36f * plateH);
  title = t;

  auto infoText = newBitmapText({.parent = this,
                                 .text = upperText(lang.getString("weapon_slot_info_s")),
                                 .y = plate->y + 0.5f * plateH + 0.02f * ch,
                                 .size = 0.034f * cw,
                                 .font = std::string(FONT[1]),
                                 .width = 0.9f * bgW});
  // Wrapped inside the frame; its first line starts below the plate, whatever the
  // number of lines.
  infoText->anchorY = 0;
  title_info = infoText;

  const float closeH = 0.075f * cw;
  const float listTop = infoText->y + infoText->height() + 0.012f * ch;
  const float listBottom = winBottom - 0.649f * closeH - 0.015f * ch;
  const float listW = bgW;
  auto list = engine::ScrollView::create(this, {.left = -listW / 2,
                                                .top = listTop,
                                                .width = listW,
                                                .height = listBottom - listTop,
                                                .horizontalScrollDisabled = true,
                                                .topPadding = 8});
  list->name = "slotSelectList";
  holder = list;

  const auto ids = candidates(slotId);
  const float cardW = listW / 3 * 0.9f, cardH = uiCollectionCard::kHeightRatio * cardW;
  auto self = engine::handleOf(this);
  for (size_t i = 0; i < ids.size(); ++i) {
    const int row = static_cast<int>(i / 3), col = static_cast<int>(i % 3);
    auto card = uiCollectionCard::create({.parent = list.get(),
                                          .id = ids[i],
                                          .w = cardW,
                                          .x = listW / 2 + (col - 1) * 1.1f * cardW,
                                          .y = 0.51f * cardH + row * 1.05f * cardH});
    card->update(ids[i]);
    card->enable();
    card->name = "slotCard_" + ids[i];
    card->addTouchListener([self, card = engine::handleOf(card.get())](engine::TouchEvent& e) {
      auto* w = self.get();
      auto* c = card.get();
      if (!w || !c) return true;
      if (e.phase == engine::TouchPhase::Moved) {
        if (auto* l = w->holder.get()) l->handOverIfMoved(e, 12);
      } else if (e.phase == engine::TouchPhase::Ended) {
        w->selectWeapon(c->wepId);
      }
      return true;
    });
    cards.emplace_back(card);
  }
  if (!ids.empty()) {
    // Room below the last row so it scrolls fully into view.
    const int rows = static_cast<int>((ids.size() + 2) / 3);
    const float lastBottom = 0.51f * cardH + (rows - 1) * 1.05f * cardH + 0.5f * cardH;
    auto spacer = engine::newRect(list.get(), listW / 2, lastBottom + 0.1f * cardH, 10, 0.2f * cardH);
    spacer->alpha = 0;
  }

  auto close = uiBaseButton::create({.parent = this,
                                     .y = winBottom,
                                     .w = 0.3f * cw,
                                     .h = closeH,
                                     .color = MY_COLORS.ui_base_button_red,
                                     .label = upperText(lang.getString("close"))});
  close->name = "slotSelectClose";
  close->onTap(this, &uiWindowWeaponSlotSelection::removeSelf);
  buttonClose = close;
}

// Trades places between the picked weapon and the slot's old content, so that a weapon is not left
// in two places. Picking the weapon the slot already holds changes nothing in the slots but still
// closes the window.
void uiWindowWeaponSlotSelection::selectWeapon(const std::string& weaponId) {
  sfx::playSound(sfx::bank().sCardSelect);
  WeaponSlotHost* host = weaponSlotHostOf(this);
  const int s = slotId;
  const std::string* inSlot = playerStats.slotWeapon(s);
  // Copied, because the writes to weaponSlots below can change or erase the string that inSlot
  // points to.
  const std::optional<std::string> previous = inSlot ? std::optional<std::string>(*inSlot) : std::nullopt;

  // With A in the hand and B in the slot, picking A puts B in the hand here, and A goes into the
  // slot further down. The early return leaves the window open.
  if (weaponId == playerStats.currentWeapon) {
    if (!previous) return;  // the hand is never left empty
    playerStats.currentWeapon = *previous;
    playerStats.swapWeapon(*previous);
    if (host) host->swapWeapon(*previous);
  }

  // If slot 1 holds A and slot 2 holds B, picking B for slot 1 gives slot 2 the A. If slot 1 was
  // empty, slot 2 is erased instead.
  for (int t = MAX_WEAPON_SLOT; t >= 1; --t) {
    if (t == s) continue;
    const std::string* held = playerStats.slotWeapon(t);
    if (!held || *held != weaponId) continue;
    if (previous) {
      playerStats.weaponSlots[t] = *previous;
      if (host) host->updateWeaponSlot(t, *previous);
    } else {
      playerStats.weaponSlots.erase(t);
      if (host) host->removeWeaponSlot(t);
    }
    break;
  }

  playerStats.weaponSlots[s] = weaponId;
  // Slot weapons lend their passive bonus: count the new set at once, before the
  // scene refreshes the panel.
  playerStats.updateStats();
  if (host) host->updateWeaponSlot(s, weaponId);
  if (!isGone()) removeSelf();
}
