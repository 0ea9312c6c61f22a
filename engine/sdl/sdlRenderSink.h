#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/render.h"
#include "engine/sdl/pixelTextures.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// Draws the core's pieces with an SDL renderer (window or software): images as
// textures with colour and alpha modulation, shapes through SDL_RenderGeometry.
// Every texture it makes is scaled the way its backend asks (smooth or by the nearest
// texel), whatever SDL's process-wide hint says when it is made.
class SdlRenderSink : public RenderSink {
 public:
  SdlRenderSink(SDL_Renderer* renderer, bool smoothScaling);
  ~SdlRenderSink() override;
  SdlRenderSink(const SdlRenderSink&) = delete;
  SdlRenderSink& operator=(const SdlRenderSink&) = delete;

  // pixel = content * scale + offset
  void setMapping(float scale, float offsetX, float offsetY);
  void clipTo(const Rect* contentRect) override;
  void drawImage(const std::string& path, FillEffect effect, const Affine& m, const Rect& box,
                 Color modulate) override;
  void drawImagePart(const std::string& path, FillEffect effect, const Affine& m, const Rect& box, Color modulate,
                     const Rect* region, BlendMode blend) override;
  void drawTriangles(const Vertex* v, int count, const int* indices, int indexCount) override;
  bool beginMask(const std::string& path, const Affine& m, const Rect& box) override;
  void endMask() override;
  void dropTextures();
  // Makes textures of pictures decoded ahead of need, for about budgetMs: a screen that
  // opens later finds them ready, and no frame makes many at once. A large picture goes
  // up in bands of rows over several calls; drawn before it is complete, the rest goes
  // up at once.
  void uploadAhead(double budgetMs);
  // Time spent making textures (decoding, greyed copies, uploads) since the last call:
  // the part of drawing that is not rasterising.
  double takeTextureMs();
  // Bytes of pixels held by the image textures, and the paths with the bytes of each.
  size_t textureBytes(std::vector<std::pair<size_t, std::string>>* byImage = nullptr) const;
  // SDL's software renderer rotates copies slowly; triangles serve it better.
  void setRotateWithGeometry(bool on) { rotateWithGeometry_ = on; }

 private:
  SDL_Texture* texture(const std::string& path, FillEffect effect);
  // A texture made ahead in bands of rows, so a large picture spreads over frames.
  struct Partial {
    std::string key, path;
    FillEffect effect = FillEffect::None;
    SDL_Texture* tex = nullptr;
    int row = 0;
  };
  bool startPartial(const std::string& path, FillEffect effect);
  bool uploadBand(bool toTheEnd);  // true when the texture is complete
  void dropPartial();
  SDL_Texture* prepared(SDL_Texture* t) const;  // blending and scaling set; null stays null
  SDL_Renderer* r_;
  bool smooth_;
  std::optional<Partial> partial_;
  float scale_ = 1, ox_ = 0, oy_ = 0;
  std::map<std::string, SDL_Texture*> textures_;  // nullptr remembers a missing image
  PixelTextures pixels_;  // video frames and TrueType text
  std::vector<SDL_Vertex> buf_;
  std::vector<int> indices_;
  // Masked groups draw into an offscreen layer, then go through the mask's alpha.
  struct Layer {
    SDL_Texture* target;
    SDL_Texture* previous;
    int x, y, w, h;  // pixels of the outer target
    float ox, oy;    // the mapping before the layer
    std::string mask;
    Affine maskToContent;
    Rect box;
  };
  void applyClip();
  std::vector<Layer> layers_;
  bool hasClip_ = false;
  Rect clip_;
  int generation_ = -1;
  int releaseListener_ = 0;
  double textureMs_ = 0;
  bool rotateWithGeometry_ = false;
};

}  // namespace engine
