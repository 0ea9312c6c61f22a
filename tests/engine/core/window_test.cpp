#include <SDL.h>

#include "engine/core/contentArea.h"
#include "engine/core/events.h"
#include "engine/core/touch.h"
#include "engine/sdl/window.h"
#include "engine/services/net.h"
#include "engineFixture.h"
#include "loopbackServer.h"

using namespace engine;

namespace {
// Takes the event by value to have an address to pass; SDL copies it into its queue.
void push(SDL_Event e) { SDL_PushEvent(&e); }
SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  // Motion and button data are separate members of the SDL_Event union, so the position must go
  // into the one that fits the type.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}
SDL_Event keyEv(Uint32 type, SDL_Keycode k) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  return e;
}
SDL_Event windowEv(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
}  // namespace

// Runs the real window loop on SDL's dummy video driver and feeds it device events.
TEST(WindowBackend, DeviceEventsBecomeEngineEvents) {
  // The hint has to be set before the video system starts.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  resetEngine();
  // The loop runs on real time, so the manual clock is switched off and restored afterwards.
  engine::clock().setManual(false);
  std::vector<std::string> seen;
  int frames = 0;
  WindowOptions opt;
  opt.vsync = false;
  int rc = runWindow(opt, [&] {
    auto r = newRect(composer().stage(), 150, 150, 300, 300);
    r->addTouchListener([&](TouchEvent& e) {
      seen.push_back(std::string("touch:") + phaseName(e.phase));
      return true;
    });
    events().addKeyListener([&](const KeyEvent& k) {
      seen.push_back("key:" + k.keyName + ":" + k.phase);
      return true;
    });
    events().addSystemListener([&](const SystemEvent& s) { seen.push_back(s.type); });
    events().addFrameListener([&](const FrameEvent&) {
      // Acts on the third frame only; without this check the batch would be queued again on each
      // later frame.
      if (++frames != 3) return;
      push(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
      push(mouse(SDL_MOUSEMOTION, 110, 100));
      push(mouse(SDL_MOUSEBUTTONUP, 110, 100));
      push(keyEv(SDL_KEYDOWN, SDLK_ESCAPE));
      push(keyEv(SDL_KEYUP, SDLK_ESCAPE));
      push(windowEv(SDL_WINDOWEVENT_MINIMIZED));
      push(windowEv(SDL_WINDOWEVENT_RESTORED));
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      push(quit);
    });
  });
  engine::clock().setManual(true);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"touch:began", "touch:moved", "touch:ended", "key:back:down",
                                            "key:back:up", "applicationSuspend", "applicationResume",
                                            "applicationExit"}));
  EXPECT_GE(frames, 3);
  EXPECT_NEAR(contentArea().width, 414, 0.01);
  // The listeners refer to seen and frames, which end with this test, so the reset comes while
  // both still exist.
  resetEngine();
}

// The desktop probes for real while its window runs (here a peer on this machine), and
// leaves no probe behind when it closes.
TEST(WindowBackend, ProbesTheConnectionForRealWhileItRuns) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  resetEngine();
  engine::clock().setManual(false);
  loopback::Socket peer;
  ASSERT_TRUE(peer.listen());
  const engine::ConnectionProbe before = setConnectionProbe(nullptr);
  bool found = false, refused = true;
  WindowOptions opt;
  opt.vsync = false;
  const int rc = runWindow(opt, [&] {
    found = connectionAvailable("127.0.0.1", peer.port);
    refused = !connectionAvailable("127.0.0.1", loopback::closedPort());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
  });
  engine::clock().setManual(true);
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(found);
  EXPECT_TRUE(refused);
  EXPECT_FALSE(connectionAvailable("127.0.0.1", peer.port)) << "the window's probe outlived it";
  setConnectionProbe(before);
  resetEngine();
}
