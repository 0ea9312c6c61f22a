#include "libs/look.h"
#include "src/model/gameGlobals.h"
#include "src/screens/panelHeader.h"
#include "src/screens/uiScreenUpgrade.h"

#include <cmath>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "engine/core/transitions.h"
#include "libs/lang.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngQuests.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/screens/uiTabUpgrade.h"
#include "src/screens/uiTabUpgradeBonus.h"
#include "src/screens/uiTabWeaponSlot.h"
#include "src/screens/upgradeRows.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/contentSize.h"
#include "src/ui/nineSlice.h"
#include "src/ui/plateFace.h"
#include "src/ui/sceneHost.h"
#include "src/ui/textFit.h"
#include "src/ui/uiMainButtons.h"
#include "src/ui/upperText.h"
#include "src/windows/windowRegistry.h"

namespace {

float stripHeight() { return 0.0811f * W(); }

}  // namespace

// Reads the level at the time of the call, so once the level has risen this is already the
// following price. onBuy() charges row->price, not this value.
double uiScreenUpgrade::priceOf(const std::string& upgradeId) {
  return getUpgradePrice(upgradeId, playerStats.getUpgradeLevel(upgradeId), playerStats.stats.upgrade_price);
}

uiScreenUpgrade::~uiScreenUpgrade() = default;

// The panel must already be owned by a shared_ptr when the build steps run, because they call
// shared_from_this(). buildHeader() comes first, since buildRows() puts its rows into the list
// made there. The panel starts hidden.
std::shared_ptr<uiScreenUpgrade> uiScreenUpgrade::create(const Options& o) {
  auto p = std::make_shared<uiScreenUpgrade>();
  p->scene_ = o.scene;
  p->buildHeader();
  p->buildRows();
  p->update();
  placeComponent(p, o.parent, o.x, o.y, o.scale);
  p->isVisible = false;
  return p;
}

void uiScreenUpgrade::buildHeader() {
  const float w = W(), sh = stripHeight();
  addPanelHeader(this, "upgrades");

  const float iconSide = 0.78f * sh;
  const float left = -w / 2 + 0.025f * w;
  auto dpsIcon = engine::newImageRect(this, imgPath("ui_icon_damage_large"), iconSide, iconSide);
  dpsIcon->x = left + iconSide / 2;
  dpsIcon->y = sh / 2;
  auto dps = newBitmapText({.parent = this, .text = "DPS", .x = left + iconSide + 3, .y = sh / 2, .size = 0.4f * sh,
                            .font = std::string(FONT[2]), .align = "left"});
  const float plateW = 0.15f * w, plateH = 0.66f * sh;
  auto plate = engine::newRoundedRect(this, dps->x + dps->width() + 4 + plateW / 2, sh / 2, plateW, plateH, 6);
  plate->setFillColor(0, 0, 0, 0.45f);
  dpsBg = plate;
  tapDmg = newBitmapText({.parent = this, .text = "0", .x = plate->x, .y = sh / 2, .size = kDpsTextSize,
                          .font = std::string(FONT[2])});

  const float bh = 0.46f * 0.12f * w;
  float bw = 0.12f * w;
  auto stats = engine::newGroup(this);
  stats->y = sh / 2;
  stats->name = "upg_stats";
  auto plateImg = engine::newImageRect(stats.get(), imgPath("ui_back_rare"), bw, bh);
  auto label = newBitmapText({.parent = stats.get(), .text = upperText(lang.getString("stats")), .x = 0, .y = 0,
                              .size = kMinTextSize, .font = std::string(FONT[2])});
  // The label stands on the plate's face, between the wings. Where its word does not fit
  // there at the smallest readable size (Russian, Ukrainian) the plate grows wider.
  if (const PlateFace* f = plateFace("ui_back_rare")) {
    const float need = 1.05f * inkInParent(label.get()).width() / (1 - f->left - f->right);
    if (need > bw) {
      bw = need;
      plateImg->setWidth(bw);
    }
  }
  stats->x = w / 2 - 0.025f * w - bw / 2;
  fitTextToFace(label.get(), plateFaceRect("ui_back_rare", bw, bh), {.maxSize = 0.5f * bh});
  stats->addTouchListener(engine::tapListener(this, &uiScreenUpgrade::showPlayerStats));
  buttonStats = stats;

  const float lw = w - 12;
  auto list = engine::ScrollView::create(this, {.left = -lw / 2, .top = sh, .width = lw, .height = 100,
                                                .horizontalScrollDisabled = true, .backgroundColor = std::nullopt,
                                                .takeOverDistance = 12});
  list->name = "upg_list";
  holderView = list;
  updateSize(std::floor(0.55f * H() + 0.5f));
}

void uiScreenUpgrade::buildRows() {
  auto* list = holderView.get();
  const float cx = list->viewWidth() / 2;
  const auto m = UpgradeRowMetrics::current();
  const auto self = engine::handleOf(this);
  float y = 0.588f * m.rowH;
  int n = 0;
  for (const UpgradeRow& def : UPGRADE_ROWS) {
    ++n;
    std::shared_ptr<uiUpgradeTab> row;
    const std::string id(def.id);
    if (def.type == "upgrade") {
      row = uiTabUpgrade::create({.parent = list, .x = cx, .y = y, .id = id, .lvlToUnlock = def.levelToUnlock});
    } else if (def.type == "weaponSlot") {
      auto slot = uiTabWeaponSlot::create({.parent = list, .x = cx, .y = y, .id = id, .wepSlot = def.wepSlotNum,
                                           .lvlToUnlock = def.levelToUnlock, .screen = self});
      wepTabs[def.wepSlotNum] = slot;
      row = slot;
    } else {
      row = uiTabUpgradeBonus::create(
          {.parent = list, .x = cx, .y = y, .id = id, .lvlToUnlock = def.levelToUnlock, .newWorld = def.newWorld});
    }
    const std::string k = std::to_string(n);
    row->name = "upg_row_" + k;
    if (auto* f = row->iconBg.get()) f->name = "upg_icon_" + k;
    if (auto* b = row->buttonLocked.get()) b->name = "upg_locked_" + k;
    if (auto* b = row->buttonUpgrade.get()) {
      b->name = "upg_buy_" + k;
      // Not onTap: a tap on a disabled button still refreshes the counters and panels.
      b->addTouchListener(engine::tapListener(
          this, [row = engine::Handle<uiUpgradeTab>(row)](uiScreenUpgrade& p) { p.onBuy(row.get()); }));
    }
    tabs.push_back(row);
    y += 1.01f * m.rowH;
  }
  // Room under the last row, so that it scrolls fully into view.
  auto spacer = engine::newRect(list, cx, y - 1.01f * m.rowH + m.rowH / 2 + m.bgH / 4, 10, m.bgH / 2);
  spacer->alpha = 0;
}

void uiScreenUpgrade::onBuy(uiUpgradeTab* row) {
  if (auto* b = row ? row->buttonUpgrade.get() : nullptr; b && b->enabled) {
    if (row->id == "rebirth") {
      if (scene_.showRebirthWindow) scene_.showRebirthWindow();
      else if (auto* s = sceneHostOf(this)) s->showRebirthWindow();
    } else if (row->id == "quests") {
      if (scene_.showQuests) scene_.showQuests();
      else if (auto* s = sceneHostOf(this)) s->showScreen("quest", false, true);
    } else if (row->id != "skills") {
      playerStats.upgradeStat(row->id, 1);
      row->showUpgAnim();
      mngQuests.addQuestProgress(6, 1);
      mngAchievements.addProgress("buy_upgrade", 1);
    }
    // The price shown when the button was pressed; milestone rows cost nothing.
    resources.add("gold", -row->price);
  }
  if (scene_.updateRes) {
    scene_.updateRes();
  } else {
    if (auto* host = sceneHostOf(this)) host->updateRes();
  }
}

void uiScreenUpgrade::update() {
  const double gold = resources.get("gold");
  for (size_t i = 0; i < tabs.size() && i < UPGRADE_ROWS.size(); ++i) {
    auto* row = tabs[i].get();
    if (!row) continue;
    if (row->type == "bonus") {
      row->update({});
      continue;
    }
    const double price = priceOf(row->id);
    row->update({.price = price, .level = playerStats.getUpgradeLevel(row->id)});
    if (auto* b = row->buttonUpgrade.get()) {
      // Gold equal to the price is enough: at a price of 100, 100 gold enables the button and 99
      // disables it.
      if (gold < price) b->disable();
      else b->enable();
    }
    if (UPGRADE_ROWS[i].type == "weaponSlot") row->updateSelection();
  }
  updateDps();
}

void uiScreenUpgrade::updateSize(float top) {
  auto* list = holderView.get();
  if (!list) return;
  // The list starts under the panel's strip and ends above the bottom buttons.
  const float h = uiMainButtons::top() - (top + list->y) - 2;
  list->setSize(W() - 12, std::max(h, 1.0f));
}

void uiScreenUpgrade::closeScreen() {
  // Transitions on the panel are cancelled before it is removed, so that none goes on working on a
  // removed object.
  engine::transitions().cancel(this);
  isVisible = false;
  removeSelf();
}

void uiScreenUpgrade::checkForUnlcoks() {
  for (auto& t : tabs)
    if (auto* row = t.get()) row->chekLevel();
}

void uiScreenUpgrade::updateDps() {
  auto* t = tapDmg.get();
  auto* plate = dpsBg.get();
  if (!t || !plate) return;
  // An earlier long number may have been fitted with a smaller font; without going back to the
  // full size first, a short one would stay small.
  t->setFontSize(kDpsTextSize);
  t->setText(convertNumber(playerStats.DPS));
  scaleTextToWidth(t, 0.9f * plate->width());
}

void uiScreenUpgrade::updateAutoTap() {
  if (tabs.empty()) return;
  // Only the first row is asked, and only if it is a uiTabUpgrade; another kind of row at the top
  // makes this do nothing.
  if (auto* row = dynamic_cast<uiTabUpgrade*>(tabs.front().get())) row->updateAutoTap();
}

void uiScreenUpgrade::updateClassRow() {
  if (tabs.size() < 10) return;
  // Index 9 is the tenth entry of UPGRADE_ROWS, the row named upg_row_10. Moving entries in the
  // table changes which row is refreshed here.
  if (auto* row = tabs[9].get()) row->update({});
}

// Null for a slot number without a row, and also when the row itself is gone, so callers must test
// the result.
WeaponSlotRow* uiScreenUpgrade::weaponSlotRow(int slot) {
  auto it = wepTabs.find(slot);
  return it == wepTabs.end() ? nullptr : it->second.get();
}

void uiScreenUpgrade::showSlotSelection(int slot) {
  if (auto w = openWindow("weaponSlot", {.parent = parent(), .slot = slot})) wSlotSelect = w;
}

void uiScreenUpgrade::showPlayerStats() {
  openWindow("playerStats", {.parent = parent()});
}
