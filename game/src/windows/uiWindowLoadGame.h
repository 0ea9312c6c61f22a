#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "engine/core/scrollView.h"

class uiBaseButton;
class uiTabLoadGame;

// The backup files, newest name first; keeps the 33 last names and deletes the rest.
class uiWindowLoadGame : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required: the game scene's group
    std::optional<float> x{}, y{};    // default: the centre of the content area
  };
  static std::shared_ptr<uiWindowLoadGame> create(const Options& o);
  static constexpr int kMaxBackups = 33;

  engine::Handle<engine::ScrollView> holder;
  engine::Handle<uiBaseButton> buttonClose;
  std::vector<engine::Handle<uiTabLoadGame>> data_cards;

 private:
  void build();
};
