// Pixels decoded ahead of time, let go of, and greyed once: whatever the store does
// with them, what is drawn stays right.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/images.h"
#include "engine/headless/headless.h"
#include "engine/sdl/imageStore.h"
#include "engine/sdl/sdlRenderSink.h"
#include "engineFixture.h"
#include "testOutput.h"

using namespace engine;

namespace {
namespace fs = std::filesystem;

// A 16 x 16 PNG of one colour (ARGB).
void savePng(const fs::path& file, Uint32 argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, argb);
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

// A 32 x 32 PNG: red and green 16 x 16 squares above; below, blue up to column 16
// and see-through from 17, so that halving it mixes blue with nothing in one column.
void saveQuadrants(const fs::path& file) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  const std::pair<SDL_Rect, Uint32> parts[] = {{{0, 0, 16, 16}, 0xffff0000u},
                                               {{16, 0, 16, 16}, 0xff00ff00u},
                                               {{0, 16, 17, 16}, 0xff0000ffu},
                                               {{17, 16, 15, 16}, 0x00000000u}};
  for (auto [r, c] : parts) SDL_FillRect(s, &r, c);
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

// Rows of distinct colours, so a band missing or out of place shows (ARGB).
Uint32 rowColour(int y) { return 0xff000000u | Uint32(y % 256) << 16 | Uint32((y / 256) * 60) << 8 | 0x40u; }

void saveRows(const fs::path& file, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    SDL_Rect row{0, y, w, 1};
    SDL_FillRect(s, &row, rowColour(y));
  }
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

// Lets the background thread finish and the frame take the pixels over.
void settle(Headless& h, const std::string& path) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!imageStore().isDecoded(path) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    h.advance(17);
  }
}

class ImageStoreTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir = testOutput::scratch("image_store_res");
    fs::create_directories(dir / "img");
    savePng(dir / "img" / "red.png", 0xffff0000u);
    savePng(dir / "img" / "green.png", 0xff00ff00u);
    saveQuadrants(dir / "img" / "quads.png");
  }
  void TearDown() override {
    imageStore().clear();
    fs::remove_all(dir);
    EngineTest::TearDown();
  }
  fs::path dir;
};

TEST_F(ImageStoreTest, AReleasedImageStillDrawsWhereverItIsShown) {
  Headless h({.resourceDir = dir.string(), .resetEngine = false});
  auto img = newImage(h.stage(), "img/red.png", 100, 100);
  EXPECT_NEAR(h.render().at(100, 100).r, 1, 0.02);
  EXPECT_FALSE(imageStore().isDecoded("img/red.png")) << "the texture is the copy kept";

  releaseImage("img/red.png");
  Color p = h.render().at(100, 100);
  EXPECT_NEAR(p.r, 1, 0.02) << "drawn again from the file";
  EXPECT_NEAR(p.g, 0, 0.02);
  // Released while the file changed: the new pixels show.
  savePng(dir / "img" / "red.png", 0xff0000ffu);
  releaseImage("img/red.png");
  p = h.render().at(100, 100);
  EXPECT_NEAR(p.b, 1, 0.02);
  EXPECT_NEAR(p.r, 0, 0.02);
}

TEST_F(ImageStoreTest, AGreyedCopyIsMadeOnceAndFollowsItsSource) {
  Headless h({.resourceDir = dir.string(), .resetEngine = false});
  auto img = newImage(h.stage(), "img/red.png", 100, 100);
  img->effect = FillEffect::Desaturate;
  auto grey = newImage(h.stage(), "img/green.png", 200, 100);
  grey->effect = FillEffect::Grayscale;
  Frame f = h.render();
  EXPECT_NEAR(f.at(100, 100).r, 0.5, 0.02);  // pure red keeps half its lightness
  EXPECT_NEAR(f.at(100, 100).g, 0.5, 0.02);
  EXPECT_NEAR(f.at(200, 100).g, 0.587, 0.02);  // green's luma weight
  EXPECT_NEAR(f.at(200, 100).r, 0.587, 0.02);

  // The plain image beside it, drawn from the same file, is not greyed.
  auto plain = newImage(h.stage(), "img/red.png", 300, 100);
  f = h.render();
  EXPECT_NEAR(f.at(300, 100).r, 1, 0.02);
  EXPECT_NEAR(f.at(300, 100).g, 0, 0.02);
  EXPECT_NEAR(f.at(100, 100).g, 0.5, 0.02);

  // A new source (white): its greyed copy is white too, not the old grey.
  savePng(dir / "img" / "red.png", 0xffffffffu);
  releaseImage("img/red.png");
  f = h.render();
  EXPECT_NEAR(f.at(100, 100).r, 1, 0.02);
  EXPECT_NEAR(f.at(100, 100).b, 1, 0.02);
}

TEST_F(ImageStoreTest, APrefetchedImageIsDecodedAwayFromTheFrameAndDrawsTheSame) {
  Headless h({.resourceDir = dir.string(), .resetEngine = false});
  prefetchImage("img/green.png", greyedBit(FillEffect::Desaturate));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!imageStore().isDecoded("img/green.png") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    h.advance(17);  // each frame takes over what the background finished
  }
  ASSERT_TRUE(imageStore().isDecoded("img/green.png"));
  auto img = newImage(h.stage(), "img/green.png", 100, 100);
  img->effect = FillEffect::Desaturate;
  EXPECT_NEAR(h.render().at(100, 100).g, 0.5, 0.02);

  // Asked for and drawn at once: the frame waits for (or does) the decoding itself.
  prefetchImage("img/red.png");
  auto red = newImage(h.stage(), "img/red.png", 200, 100);
  EXPECT_NEAR(h.render().at(200, 100).r, 1, 0.02);
  EXPECT_EQ(red->width(), 16);
}

// A picture held at half its size keeps its natural size, its colours, its edges (no
// colour bleeds in from see-through pixels), a part of it drawn by region, and its
// greyed copy, also once it has been let go of and drawn again.
TEST_F(ImageStoreTest, AShrunkImageDrawsLikeTheFile) {
  Headless h({.resourceDir = dir.string(), .resetEngine = false});
  prefetchImage("img/quads.png", greyedBit(FillEffect::Grayscale), 2);
  settle(h, "img/quads.png");
  ASSERT_TRUE(imageStore().isDecoded("img/quads.png"));
  EXPECT_EQ(imageSize("img/quads.png")->w, 32) << "the natural size is the file's";

  auto whole = newImageRect(h.stage(), "img/quads.png", 128, 128);  // 8 pixels a texel
  whole->x = 100;
  whole->y = 150;
  EXPECT_EQ(whole->width(), 128);
  auto part = newImageRect(h.stage(), "img/quads.png", 40, 40);  // the green square only
  part->imageRegion = Rect{16, 0, 32, 16};
  part->x = 250;
  part->y = 100;
  auto grey = newImageRect(h.stage(), "img/quads.png", 64, 64);
  grey->effect = FillEffect::Grayscale;
  grey->x = 100;
  grey->y = 300;

  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    Frame f = h.render();
    const Color red = f.at(52, 102), green = f.at(148, 102), blue = f.at(52, 182), clear = f.at(148, 182);
    EXPECT_NEAR(red.r, 1, 0.02);
    EXPECT_NEAR(red.g, 0, 0.02);
    EXPECT_NEAR(green.g, 1, 0.02);
    EXPECT_NEAR(blue.b, 1, 0.02);
    EXPECT_NEAR(clear.r + clear.g + clear.b, 0, 0.02) << "the see-through part shows the black behind";
    // The texel of half blue, half nothing: blue at half strength, not darkened blue.
    const Color edge = f.at(104, 186);
    EXPECT_NEAR(edge.b, 0.5, 0.04);
    EXPECT_NEAR(edge.r + edge.g, 0, 0.02);
    for (auto [x, y] : {std::pair{235, 85}, {265, 115}, {250, 100}}) {
      const Color c = f.at(x, y);
      EXPECT_NEAR(c.g, 1, 0.02) << x << "," << y;
      EXPECT_NEAR(c.r + c.b, 0, 0.02) << x << "," << y;
    }
    EXPECT_NEAR(f.at(116, 284).r, 0.587, 0.02) << "green's luma, greyed";
    EXPECT_NEAR(f.at(84, 284).g, 0.299, 0.02) << "red's luma, greyed";
  };
  check("prefetched");
  releaseImage("img/quads.png");
  check("drawn again after a release");
}

// How a picture is scaled is its backend's choice, not SDL's process-wide hint, which
// the window once set and a caller's environment may set: headless frames take the
// nearest texel (the same pixels on every machine), the window smooths.
TEST_F(ImageStoreTest, ScalingIsTheBackendsChoiceWhateverTheProcessHintSays) {
  SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY, "linear", SDL_HINT_OVERRIDE);
  struct HintBack {
    ~HintBack() { SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY); }
  } hintBack;
  Headless h({.resourceDir = dir.string(), .resetEngine = false});
  // 8 pixels a texel; red meets green at x = 200, and x = 197 lies 1.5 pixels left of
  // the centre of the last red texel.
  auto img = newImageRect(h.stage(), "img/quads.png", 256, 256);
  img->x = 200;
  img->y = 300;
  const Color nearest = h.render().at(197, 180);
  EXPECT_NEAR(nearest.r, 1, 0.02);
  EXPECT_NEAR(nearest.g, 0, 0.02) << "no green mixed in";

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr);
  SDL_SetHintWithPriority(SDL_HINT_RENDER_SCALE_QUALITY, "nearest", SDL_HINT_OVERRIDE);
  {
    SdlRenderSink smooth(r, true);
    smooth.drawImage("img/quads.png", FillEffect::None, Affine{}, Rect{72, 172, 328, 428}, Color{});
    SDL_RenderPresent(r);
  }
  const Uint32 p = static_cast<const Uint32*>(
      static_cast<const void*>(static_cast<const Uint8*>(target->pixels) + 180 * target->pitch))[197];
  EXPECT_GT((p >> 8) & 255, 20u) << "smoothed: some green from the next texel";
  EXPECT_GT((p >> 16) & 255, 150u);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

// A large picture goes up ahead in bands over several frames. Drawn whole once it is
// done, or drawn half-way (the rest goes up at once): every row in its place.
TEST_F(ImageStoreTest, ALargePictureUploadedAheadInBandsDrawsWhole) {
  const int w = 300, hgt = 1000;  // about five bands
  saveRows(dir / "img" / "rows.png", w, hgt);
  Headless h({.resourceDir = dir.string(), .resetEngine = false});
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, hgt, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr);
  auto decoded = [&] {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!imageStore().isDecoded("img/rows.png") && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      imageStore().collect();
    }
    return imageStore().isDecoded("img/rows.png");
  };
  auto drawAndCheck = [&](SdlRenderSink& sink) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    sink.drawImage("img/rows.png", FillEffect::None, Affine{}, Rect{0, 0, float(w), float(hgt)}, Color{});
    SDL_RenderPresent(r);
    int wrong = 0;
    for (int y = 0; y < hgt; ++y) {
      const Uint32 p = static_cast<const Uint32*>(static_cast<const void*>(static_cast<const Uint8*>(target->pixels) +
                                                                            y * target->pitch))[w / 2];
      if ((p & 0xffffffu) != (rowColour(y) & 0xffffffu)) ++wrong;
    }
    return wrong;
  };

  for (bool halfWay : {false, true}) {
    SCOPED_TRACE(halfWay ? "drawn half-way" : "drawn when done");
    releaseImage("img/rows.png");
    SdlRenderSink sink(r, false);
    prefetchImage("img/rows.png");
    ASSERT_TRUE(decoded());
    sink.uploadAhead(0);  // one band
    EXPECT_TRUE(imageStore().isDecoded("img/rows.png")) << "pixels kept until the texture is whole";
    if (!halfWay)
      for (int i = 0; i < 20; ++i) sink.uploadAhead(0);
    EXPECT_EQ(imageStore().isDecoded("img/rows.png"), halfWay) << "let go of once the texture is whole";
    EXPECT_EQ(drawAndCheck(sink), 0);
    EXPECT_FALSE(imageStore().isDecoded("img/rows.png"));
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

// Greyed copies asked for after the picture itself went up: decoded again in the
// background for them, and the picture's own pixels are not kept for nothing.
TEST_F(ImageStoreTest, GreyedCopiesAskedForLaterComeFromTheBackground) {
  Headless h({.resourceDir = dir.string(), .resetEngine = false});
  auto img = newImage(h.stage(), "img/red.png", 100, 100);
  EXPECT_NEAR(h.render().at(100, 100).r, 1, 0.02);
  ASSERT_FALSE(imageStore().isDecoded("img/red.png"));
  const size_t before = imageStore().bytesHeld();
  prefetchImage("img/red.png", greyedBit(FillEffect::Desaturate));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (imageStore().bytesHeld() == before && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    imageStore().collect();
  }
  EXPECT_EQ(imageStore().bytesHeld(), before + 16 * 16 * 4) << "the greyed copy only";
  EXPECT_FALSE(imageStore().isDecoded("img/red.png"));
  img->effect = FillEffect::Desaturate;
  EXPECT_NEAR(h.render().at(100, 100).g, 0.5, 0.02);
}

}  // namespace
