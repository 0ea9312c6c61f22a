#include "src/windows/uiWindowExportImport.h"

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "engine/services/clipboard.h"
#include "scene/gameScene.h"
#include "libs/lang.h"
#include "libs/quenlithDisplay.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngPlayerData.h"
#include "src/model/persist.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBaseWindowBg.h"
#include "src/ui/uiBaseWindowTitle.h"
#include "src/ui/upperText.h"

namespace {
constexpr engine::Color kGreen{0, 0.6f, 0, 1};
constexpr engine::Color kRed{0.85f, 0.1f, 0.1f, 1};

// Codes are often pasted with blanks or line breaks around them.
std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}
}  // namespace

std::shared_ptr<uiWindowExportImport> uiWindowExportImport::create(const Options& o) {
  auto win = std::make_shared<uiWindowExportImport>();
  const auto& area = engine::contentArea();
  placeComponent(win, o.parent, o.x.value_or(area.width / 2), o.y.value_or(area.height / 2), 1);
  win->build();
  return win;
}

void uiWindowExportImport::testCode(const std::string& text) {
  auto s = mngPlayerData.getData(trimmed(text));
  if (!importCode) return;
  if (s) {
    snapshot = std::move(s);
    codeValid = true;
    importCode->setText(text);
    importCode->setTextColor(kGreen);
    if (importBtn) importBtn->enable();
  } else {
    snapshot.reset();
    codeValid = false;
    importCode->setText("Invalid Data or Code");
    importCode->setTextColor(kRed);
    if (importBtn) importBtn->disable();
  }
}

void uiWindowExportImport::build() {
  const auto& area = engine::contentArea();
  const float cw = area.width, ch = area.height;
  engine::Handle<uiWindowExportImport> self(std::static_pointer_cast<uiWindowExportImport>(shared_from_this()));

  auto dim = engine::newRect(this, cw / 2 - x, ch / 2 - y, cw, ch);
  dim->setFillColor(0, 0, 0);
  dim->alpha = 0.75f;
  dim->name = "exportDim";
  dim->addTouchListener([](engine::TouchEvent&) { return true; });

  const float bgW = 0.72f * cw, bgH = 0.62f * ch;
  uiBaseWindowBg::create({.parent = this, .w = bgW, .h = bgH});
  const float top = -bgH / 2 - 0.05f * bgW;
  const float plateH = 0.14f * cw;
  auto plate = uiBaseWindowTitle::create({.parent = this, .y = top + 0.1f * plateH, .w = 0.4f * cw, .h = plateH});
  auto t = newBitmapText({.parent = this, .text = upperText(lang.getString("game_data")), .y = plate->y,
                          .size = 0.4f * plateH, .font = std::string(FONT[2])});
  scaleTextToWidth(t.get(), 0.5f * cw, 0.4f * plateH);

  const float boxW = 0.9f * bgW, boxH = 0.09f * ch, textSize = 0.028f * ch;
  const float btnW = 0.3f * bgW, btnH = 0.05f * ch;
  auto heading = [&](const std::string& key, float yy) {
    newBitmapText({.parent = this, .text = upperText(lang.getString(key)), .y = yy, .size = 1.2f * textSize,
                   .font = std::string(FONT[2])});
  };
  auto info = [&](const std::string& key, float yy) {
    auto i = newBitmapText({.parent = this, .text = lang.getString(key), .y = yy, .size = 0.7f * textSize,
                            .font = std::string(FONT[1]), .width = boxW});
    scaleTextToWidth(i.get(), boxW, 0.7f * textSize);
  };
  // A handler that acts on "ended" of an enabled button and always consumes.
  auto onTap = [](engine::Handle<uiBaseButton> b, std::function<void()> fn) {
    b->addTouchListener([b, fn](engine::TouchEvent& e) {
      if (e.phase == engine::TouchPhase::Ended && b && b->enabled) fn();
      return true;
    });
  };

  float yy = top + 0.9f * plateH;
  heading("export", yy);
  info("export_info", yy += 0.04f * ch);
  exportCode = engine::TextField::create(this, {.x = 0, .y = yy += 0.07f * ch, .width = boxW, .height = boxH,
                                                .multiline = true, .editable = false,
                                                .text = mngPlayerData.getString(), .fontSize = 0.6f * textSize});
  exportCode->name = "exportCode";
  exportBtn = uiBaseButton::create({.parent = this, .y = yy += 0.085f * ch, .w = btnW, .h = btnH,
                                    .label = lang.getString("copy")});
  exportBtn->name = "exportBtn";
  onTap(exportBtn, [self] {
    if (self && self->exportCode) engine::clipboard().setText(self->exportCode->text());
  });

  heading("import", yy += 0.07f * ch);
  info("import_info", yy += 0.04f * ch);
  importCode = engine::TextField::create(this, {.x = 0, .y = yy += 0.07f * ch, .width = boxW, .height = boxH,
                                                .multiline = true, .editable = true,
                                                .placeholder = "Paste code here", .fontSize = 0.6f * textSize,
                                                .textColor = kGreen, .returnKey = "done"});
  importCode->name = "importCode";
  importCode->addListener([self](const engine::TextFieldEvent& e) {
    if (self && (e.phase == "ended" || e.phase == "submitted")) self->testCode(e.text);
  });
  yy += 0.085f * ch;
  pasterBtn = uiBaseButton::create({.parent = this, .x = -0.2f * bgW, .y = yy, .w = btnW, .h = btnH,
                                    .label = lang.getString("paste")});
  pasterBtn->name = "pasterBtn";
  onTap(pasterBtn, [self] {
    engine::clipboard().getText([self] { return bool(self); }, [self](std::optional<std::string> text) {
      if (text && self) self->testCode(*text);
    });
  });
  importBtn = uiBaseButton::create({.parent = this, .x = 0.2f * bgW, .y = yy, .w = btnW, .h = btnH,
                                    .color = MY_COLORS.ui_base_button_blue,
                                    .label = upperText(lang.getString("import"))});
  importBtn->name = "importBtn";
  importBtn->disable();
  onTap(importBtn, [self] {
    if (!self || !self->codeValid || !self->snapshot) return;
    const SaveSnapshot s = *self->snapshot;
    mngPlayerData.loadTableToGame(s);
    saveGame();
    if (auto* g = currentGameScene()) g->onGameDataReset();
  });

  buttonClose = uiBaseButton::create({.parent = this, .y = bgH / 2 - 0.6f * btnH, .w = btnW, .h = btnH,
                                      .color = MY_COLORS.ui_base_button_red, .label = lang.getString("close")});
  buttonClose->name = "exportClose";
  onTap(buttonClose, [self] {
    if (self && !self->isGone()) self->removeSelf();
  });
}
