#pragma once
#include "engine/core/contentArea.h"

// The content area's width and height in points: what screens lay themselves out by.
inline float W() { return engine::contentArea().width; }
inline float H() { return engine::contentArea().height; }
