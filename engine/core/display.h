#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/displayObject.h"
#include "engine/core/group.h"

namespace engine {

// Factories. A non-null parent takes ownership (the object goes on top of it);
// the returned shared_ptr is only for building: keep weak Handles in fields.
std::shared_ptr<Group> newGroup(Group* parent = nullptr);
// A group clipping its children to w x h centred on its origin.
std::shared_ptr<Group> newContainer(Group* parent, float w, float h);
std::shared_ptr<DisplayObject> newRect(Group* parent, float x, float y, float w, float h);
std::shared_ptr<DisplayObject> newRoundedRect(Group* parent, float x, float y, float w, float h, float radius);
std::shared_ptr<DisplayObject> newCircle(Group* parent, float x, float y, float radius);
// Vertices in any frame: the polygon's box is centred on (x, y) at the default anchor.
std::shared_ptr<DisplayObject> newPolygon(Group* parent, float x, float y, std::vector<Point> vertices);
// A PNG from the resource folder at its natural size, or at w x h. A missing or
// corrupt file draws nothing (the backend says so once on the console).
std::shared_ptr<DisplayObject> newImage(Group* parent, const std::string& path, float x = 0, float y = 0);
std::shared_ptr<DisplayObject> newImageRect(Group* parent, const std::string& path, float w, float h);

}  // namespace engine
