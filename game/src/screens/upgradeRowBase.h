#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"
#include "engine/core/particleEmitter.h"
#include "src/ui/uiBaseButton.h"

// What the panel hands a row on every refresh; a missing field keeps the row's own.
struct UpgradeRowUpdate {
  std::optional<double> price{};
  std::optional<int> level{};
};

// Sizes of one upgrade row for the current content width. The row's origin is the
// middle of the whole row: the title plate on top, the background under it.
struct UpgradeRowMetrics {
  float cw = 414;
  float w = 0, bgH = 0;          // background
  float plateW = 0, plateH = 0;  // title plate
  float rowH = 0;                // background + plate
  float frame = 0;               // icon frame side
  float buttonW = 0, buttonH = 0;
  float bgY = 0, plateY = 0, plateX = 0;
  float frameX = 0, frameY = 0;
  float buttonX = 0;
  float textLeft = 0;  // left edge of the title and info texts
  static UpgradeRowMetrics current();
};

// One row of the upgrade panel. Stat, weapon-slot and milestone rows share this look
// (background, title plate, icon frame with its level plate, info line, the buy and
// the locked button) and the few calls the panel makes.
class uiUpgradeTab : public engine::Group {
 public:
  std::string id;
  std::string type;  // "upgrade", "wepSlot" or "bonus"
  double price = 0;
  int lvlToUnlock = 0;
  bool unlocked = false;

  engine::Handle<uiBaseButton> buttonUpgrade, buttonLocked;
  engine::Handle<engine::DisplayObject> bg, titleBg, iconBg, lvlBg, icon;
  engine::Handle<engine::BitmapText> lvlNum, title, infoText, infoTextNum;
  engine::Handle<engine::ParticleEmitter> emitter;

  virtual void chekLevel() = 0;
  virtual void update(const UpgradeRowUpdate& u) = 0;
  virtual void showUpgAnim() {}
  virtual void updateSelection() {}

  const UpgradeRowMetrics& metrics() const { return m_; }

  static constexpr float kInfoSize = 11;
  static constexpr float kFigureGap = 4;

 protected:
  UpgradeRowMetrics m_ = UpgradeRowMetrics::current();
  float infoSize_ = kInfoSize;
  float reservedBelow_ = 0;  // room the info line leaves for a bar or a bonus line

  // Background, plate, the icon frame (its image given), level plate and number, title,
  // info line and its figure.
  void buildLook(const std::string& frameImage);
  // The buy button (a price under "LVL UP", or a plain label) and the locked button.
  void buildButtons(bool priceButton, const std::string& sound);
  // The price on the buy button, with its title kept inside the button.
  void setPriceLabel(double price);
  // A locked row is drawn desaturated.
  void setGreyed(bool grey);
  // The info line wraps within width (0: the usual info column).
  void setInfo(const std::string& text, float width = 0);
  // The figure after the info line's last letter, or under it when it does not fit.
  void placeFigure(float gap);
  // The particle effect over the icon frame, made stopped.
  void buildEmitter();
  float infoWidth() const;
};

// "a b", or the one that is not empty.
std::string joinWords(const std::string& a, const std::string& b);

// Figures shown to two decimals, cut rather than rounded. The tolerance keeps a product
// such as 0.12 x 19 (2.2799999...) from showing one hundredth too little.
double truncateFigure(double v);
