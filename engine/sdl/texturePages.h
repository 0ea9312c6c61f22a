#pragma once
#include <cstddef>

namespace engine::texturePages {

// A texture of the software renderer is fresh memory, and the first touch of megabytes
// of fresh pages costs milliseconds on the frame thread. The decoding thread touches a
// block of a large picture's size ahead; SDL's allocation of that size takes it.
// Routes SDL's allocations through here (idempotent); they stay the C library's.
void install();
// On the decoding thread: a block for a texture of this many bytes of pixels.
void prepare(size_t pixelBytes);
// Blocks waiting for their texture (tests).
size_t held();

}  // namespace engine::texturePages
