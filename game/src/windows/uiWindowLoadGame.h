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
// and deletes the rest. Backups that cannot be read are told in one alert, once every
// row is made. Each row reads and checks its file, so the tap that opens the window
// makes only the rows in view and the following frames make the rest, a few a frame.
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
  bool allRowsMade() const { return data_cards.size() == kept_.size(); }

  static constexpr size_t kRowsAtOnce = 5;    // the list shows four and the top of a fifth
  static constexpr size_t kRowsPerFrame = 3;

 private:
  void build();
  // Up to count more rows; true once every row is made (the unreadable ones told then).
  bool makeRows(size_t count);
  void tellUnreadable(int count);
  std::vector<std::string> kept_;  // the backups that get a row, newest first
  int unreadable_ = 0;
};
