#include "engine/sdl/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>

#include "engine/core/contentArea.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/render.h"
#include "engine/core/runtime.h"
#include "engine/core/scenes.h"
#include "engine/core/touch.h"
#include "engine/sdl/imageStore.h"
#include "engine/sdl/platformServices.h"
#include "engine/sdl/sdlRenderSink.h"
#include "engine/services/clock.h"

namespace engine {
namespace {

// SDL chooses its driver while the subsystem starts, so the hint has to be set before the second
// try. False means that even the dummy driver failed.
bool initVideo() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
  logLine(std::string("window: no video device (") + SDL_GetError() + "), going on without a display");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

// Without a graphics device, accelerated drawing would be a software rasterizer behind
// OpenGL, about 100 MB heavier than SDL's own renderer and no faster for a 2D window.
bool hasGraphicsDevice() {
#ifdef __linux__
  namespace fs = std::filesystem;
  // With an error code a missing /dev/dri gives an empty loop, not an exception.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/dev/dri", ec)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("card", 0) == 0 || n.rfind("renderD", 0) == 0) return true;
  }
  return fs::exists("/dev/nvidiactl", ec);
#else
  return true;
#endif
}

// The state of one run of the window. The window and renderer are plain pointers that runWindow()
// creates and destroys; the sink draws through the renderer and must go before it.
struct Loop {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlRenderSink> sink;
  TreeRenderer tree;
  bool mouseDown = false;
  bool minimized = false;
  bool running = true;

  // Window points (mouse) to content points through the renderer's pixels.
  Point toContent(int wx, int wy) const {
    // On a high-DPI display the two sizes differ: in a window 400 points wide with 800 pixels of
    // output, mouse x 100 becomes pixel 200. The sizes start at 1 and the divisor is kept at 1 or
    // more, so there is no division by zero.
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    return contentArea().windowToContent(wx * float(pw) / std::max(1, ww), wy * float(ph) / std::max(1, wh));
  }

  void refit() {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    contentArea().fitWindow(pw, ph);
  }

  void key(SDL_Keycode k, const char* phase) {
    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) events().dispatchKey({"back", phase});
  }

  void handle(const SDL_Event& e) {
    // Text input gets the first look, and an event it takes goes no further.
    if (handleTextInputEvent(e)) return;
    switch (e.type) {
      case SDL_QUIT:
        events().dispatchSystem({"applicationExit"});
        running = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          mouseDown = true;
          Point p = toContent(e.button.x, e.button.y);
          touches().dispatch(0, TouchPhase::Began, p.x, p.y);
        }
        break;
      case SDL_MOUSEMOTION:
        // Motion counts only during a press, so a touch always moves after it began. The mouse is
        // touch 0 throughout.
        if (mouseDown) {
          Point p = toContent(e.motion.x, e.motion.y);
          touches().dispatch(0, TouchPhase::Moved, p.x, p.y);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // Without the flag, a release whose press was cancelled or began elsewhere would end a
        // touch that does not exist.
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
          mouseDown = false;
          Point p = toContent(e.button.x, e.button.y);
          touches().dispatch(0, TouchPhase::Ended, p.x, p.y);
        }
        break;
      case SDL_KEYDOWN:
        // Holding a key makes SDL repeat the event; only the first one is passed on.
        if (!e.key.repeat) key(e.key.keysym.sym, "down");
        break;
      case SDL_KEYUP:
        key(e.key.keysym.sym, "up");
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            refit();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            // The flag keeps suspend and resume in pairs: SHOWN also arrives when the window first
            // opens, and it may come together with RESTORED.
            if (!minimized) events().dispatchSystem({"applicationSuspend"});
            minimized = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            if (minimized) events().dispatchSystem({"applicationResume"});
            minimized = false;
            break;
          case SDL_WINDOWEVENT_LEAVE:
            // A press that leaves the window must not stay down forever.
            if (mouseDown && !(SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK)) {
              // The flag is cleared first, so a later button-up cannot end the cancelled touch as
              // well.
              mouseDown = false;
              touches().dispatch(0, TouchPhase::Cancelled, 0, 0);
            }
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }

  void draw() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // A clip rectangle stays set on the renderer between frames, so it is lifted before the new
    // picture.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderClear(renderer);
    const ContentArea& c = contentArea();
    // Read again for each frame, because a resize changes the scale and offsets through refit().
    sink->setMapping(c.scale, c.offsetX, c.offsetY);
    sink->uploadAhead(2.0);
    tree.render(*composer().stage(), *sink);
    SDL_RenderPresent(renderer);
  }
};

}  // namespace

int runWindow(const WindowOptions& options, const std::function<void()>& onStart) {
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (!initVideo()) {
    logLine(std::string("window: cannot start SDL video (") + SDL_GetError() + ")");
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  useImageStore();
  Loop loop;
  // A portrait window taller than the desktop shrinks to fit, keeping its shape.
  int ww = std::max(1, options.width), wh = std::max(1, options.height);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 100 && wh > usable.h - 40) {
    float k = float(usable.h - 40) / wh;
    ww = std::max(1, int(ww * k));
    wh = std::max(1, int(wh * k));
  }
  const bool gpu = hasGraphicsDevice();
  if (!gpu) {
    // The window shows the pixels as they are, with no texture (and no OpenGL) in between.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    logLine("window: no graphics device, drawing in software");
  }
  loop.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!loop.window) {
    logLine(std::string("window: cannot open a window (") + SDL_GetError() + ")");
    return 1;
  }
  Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (!gpu) flags = SDL_RENDERER_SOFTWARE;
  loop.renderer = SDL_CreateRenderer(loop.window, -1, flags);
  if (!loop.renderer) loop.renderer = SDL_CreateRenderer(loop.window, -1, SDL_RENDERER_SOFTWARE);
  if (!loop.renderer) {
    logLine(std::string("window: no renderer (") + SDL_GetError() + ")");
    SDL_DestroyWindow(loop.window);
    return 1;
  }
  loop.sink = std::make_unique<SdlRenderSink>(loop.renderer, true);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(loop.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
    loop.sink->setRotateWithGeometry(true);
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(loop.renderer, &pw, &ph);
  if (options.screenWidth > 0 && options.screenHeight > 0)
    contentArea() = ContentArea::fromScreen(options.screenWidth, options.screenHeight);
  else
    contentArea() = ContentArea::fromScreen(pw, ph);
  contentArea().fitWindow(pw, ph);

  installWindowServices();
  if (onStart) onStart();

  const double frameMs = 1000.0 / Events::kFrameRate;
  double nextFrame = double(SDL_GetTicks64());
  while (loop.running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) loop.handle(e);
    if (!loop.running) break;
    double now = double(SDL_GetTicks64());
    if (now + 0.5 < nextFrame) {
      SDL_Delay(Uint32(std::max(1.0, nextFrame - now - 0.5)));
      continue;
    }
    // Behind by more than a few frames (a stall, a breakpoint): start afresh.
    nextFrame = now - nextFrame > 4 * frameMs ? now + frameMs : nextFrame + frameMs;
    runFrame();
    loop.draw();
  }
  shutdownWindowServices();
  loop.sink.reset();
  SDL_DestroyRenderer(loop.renderer);
  SDL_DestroyWindow(loop.window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return 0;
}

}  // namespace engine
