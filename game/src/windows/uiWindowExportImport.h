#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "engine/core/textField.h"
#include "src/model/saveSnapshot.h"
#include "src/ui/uiWindowBase.h"

class uiBaseButton;

// Shows the live save code for copying and takes a pasted or typed code, which it
// loads only once it has been checked.
class uiWindowExportImport : public uiWindowBase {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required: the game scene's group
    std::optional<float> x{}, y{};    // default: the centre of the content area
  };
  static std::shared_ptr<uiWindowExportImport> create(const Options& o);
  // The code fields' font at their size, made ready at the start: the save code is
  // thousands of characters in it.
  static void prepareText();

  engine::Handle<engine::TextField> exportCode, importCode;
  engine::Handle<uiBaseButton> exportBtn, pasterBtn, importBtn, buttonClose;

  bool codeValid = false;
  std::optional<SaveSnapshot> snapshot;

  // Checks a code and shows the outcome in the import box.
  void testCode(const std::string& text);

 private:
  void build();
};
