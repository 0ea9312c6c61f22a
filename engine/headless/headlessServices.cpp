#include "engine/headless/headlessServices.h"

#include <memory>
#include <optional>

#include "engine/core/desktopAds.h"
#include "engine/core/textInput.h"
#include "engine/core/textRaster.h"
#include "engine/core/videoSource.h"
#include "engine/sdl/ttfRasterizer.h"
#include "engine/sdl/videoAhead.h"
#include "engine/services/ads.h"
#include "engine/services/audio.h"
#include "engine/services/clipboard.h"
#include "engine/services/net.h"
#include "engine/services/openUrl.h"

namespace engine {
namespace {

class MemoryClipboard : public ClipboardBackend {
 public:
  bool setText(const std::string& t) override {
    text_ = t;
    return true;
  }
  std::optional<std::string> text() override { return text_; }

 private:
  // Empty until the first setText(), so nothing copied yet differs from an empty text.
  std::optional<std::string> text_;
};

AudioRecorder* g_recorder = nullptr;
bool g_connected = false;
std::vector<std::string>& urls() {
  static std::vector<std::string> u;
  return u;
}

}  // namespace

void installHeadlessServices() {
  auto rec = std::make_unique<AudioRecorder>();
  g_recorder = rec.get();
  setAudio(std::move(rec));
  clipboard().setBackend(std::make_unique<MemoryClipboard>());
  urls().clear();
  setUrlOpener([](const std::string& url) {
    urls().push_back(url);
    return true;
  });
  static TtfRasterizer ttf;
  setTextRasterizer(&ttf);
  setVideoOpener(openVideoAhead);
  setAds(std::make_unique<DesktopAds>());
  g_connected = false;
  setConnectionProbe([](const std::string&, int, int) { return g_connected; });
  textInput().setFocus(nullptr);
  textInput().setActivation({});
}

AudioRecorder* audioRecorder() { return g_recorder; }

const std::vector<std::string>& openedUrls() { return urls(); }

void setHeadlessConnection(bool connected) { g_connected = connected; }
bool headlessConnection() { return g_connected; }

}  // namespace engine
