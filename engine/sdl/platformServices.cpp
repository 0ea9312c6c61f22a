#include "engine/sdl/platformServices.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/contentArea.h"
#include "engine/core/desktopAds.h"
#include "engine/core/log.h"
#include "engine/core/textInput.h"
#include "engine/core/textRaster.h"
#include "engine/core/videoSource.h"
#include "engine/sdl/audioMixer.h"
#include "engine/sdl/ttfRasterizer.h"
#include "engine/sdl/videoAhead.h"
#include "engine/services/ads.h"
#include "engine/services/audio.h"
#include "engine/services/clipboard.h"
#include "engine/services/net.h"
#include "engine/services/openUrl.h"

namespace engine {
namespace {

class SdlClipboard : public ClipboardBackend {
 public:
  bool setText(const std::string& t) override {
    if (SDL_SetClipboardText(t.c_str()) == 0) return true;
    logLine(std::string("clipboard: cannot copy (") + SDL_GetError() + ")");
    return false;
  }
  std::optional<std::string> text() override {
    if (!SDL_HasClipboardText()) return std::nullopt;
    // SDL allocates this string and the caller must free it, so it is copied out first. An empty
    // string is reported as no text.
    char* t = SDL_GetClipboardText();
    if (!t) return std::nullopt;
    std::string s = t;
    SDL_free(t);
    if (s.empty()) return std::nullopt;
    return s;
  }
};

// Owns the rasterizer from install to shutdown, since the core is handed only a raw pointer to it.
std::unique_ptr<TtfRasterizer>& ttf() {
  static std::unique_ptr<TtfRasterizer> t;
  return t;
}

}  // namespace

void installWindowServices() {
  setAudio(std::make_unique<AudioMixer>());
  clipboard().setBackend(std::make_unique<SdlClipboard>());
  setUrlOpener([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    logLine("openURL: cannot open " + url + " (" + SDL_GetError() + ")");
    return false;
  });
  ttf() = std::make_unique<TtfRasterizer>();
  setTextRasterizer(ttf().get());
  setVideoOpener(openVideoAhead);
  setAds(std::make_unique<DesktopAds>());
  setConnectionProbe(probeConnection);
  // SDL starts text input by default; it runs only while a field has the focus.
  SDL_StopTextInput();
  textInput().setActivation([](bool on) {
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
  });
}

void shutdownWindowServices() {
  textInput().setFocus(nullptr);
  textInput().setActivation({});
  setAds(nullptr);
  setConnectionProbe(nullptr);
  setAudio(nullptr);
  clipboard().setBackend(nullptr);
  setTextRasterizer(nullptr);
  ttf().reset();
}

bool handleTextInputEvent(const SDL_Event& e) {
  // The release of the Escape that ended editing must not reach the game as a back key.
  static bool escapeTaken = false;
  // Tested before the focus check, because the press may already have ended the editing. Clearing
  // the flag makes one press swallow one release.
  if (e.type == SDL_KEYUP && e.key.keysym.sym == SDLK_ESCAPE && escapeTaken) {
    escapeTaken = false;
    return true;
  }
  if (!textInput().focused()) return false;
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
    // Window points to content points, as the window maps the mouse for touches.
    SDL_Window* w = SDL_GetWindowFromID(e.button.windowID);
    SDL_Renderer* r = w ? SDL_GetRenderer(w) : nullptr;
    int ww = 1, wh = 1, pw = 1, ph = 1;
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    if (r) SDL_GetRendererOutputSize(r, &pw, &ph);
    else pw = ww, ph = wh;
    // Mouse events are in window points, the content area starts from output pixels: in a window
    // 800 points and 1600 pixels wide, x 400 becomes 800.
    Point p = contentArea().windowToContent(e.button.x * float(pw) / std::max(1, ww),
                                            e.button.y * float(ph) / std::max(1, wh));
    textInput().pointerDown(p.x, p.y);
    return false;  // the press still becomes a touch
  }
  if (e.type == SDL_TEXTINPUT) return textInput().type(e.text.text);
  if (e.type == SDL_KEYUP) return false;
  if (e.type != SDL_KEYDOWN) return false;
  if (e.key.keysym.sym == SDLK_ESCAPE) {
    escapeTaken = true;
    return textInput().key(EditKey::Escape);
  }
  // Ctrl or the GUI key (Command on a Mac) makes a letter a shortcut.
  const bool ctrl = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  switch (e.key.keysym.sym) {
    case SDLK_BACKSPACE: return textInput().key(EditKey::Backspace);
    case SDLK_DELETE: return textInput().key(EditKey::Delete);
    case SDLK_LEFT: return textInput().key(EditKey::Left);
    case SDLK_RIGHT: return textInput().key(EditKey::Right);
    case SDLK_HOME: return textInput().key(EditKey::Home);
    case SDLK_END: return textInput().key(EditKey::End);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return textInput().key(EditKey::Return);
    // Without the modifier the key is not taken here, and the letter comes in through
    // SDL_TEXTINPUT instead.
    case SDLK_a: return ctrl && textInput().key(EditKey::SelectAll);
    case SDLK_c: return ctrl && textInput().key(EditKey::Copy);
    case SDLK_v: return ctrl && textInput().key(EditKey::Paste);
    case SDLK_x: return ctrl && textInput().key(EditKey::Cut);
    default: return false;
  }
}

}  // namespace engine
