#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "engine/core/scrollView.h"
#include "src/ui/uiWindowBase.h"

class uiBaseButton;
class uiTabLoadGame;

// The backup files, newest first by the moment in their names; keeps the 33 newest
// and deletes the rest. Backups that cannot be read are told in one alert.
class uiWindowLoadGame : public uiWindowBase {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required: the game scene's group
    std::optional<float> x{}, y{};    // default: the centre of the content area
  };
  static std::shared_ptr<uiWindowLoadGame> create(const Options& o);

  engine::Handle<engine::ScrollView> holder;
  engine::Handle<uiBaseButton> buttonClose;
  std::vector<engine::Handle<uiTabLoadGame>> data_cards;

 private:
  void build();
  void tellUnreadable(int count);
};
