#include "src/windows/uiWindowSettings.h"

#include <algorithm>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngPlayerData.h"
#include "src/model/persist.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"
#include "src/ui/sfx.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/upperText.h"
#include "src/windows/windowRegistry.h"

namespace {

// The buttons' red is too dark to read as letters on the page's dark brown; the failed
// statuses take a lighter one.
constexpr Color kStatusRed{0.95, 0.36, 0.3};

void toggleOption(const std::string& key) {
  bool& opt = key == "music" ? GAME_OPTIONS.music : GAME_OPTIONS.sound;
  opt = !opt;
  if (key == "music") {
    if (!opt) {
      sfx::stopMusic();
    } else if (isBossFight) {
      sfx::loadMusic("boss_fight_1");
      sfx::playMusic();
    }
  }
  persist::storeOptions();
}

}  // namespace

std::shared_ptr<uiWindowSettings> uiWindowSettings::create(const Options& o) {
  auto s = std::make_shared<uiWindowSettings>();
  placeComponent(s, o.parent, o.x, o.y, 1);
  s->isVisible = false;
  s->build();
  return s;
}

void uiWindowSettings::build() {
  const float cw = engine::contentArea().width;
  const float winW = 0.72f * cw, sw = 0.1f * cw;

  int row = 0;
  for (const std::string key : {"music", "sound"}) {
    const float y = sw / 2 + 1.15f * sw * row++;
    newBitmapText({.parent = this, .text = upperText(lang.getString(key)), .x = -0.42f * winW, .y = y, .size = 24,
                   .font = std::string(FONT[2]), .align = "left"});
    auto sGroup = engine::newGroup(this);
    sGroup->name = key + "Switch";
    sGroup->x = 0.42f * winW - sw / 2;
    sGroup->y = y;
    auto on = engine::newImageRect(sGroup.get(), imgPath("ui_button_on"), sw, sw);
    auto off = engine::newImageRect(sGroup.get(), imgPath("ui_button_off"), sw, sw);
    (key == "music" ? musicOn : soundOn) = on;
    (key == "music" ? musicOff : soundOff) = off;
    sGroup->addTouchListener(engine::tapListener(this, [key](uiWindowSettings& w) {
      toggleOption(key);
      w.refreshSwitches();
    }));
  }
  refreshSwitches();

  auto block = engine::newGroup(this);
  block->name = "gameData";
  block->y = 2.45f * sw;
  gameData = block;
  auto heading = newBitmapText({.parent = block.get(), .text = upperText(lang.getString("game_data")), .y = 0,
                                .size = 22, .font = std::string(FONT[2])});
  heading->y = 0;
  // Save and load side by side, the long export/import label on the full width under
  // them: three in one row would leave every label too small to read in Russian.
  const float inner = winW / 1.1f, gap = 0.022f * inner, bh = 0.1f * inner;
  const float by = heading->height() / 2 + gap + 0.649f * bh;
  const float half = (inner - gap) / 2 / 1.1002f, full = 0.8f * inner / 1.1002f;
  const float row2 = by + 1.298f * bh + gap;
  auto save = uiBaseButton::create({.parent = block.get(), .x = -(inner + gap) / 4, .y = by, .w = half, .h = bh,
                                    .color = MY_COLORS.ui_base_button_blue,
                                    .label = upperText(lang.getString("save"))});
  save->name = "settingsSave";
  auto load = uiBaseButton::create({.parent = block.get(), .x = (inner + gap) / 4, .y = by, .w = half, .h = bh,
                                    .color = MY_COLORS.ui_base_button_green,
                                    .label = upperText(lang.getString("load"))});
  load->name = "settingsLoad";
  auto ex = uiBaseButton::create(
      {.parent = block.get(), .x = 0, .y = row2, .w = full, .h = bh,
       .label = upperText(lang.getString("export")) + " / " + upperText(lang.getString("import"))});
  ex->name = "settingsExportImport";
  // The three labels share one size.
  float common = 64;
  for (auto* b : {save.get(), load.get(), ex.get()})
    if (auto* l = b->label.get()) common = std::min(common, l->fontSize());
  for (auto* b : {save.get(), load.get(), ex.get()})
    if (auto* l = b->label.get()) l->setFontSize(common);

  auto confirm = newBitmapText({.parent = this, .text = upperText(lang.getString("saved")) + "!",
                                .y = block->y + row2 + 0.649f * bh + gap + 9, .size = 18, .font = std::string(FONT[2])});
  confirm->name = "saveConfirm";
  recolorBitmapText(confirm->raw(), MY_COLORS.ui_base_button_green);
  confirm->isVisible = false;
  saveConfirm = confirm;

  save->onTap(this, [](uiWindowSettings& w) {
    // The progress itself first: a backup alone is not what "saved" promises.
    const bool progress = persist::saveAndFlush();
    w.showSaveResult(mngPlayerData.saveToFile(), progress);
  });
  // The save windows open over the game, beside the menu that holds this page.
  auto overGame = [](uiWindowSettings& w) -> engine::Group* { return w.parent() ? w.parent()->parent() : nullptr; };
  load->onTap(this, [overGame](uiWindowSettings& w) { openWindow("loadGame", {.parent = overGame(w)}); });
  ex->onTap(this, [overGame](uiWindowSettings& w) { openWindow("exportImport", {.parent = overGame(w)}); });
}

// "SAVED!" only when the save files and the backup were both written; a backup that
// failed, or one written while the save files could not be, says so in its place.
void uiWindowSettings::showSaveResult(bool backupWritten, bool progressWritten) {
  auto* c = saveConfirm.get();
  if (!c) return;
  const bool saved = backupWritten && progressWritten;
  const char* key = saved ? "saved" : backupWritten ? "backup_only_saved" : "save_failed";
  c->setText(upperText(lang.getString(key)) + "!");
  recolorBitmapText(c->raw(), saved ? MY_COLORS.ui_base_button_green : kStatusRed);
  c->isVisible = true;
}

void uiWindowSettings::refreshSwitches() {
  if (auto* o = musicOn.get()) o->isVisible = GAME_OPTIONS.music;
  if (auto* o = musicOff.get()) o->isVisible = !GAME_OPTIONS.music;
  if (auto* o = soundOn.get()) o->isVisible = GAME_OPTIONS.sound;
  if (auto* o = soundOff.get()) o->isVisible = !GAME_OPTIONS.sound;
}
