#include "engine/headless/headless.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "engine/core/contentArea.h"
#include "engine/core/events.h"
#include "engine/core/images.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/textInput.h"
#include "engine/core/scenes.h"
#include "engine/core/touch.h"
#include "engine/headless/headlessServices.h"
#include "engine/sdl/imageStore.h"
#include "engine/sdl/sdlRenderSink.h"
#include "engine/services/clock.h"

namespace engine {

Color Frame::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Rows lie one after another, four bytes a pixel: in a frame 320 wide, pixel (2, 1) starts at
  // byte 1288.
  const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

struct Headless::Impl {
  Options opt;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderSink> sink;
  TreeRenderer tree;
  int64_t frameOrigin = 0;
  int64_t frames = 0;

  // Counted from the origin instead of adding a rounded step each time, so rounding never piles
  // up. At a rate of 60, frames would fall 16, 33 and 50 ms after the origin.
  int64_t nextFrameAt() const { return frameOrigin + (frames + 1) * 1000 / Events::kFrameRate; }
};

Headless::Headless() : Headless(Options{}) {}

Headless::Headless(const Options& options) : impl_(std::make_unique<Impl>()) {
  impl_->opt = options;
  if (options.resetEngine) resetEngine();
  clock().setManual(true);
  // A run starts at the system's time, on a whole second: a clock left by an earlier run
  // would start this one in its past or future, and where the seconds turn over would
  // depend on the moment the run started.
  clock().setWallSeconds(systemWallSeconds());
  impl_->frameOrigin = clock().millis();
  if (!options.resourceDir.empty() && options.resourceDir != resourceDir()) {
    setResourceDir(options.resourceDir);
    imageStore().clear();  // same names may mean other files now
  }
  // Nothing headless may open a window, whoever starts SDL's video later and whatever the
  // environment asks for.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  IMG_Init(IMG_INIT_PNG);
  useImageStore();
  installHeadlessServices();
  contentArea() = ContentArea::fromScreen(options.width, options.height);
  impl_->target = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (impl_->target) impl_->renderer = SDL_CreateSoftwareRenderer(impl_->target);
  if (!impl_->renderer) logLine(std::string("headless: no software renderer (") + SDL_GetError() + ")");
  else {
    // Pictures are scaled by their nearest texel: frames are the same on every machine.
    impl_->sink = std::make_unique<SdlRenderSink>(impl_->renderer, false);
    impl_->sink->setRotateWithGeometry(true);
  }
}

Headless::~Headless() {
  // Taken down in reverse order: the sink was built on the renderer, and the renderer draws into
  // the surface.
  impl_->sink.reset();
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->target) SDL_FreeSurface(impl_->target);
}

// Stops the clock at each frame's due time, so that a frame sees its own time and not the end of
// the wait. A frame due exactly at the end still runs, and a negative wait counts as 0.
void Headless::advance(int ms) {
  int64_t end = clock().millis() + std::max(0, ms);
  while (impl_->nextFrameAt() <= end) {
    // Read before frames goes up, since the due time is worked out from it.
    int64_t at = impl_->nextFrameAt();
    clock().advance(at - clock().millis());
    ++impl_->frames;
    runFrame();
  }
  clock().advance(end - clock().millis());
}

// One frame covers the whole gap, as after a stall. The frame count restarts from here; otherwise
// the next advance() would run the frames that were skipped.
void Headless::longFrame(int ms) {
  clock().advance(std::max(0, ms));
  impl_->frameOrigin = clock().millis();
  impl_->frames = 0;
  runFrame();
}

void Headless::setWallSeconds(int64_t s) { clock().setWallSeconds(s); }

bool Headless::touchBegan(float x, float y, int id) {
  // Text input hears of the press first, whether or not a touch listener then takes it.
  textInput().pointerDown(x, y);
  return touches().dispatch(id, TouchPhase::Began, x, y);
}
bool Headless::touchMoved(float x, float y, int id) { return touches().dispatch(id, TouchPhase::Moved, x, y); }
bool Headless::touchEnded(float x, float y, int id) { return touches().dispatch(id, TouchPhase::Ended, x, y); }

// Both calls are made before the results are joined, so the touch ends even when nobody took its
// start.
bool Headless::tap(float x, float y) {
  bool a = touchBegan(x, y);
  bool b = touchEnded(x, y);
  return a || b;
}

// Taps the centre of the first object of that name that is visible along with all its parents.
// True means such an object was found, not that anything handled the tap.
bool Headless::tap(const std::string& name) {
  std::vector<DisplayObject*> all;
  stage()->findAllByName(name, all);
  for (DisplayObject* o : all) {
    bool shown = true;
    for (const DisplayObject* p = o; p; p = p->parent()) shown &= p->isVisible;
    if (!shown) continue;
    Rect b = o->contentBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    return true;
  }
  return false;
}

void Headless::drag(float x1, float y1, float x2, float y2, int ms) {
  touchBegan(x1, y1);
  // About one move per frame, and at least one: 100 ms at a rate of 60 gives 6 steps.
  int steps = std::max(1, ms * Events::kFrameRate / 1000);
  for (int i = 1; i <= steps; ++i) {
    // Differences of rounded totals, so the waits add up to exactly ms: 100 over 6 steps gives 16,
    // 17, 17, 16, 17, 17.
    advance(ms * i / steps - ms * (i - 1) / steps);
    float t = float(i) / steps;
    touchMoved(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
  }
  touchEnded(x2, y2);
}

Point Headless::windowToContent(float px, float py) const { return contentArea().windowToContent(px, py); }

// The result is that of the "up" event alone.
bool Headless::key(const std::string& keyName) {
  events().dispatchKey({keyName, "down"});
  return events().dispatchKey({keyName, "up"});
}

void Headless::suspend() { events().dispatchSystem({"applicationSuspend"}); }
void Headless::resume() { events().dispatchSystem({"applicationResume"}); }
void Headless::exit() { events().dispatchSystem({"applicationExit"}); }

void Headless::drawFrame() {
  if (!impl_->renderer) return;
  SDL_Renderer* r = impl_->renderer;
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_RenderClear(r);
  const ContentArea& c = contentArea();
  impl_->sink->setMapping(c.scale, c.offsetX, c.offsetY);
  impl_->sink->uploadAhead(2.0);
  impl_->tree.render(*stage(), *impl_->sink);
  SDL_RenderPresent(r);
}

double Headless::takeTextureMs() { return impl_->sink ? impl_->sink->takeTextureMs() : 0; }

size_t Headless::textureBytes(std::vector<std::pair<size_t, std::string>>* byImage) const {
  return impl_->sink ? impl_->sink->textureBytes(byImage) : 0;
}

Frame Headless::render() {
  Frame f;
  if (!impl_->renderer) return f;
  drawFrame();
  SDL_Surface* s = impl_->target;
  f.width = s->w;
  f.height = s->h;
  f.rgba.resize(size_t(s->w) * s->h * 4);
  SDL_LockSurface(s);
  // Copied row by row, because the surface may pad its rows (pitch) while the frame's rows are
  // packed.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&f.rgba[size_t(y) * s->w * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch, size_t(s->w) * 4);
  SDL_UnlockSurface(s);
  return f;
}

bool Headless::screenshot(const std::string& path) {
  Frame f = render();
  if (f.width == 0) return false;
  // A screen has no see-through pixels: save the frame opaque, as the window shows it.
  SDL_Surface* shot = SDL_DuplicateSurface(impl_->target);
  if (!shot) return false;
  SDL_LockSurface(shot);
  for (int y = 0; y < shot->h; ++y) {
    auto* row = static_cast<uint32_t*>(static_cast<void*>(static_cast<uint8_t*>(shot->pixels) + y * shot->pitch));
    // Sets the alpha bits and leaves the colours alone; working on a copy keeps the target's own
    // alpha as drawn.
    for (int x = 0; x < shot->w; ++x) row[x] |= shot->format->Amask;
  }
  SDL_UnlockSurface(shot);
  const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) logLine("headless: cannot write " + path + " (" + SDL_GetError() + ")");
  SDL_FreeSurface(shot);
  return ok;
}

Group* Headless::stage() const { return composer().stage(); }

DisplayObject* Headless::find(const std::string& name) const { return stage()->findByName(name); }

}  // namespace engine
