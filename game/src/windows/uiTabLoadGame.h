#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "engine/core/scrollView.h"
#include "src/model/saveSnapshot.h"

class uiBaseButton;

// One backup file in the backups list: a summary of its save, loading and deleting.
class uiTabLoadGame : public engine::Group {
 public:
  struct Options {
    engine::ScrollView* parent = nullptr;  // required: the backups list
    float x = 0, y = 0, w = 300, h = 100;
    std::string file_name{};
  };
  static std::shared_ptr<uiTabLoadGame> create(const Options& o);

  std::optional<SaveSnapshot> data;  // empty when the file gave no valid save
  std::string file;

  engine::Handle<engine::BitmapText> title;
  engine::Handle<engine::DisplayObject> icon, deleteBtn;
  engine::Handle<uiBaseButton> loadBtn;
  engine::Handle<engine::Group> values;  // the four images and values

  void deleteFile();

 private:
  void build(const Options& o);
  engine::ScrollView* list_ = nullptr;
  engine::Handle<engine::DisplayObject> listHandle_;
  float w_ = 0, h_ = 0;
};
