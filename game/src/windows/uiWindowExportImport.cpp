#include "src/windows/uiWindowExportImport.h"

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/ttfText.h"
#include "engine/services/clipboard.h"
#include "libs/look.h"
#include "libs/lang.h"
#include "libs/quenlithDisplay.h"
#include "src/model/mngPlayerData.h"
#include "src/model/persist.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/sceneHost.h"
#include "src/ui/screenDim.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBaseWindowBg.h"
#include "src/ui/uiBaseWindowTitle.h"
#include "src/ui/upperText.h"

namespace {
constexpr engine::Color kGreen{0, 0.6f, 0, 1};
constexpr float kCodeSize = 0.017f;  // of the content height
constexpr engine::Color kRed{0.85f, 0.1f, 0.1f, 1};

// Codes are often pasted with blanks or line breaks around them.
std::string trimmed(const std::string& s) {
  // For " \nAB C\n" b is 2 and the last kept index 5, so substr takes 5 - 2 + 1 = 4 characters,
  // "AB C"; blanks inside the text stay.
  const auto b = s.find_first_not_of(" \t\r\n");
  // Empty or blank text has no start; substr with npos as its position would throw.
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}
}  // namespace

// The size has to equal codeSize in build, or the font made ready is not the one the boxes use.
void uiWindowExportImport::prepareText() { engine::prepareTtf(engine::kTtfBold, kCodeSize * engine::contentArea().height); }

std::shared_ptr<uiWindowExportImport> uiWindowExportImport::create(const Options& o) {
  auto win = std::make_shared<uiWindowExportImport>();
  const auto& area = engine::contentArea();
  // Placed before build, which reads x and y to centre the dim layer.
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
    importCode->setText(lang.getString("code_invalid"));
    importCode->setTextColor(kRed);
    if (importBtn) importBtn->disable();
  }
}

void uiWindowExportImport::build() {
  const auto& area = engine::contentArea();
  const float cw = area.width, ch = area.height;
  auto self = engine::handleOf(this);

  auto dim = addScreenDim(this, {.name = "exportDim", .alpha = 0.75f});

  // The frame lies outside the centre, so the whole window is 72 % of the width.
  const float bgW = 0.72f * cw / 1.1f;
  const float boxW = 0.92f * bgW, boxH = 0.085f * ch, codeSize = kCodeSize * ch;
  const float headSize = 0.026f * ch, infoSize = 0.0155f * ch, gap = 0.012f * ch;
  const float btnW = 0.44f * bgW, btnH = 0.034f * ch, btnFrameH = 1.298f * btnH;
  const float plateH = 0.12f * cw;

  // Laid out from the top of the centre downwards in `body`, then centred.
  auto body = engine::newGroup(this);
  float yy = 0.55f * plateH;
  auto heading = [&](const std::string& key) {
    auto t = newBitmapText({.parent = body.get(), .text = upperText(lang.getString(key)), .y = 0, .size = headSize,
                            .font = std::string(FONT[2])});
    scaleTextToWidth(t.get(), boxW, headSize);
    t->y = yy + t->height() / 2;
    yy += t->height() + 0.3f * gap;
    t->name = key + "Heading";
  };
  auto info = [&](const std::string& key) {
    auto t = newBitmapText({.parent = body.get(), .text = lang.getString(key), .y = 0, .size = infoSize,
                            .font = std::string(FONT[1]), .width = boxW});
    t->y = yy + t->height() / 2;
    yy += t->height() + gap;
    t->name = key + "Text";
  };
  auto box = [&](bool editable) {
    auto f = engine::TextField::create(body.get(), {.x = 0, .y = yy + boxH / 2, .width = boxW, .height = boxH,
                                                    .multiline = true, .editable = editable,
                                                    .text = editable ? "" : mngPlayerData.getString(),
                                                    .placeholder = editable ? lang.getString("code_paste_here") : "",
                                                    .fontSize = codeSize,
                                                    .textColor = editable ? kGreen : engine::Color{0, 0, 0, 1},
                                                    .returnKey = "done"});
    yy += boxH + gap;
    return f;
  };
  auto button = [&](float bx, const std::string& label, const Color& color) {
    auto b = uiBaseButton::create({.parent = body.get(), .x = bx, .y = yy + btnFrameH / 2, .w = btnW, .h = btnH,
                                   .color = color, .label = label});
    return b;
  };

  heading("export");
  info("export_info");
  exportCode = box(false);
  exportCode->name = "exportCode";
  exportBtn = button(0, lang.getString("copy"), uiBaseButton::kDefaultColor);
  exportBtn->name = "exportBtn";
  exportBtn->onTap(this, [](uiWindowExportImport& w) {
    if (w.exportCode) engine::clipboard().setText(w.exportCode->text());
  });
  yy += btnFrameH + 1.5f * gap;

  heading("import");
  info("import_info");
  importCode = box(true);
  importCode->name = "importCode";
  importCode->addListener([self](const engine::TextFieldEvent& e) {
    if (self && (e.phase == "ended" || e.phase == "submitted")) self->testCode(e.text);
  });
  const float side = 0.26f * bgW;
  pasterBtn = button(-side, lang.getString("paste"), uiBaseButton::kDefaultColor);
  pasterBtn->name = "pasterBtn";
  pasterBtn->onTap(this, [self](uiWindowExportImport&) {
    engine::clipboard().getText([self] { return bool(self); }, [self](std::optional<std::string> text) {
      if (text && self) self->testCode(*text);
    });
  });
  importBtn = button(side, upperText(lang.getString("import")), MY_COLORS.ui_base_button_blue);
  importBtn->name = "importBtn";
  importBtn->disable();
  importBtn->onTap(this, [](uiWindowExportImport& w) {
    if (!w.codeValid || !w.snapshot) return;
    const SaveSnapshot s = *w.snapshot;
    mngPlayerData.loadTableToGame(s);
    saveGame();
    if (auto* g = sceneHostOf(&w)) g->onGameDataReset();
  });
  yy += btnFrameH + 1.5f * gap;

  buttonClose = button(0, lang.getString("close"), MY_COLORS.ui_base_button_red);
  buttonClose->name = "exportClose";
  buttonClose->onTap(this, &uiWindowExportImport::removeSelf);
  yy += btnFrameH + 0.5f * gap;

  // The frame adds 0.05 of the width above and below the centre.
  const float bgH = yy;
  body->y = -bgH / 2;
  auto bg = uiBaseWindowBg::create({.parent = this, .w = bgW, .h = bgH});
  bg->name = "exportWindow";
  const float top = -bgH / 2 - 0.05f * bgW;
  auto plate = uiBaseWindowTitle::create({.parent = this, .y = top + 0.1f * plateH, .w = 0.4f * cw, .h = plateH});
  auto t = newBitmapText({.parent = this, .text = upperText(lang.getString("game_data")), .y = plate->y,
                          .size = 0.42f * plateH, .font = std::string(FONT[2])});
  plate->fitTitle(t.get(), 0.42f * plateH);
  // Under the content, over the dim layer.
  bg->toBack();
  dim->toBack();
  body->toFront();
  t->toFront();
}
