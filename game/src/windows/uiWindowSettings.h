#pragma once
#include <memory>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"

// The settings page: music and sound switches and the game-data block.
class uiWindowSettings : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // the menu
    float x = 0, y = 0;
  };
  static std::shared_ptr<uiWindowSettings> create(const Options& o);

  engine::Handle<engine::DisplayObject> musicOn, musicOff, soundOn, soundOff;
  engine::Handle<engine::Group> gameData;
  engine::Handle<engine::BitmapText> saveConfirm;

  void refreshSwitches();
  // Shows under the block what the save button wrote: the save files and a backup,
  // only the backup, or no backup.
  void showSaveResult(bool backupWritten, bool progressWritten);

 private:
  void build();
};
