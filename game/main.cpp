// Entry of the desktop build. For now it opens the window on an empty scene; the
// game's own scenes take over here as they arrive.
#include <memory>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/events.h"
#include "engine/core/images.h"
#include "engine/core/scenes.h"
#include "engine/headless/headless.h"
#include "engine/headless/scriptRunner.h"
#include "engine/sdl/window.h"
#include "engine/services/commandLine.h"
#include "engine/services/device.h"
#include "engine/services/files.h"

namespace {

class EmptyScene : public engine::Scene {
 public:
  void create(engine::SceneEvent&) override {
    const auto& c = engine::contentArea();
    auto bg = engine::newRect(view(), c.width / 2, c.height / 2, c.width, c.height);
    bg->setFillColor(0.09f, 0.08f, 0.12f);
    bg->name = "background";
  }
};

void startGame() {
  const auto insets = engine::device().safeArea();
  engine::contentArea().safe = {float(insets.top), float(insets.left), float(insets.bottom), float(insets.right)};
  engine::composer().registerScene("scene.empty", [] { return std::make_unique<EmptyScene>(); });
  engine::composer().gotoScene("scene.empty");
}

}  // namespace

int main(int argc, char** argv) {
  engine::CommandLine cl = engine::parseCommandLine(argc, argv);
  engine::device().configure(cl);
  std::string res = cl.resourceDir.value_or(engine::defaultResourceDir());
  engine::files().setResourceDir(res);
  engine::setResourceDir(res);
  engine::Platform& p = engine::platform();
  p.iOS = engine::device().isIOS();
  p.android = engine::device().isAndroid();
  p.desktop = engine::device().isDesktop();
  p.simulator = engine::device().isSimulator();

  if (cl.headless) {
    engine::PixelSize screen = engine::device().screenSize();
    engine::Headless headless({.width = screen.width, .height = screen.height});
    startGame();
    if (!cl.script) return 0;
    engine::ScriptRunner runner(headless);
    return runner.runFile(*cl.script).ok ? 0 : 1;
  }
  engine::WindowOptions window;
  if (engine::device().screenFixed()) {
    window.screenWidth = engine::device().screenSize().width;
    window.screenHeight = engine::device().screenSize().height;
  }
  return engine::runWindow(window, [] {
    const auto& c = engine::contentArea();
    engine::device().reportScreenSize({c.pixelWidth, c.pixelHeight});
    startGame();
  });
}
