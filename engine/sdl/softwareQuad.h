#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/geometry.h"

namespace engine {

// SDL's software rasterizer finds a pixel's texel in 32-bit integers: a triangle's area
// (in its half pixels) times the texel coordinate of one corner must stay below 2^31,
// or the texel it reads lies far outside the texture (a crash, or stray colours). A
// picture of 768 texels drawn over 840 pixels or more is past that, so a quad is cut
// into a grid of cells small enough for it; a smaller one stays its two triangles.
//
// How many cells a side: pixelArea is the quad's area in pixels, maxTexel the largest
// texel coordinate its corners reach. 0 means too large to draw in any number.
int softwareQuadCells(double pixelArea, int maxTexel);

struct TexturedQuad {
  Affine px;            // the box's points to pixels
  Rect box;             // in the box's own units
  float u0, v0, u1, v1;  // texture coordinates of the box's corners
  int maxTexel;
  SDL_Color color;
  Rect target;  // pixels drawn to: cells wholly outside it are left out
};

// The quad's triangles, as vertices and indices for SDL_RenderGeometry. Neighbouring
// cells share their corners exactly, so no pixel falls between them.
void softwareQuadTriangles(const TexturedQuad& q, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

}  // namespace engine
