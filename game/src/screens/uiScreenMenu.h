#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"
#include "src/windows/screenProtocol.h"

class uiBaseWindowBg;
class uiBaseButton;
class uiBaseWindowTitle;

// The menu window: main page, help, credits and settings in one frame, with the
// community links below. Closed only through its dim layer.
class uiScreenMenu : public uiOverlay {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required: the game scene's group
    float x = 0, y = 0, scale = 1;
  };
  static std::shared_ptr<uiScreenMenu> create(const Options& o);

  // "main", "help", "credits", "settings".
  std::map<std::string, engine::Handle<engine::Group>> windows;
  engine::Handle<uiBaseWindowBg> bg;
  engine::Handle<engine::BitmapText> title;
  engine::Handle<uiBaseWindowTitle> titlePlate;
  engine::Handle<uiBaseButton> buttonBack;

  void switchScreen(const std::string& name);
  void update() override;
  void closeScreen();

  // The left community image for a language.
  static std::string leftSocialImage(const std::string& language);

 private:
  void build();
  void buildMainPage(float winW, float top);
  void buildCommunity(float winW, float top);
};
