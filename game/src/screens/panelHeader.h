#pragma once
#include <memory>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"

// What every lower panel starts with: an opaque backing, so a tap on the panel never
// reaches the battle under it, and the title strip across its top edge.
struct PanelHeader {
  std::shared_ptr<engine::DisplayObject> strip;
  std::shared_ptr<engine::BitmapText> title;
  float stripHeight = 0;
};

PanelHeader addPanelHeader(engine::Group* panel, const std::string& titleKey);
