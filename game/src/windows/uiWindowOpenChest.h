#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "src/ui/rewardRecords.h"
#include "src/ui/uiWindowBase.h"

class uiBaseButton;
class uiCollectionCard;

// Opens one chest. The weapon is rolled and granted as soon as the chest is shut, in
// one save with what paid for it; twelve quick taps on the chest only reveal it.
// Afterwards another chest of the same kind can be opened for the same gems, or the
// window closed.
class uiWindowOpenChest : public uiWindowBase {
 public:
  // What the window asks of the game scene. Left empty, the scene above the window's
  // parent layer answers.
  struct SceneCalls {
    std::function<void()> updateRes;
    std::function<void(const std::string& buttonId)> showAlert;
  };
  struct Options {
    engine::Group* parent = nullptr;  // required: the scene's interface layer
    std::string id = "chest_01";      // chest id, selects the loot
    std::string chestImg = "ui_icon_chest_1";
    double price = 0;                 // gems of each further opening
    std::function<void()> pay{};      // what pays for the first one
    std::optional<float> x{}, y{};    // default: the centre of the content area
    float scale = 1;
    SceneCalls scene{};
  };
  static std::shared_ptr<uiWindowOpenChest> create(const Options& o);
  static std::shared_ptr<uiWindowOpenChest> create(engine::Group* parent, const ChestOpenRequest& r);

  static constexpr int kTapsToOpen = 12;

  std::string id;
  double price = 0;
  int numberOfTaps = 0;
  bool closed = true;
  std::string currentItem;

  engine::Handle<engine::DisplayObject> chest, splash, bbg;
  engine::Handle<uiCollectionCard> card;
  engine::Handle<engine::BitmapText> txtInfo, txtTapToOpen;
  engine::Handle<uiBaseButton> buttonOpen, buttonClose;

  // A tap that ended on the dim layer.
  void tapChest();
  // What the two buttons do once their touch ended.
  void openMore();
  void close();

 private:
  void build(const Options& o);
  void grant(const std::function<void()>& pay);
  void hitAnimation();
  void openChest();
  void showResult();
  void callUpdateRes();

  SceneCalls scene_;
  float cardY_ = 0;
  float cardW_ = 0;
};
