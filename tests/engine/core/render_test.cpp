/*
 * Draws a hand-built tree into a headless frame and compares single pixels with colours worked out
 * from the geometry. makeResources writes the small source images first, and Headless takes their
 * folder as its resource folder, so the expected colours don't depend on real artwork. One test
 * covers shapes, images, effects, clipping, masks and bad files in one frame, then reads the saved
 * PNG back. The other uses a wider screen and checks that content points map to pixels and back
 * again.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/core/contentArea.h"
#include "engine/headless/headless.h"
#include "engineFixture.h"
#include "testOutput.h"

using namespace engine;

namespace {
// Writes the small test images into a fresh resource folder.
std::string makeResources() {
  const auto dir = testOutput::scratchForRun("render_res");
  std::filesystem::create_directories(dir / "img");
  // pixel(x, y) returns one 32-bit ARGB value with alpha in the top byte, so 0xffff0000 is opaque
  // red.
  auto save = [&](const char* name, auto pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    // The row offset is counted in bytes through pitch, because a surface row may be padded past
    // 16 x 4 = 64 bytes; only then is the pointer treated as 32-bit pixels.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = pixel(x, y);
    IMG_SavePNG(s, (dir / "img" / name).string().c_str());
    SDL_FreeSurface(s);
  };
  save("white16.png", [](int, int) { return 0xffffffffu; });
  // Two different halves make a mirrored or turned image tell itself apart from a plain one.
  save("halves.png", [](int x, int) { return x < 8 ? 0xffff0000u : 0xff0000ffu; });
  save("disc.png", [](int x, int y) {
    // Doubling keeps the distance from the centre at 7.5 in whole numbers, so radius 8 becomes 16
    // and its square 256. Pixel (0, 7) gives 225 + 1 and is opaque; corner (0, 0) gives 225 + 225
    // and is clear.
    int dx = 2 * x - 15, dy = 2 * y - 15;  // opaque inside radius 8, clear outside
    return dx * dx + dy * dy <= 256 ? 0xffffffffu : 0x00ffffffu;
  });
  // This file exists but can't be decoded, which is a different failure from a file that isn't
  // there.
  std::FILE* f = std::fopen((dir / "img" / "corrupt.png").string().c_str(), "wb");
  std::fputs("not a png", f);
  std::fclose(f);
  return dir.string();
}

struct Expect {
  const char* what;
  int x, y;
  float r, g, b;
};
}  // namespace

class RenderTest : public EngineTest {};

TEST_F(RenderTest, KnownTreeGivesKnownPixels) {
  Headless h({.resourceDir = makeResources(), .resetEngine = false});
  Group* s = h.stage();

  // Turned by 90 degrees, the 100 x 20 bar covers x 90 to 110 and y 50 to 150. So (100, 140) is
  // red, and (140, 100), which the unturned bar would cover, stays black.
  auto rot = newRect(s, 100, 100, 100, 20);
  rot->setFillColor(1, 0, 0);
  rot->rotation = 90;

  auto tinted = newImage(s, "img/white16.png", 300, 100);
  // 16 pixels doubled reach 16 points each way from the centre, so x = 320 is just outside.
  tinted->xScale = tinted->yScale = 2;
  tinted->setFillColor(0, 1, 0);

  auto mirrored = newImage(s, "img/halves.png", 300, 200);
  mirrored->xScale = -2;
  mirrored->yScale = 2;
  auto plain = newImage(s, "img/halves.png", 350, 200);
  plain->xScale = plain->yScale = 2;
  auto turned = newImage(s, "img/halves.png", 300, 300);
  turned->xScale = turned->yScale = 2;
  // A clockwise quarter turn brings the red left half to the top.
  turned->rotation = 90;

  // Rotation inside a stretched group shears the image: drawn as textured triangles.
  auto stretched = newGroup(s);
  stretched->x = 60;
  stretched->y = 300;
  // Only x is stretched. The turned square is a diamond reaching about 11.3 points from its
  // centre, or 22.6 sideways after the stretch, so (80, 300) is inside. (45, 290) is within its
  // bounding box but off the diamond: 15 / 2 + 10 = 17.5 is more than 11.3.
  stretched->xScale = 2;
  auto sheared = newImage(stretched.get(), "img/white16.png", 0, 0);
  sheared->rotation = 45;
  sheared->setFillColor(0, 0, 1);

  auto grad = newRect(s, 207, 400, 200, 40);
  grad->setFillGradient({1, 0, 0, 1}, {0, 0, 1, 1}, 0);
  auto fadeOut = newRect(s, 207, 470, 200, 40);
  // At angle 90 the fade runs downwards from y = 450. The middle of pixel row 452 is 2.5 of 40
  // points down, leaving 0.94 of the white over black.
  fadeOut->setFillGradient({1, 1, 1, 1}, {1, 1, 1, 0}, 90);

  // The container clips to x 75 to 125 and y 575 to 625. The larger child would cover (100, 640)
  // and (130, 600) if it weren't cut.
  auto box = newContainer(s, 50, 50);
  box->x = 100;
  box->y = 600;
  newRect(box.get(), 0, 0, 200, 200)->setFillColor(1, 1, 0);

  auto desat = newRect(s, 250, 600, 40, 40);
  desat->setFillColor(1, 0, 0);
  // Desaturate is expected to give 0.5 for pure red and pure blue alike, while Grayscale gives red
  // its luma weight of 0.299, so the two effects can't be mixed up unnoticed.
  desat->effect = FillEffect::Desaturate;
  auto gray = newRect(s, 320, 600, 40, 40);
  gray->setFillColor(1, 0, 0);
  gray->effect = FillEffect::Grayscale;
  auto desatImg = newImage(s, "img/halves.png", 380, 600);
  desatImg->xScale = desatImg->yScale = 2;
  desatImg->effect = FillEffect::Desaturate;

  auto half = newGroup(s);
  // The group's alpha has to reach its child: white at half alpha over black gives 0.5.
  half->alpha = 0.5f;
  newRect(half.get(), 50, 750, 40, 40);
  newCircle(s, 150, 750, 20);
  newRoundedRect(s, 250, 750, 60, 40, 15);
  auto ring = newRect(s, 350, 750, 40, 40);
  ring->setFillColor(0, 0, 0, 0);
  ring->strokeWidth = 4;
  ring->setStrokeColor(0, 1, 0);

  auto masked = newGroup(s);
  masked->x = 200;
  masked->y = 830;
  masked->setMask("img/disc.png");
  // The mask box spans x 176 to 224 and y 806 to 854. (180, 810) is in that box but about 28
  // points from the centre, so the disc hides it; (230, 830) is on the child but outside the box.
  masked->maskScaleX = masked->maskScaleY = 3;  // a disc of radius 24
  newRect(masked.get(), 0, 0, 70, 70)->setFillColor(1, 0, 0);

  // Emptied here so the count below covers only the three bad requests, two of which name the same
  // file.
  logs.clear();
  newImageRect(s, "img/missing.png", 30, 30)->x = 50;
  newImage(s, "img/missing.png", 50, 850);
  newImage(s, "img/corrupt.png", 120, 850);

  Frame f = h.render();
  // One pixel per content point, which lets the table use the same coordinates as the tree above.
  ASSERT_EQ(f.width, 414);
  ASSERT_EQ(f.height, 896);
  const Expect cases[] = {
      {"rotated rect, far end", 100, 140, 1, 0, 0},   {"rotated rect, old long side", 140, 100, 0, 0, 0},
      {"tinted image", 300, 100, 0, 1, 0},             {"tinted image, outside", 320, 100, 0, 0, 0},
      {"mirrored image, left", 292, 200, 0, 0, 1},     {"mirrored image, right", 308, 200, 1, 0, 0},
      {"plain image, left", 342, 200, 1, 0, 0},        {"turned image, top", 300, 292, 1, 0, 0},
      {"turned image, bottom", 300, 308, 0, 0, 1},     {"sheared image, centre", 60, 300, 0, 0, 1},
      {"sheared image, stretched tip", 80, 300, 0, 0, 1}, {"sheared image, off the diamond", 45, 290, 0, 0, 0},     {"gradient, start", 110, 400, 1, 0, 0},
      {"gradient, middle", 207, 400, 0.5f, 0, 0.5f},   {"gradient, end", 304, 400, 0, 0, 1},
      {"to transparent, top", 207, 452, 0.94f, 0.94f, 0.94f},     {"to transparent, bottom", 207, 489, 0, 0, 0},
      {"clip, inside", 100, 600, 1, 1, 0},             {"clip, cut off below", 100, 640, 0, 0, 0},
      {"clip, cut off right", 130, 600, 0, 0, 0},      {"desaturated rect", 250, 600, 0.5f, 0.5f, 0.5f},
      {"grayscale rect", 320, 600, 0.299f, 0.299f, 0.299f}, {"desaturated image, red half", 374, 600, 0.5f, 0.5f, 0.5f},
      {"desaturated image, blue half", 386, 600, 0.5f, 0.5f, 0.5f}, {"group at half alpha", 50, 750, 0.5f, 0.5f, 0.5f},
      {"circle centre", 150, 750, 1, 1, 1},            {"circle box corner", 167, 767, 0, 0, 0},
      {"rounded rect centre", 250, 750, 1, 1, 1},      {"rounded corner", 222, 731, 0, 0, 0},
      // Where each outline closes: the last triangle of its fan joins its last point to its first.
      {"circle, where its outline closes", 166, 748, 1, 1, 1}, {"rounded rect, top edge", 250, 732, 1, 1, 1},
      {"stroke only: inside", 350, 750, 0, 0, 0},      {"stroke edge", 330, 750, 0, 1, 0},
      {"masked, centre", 200, 830, 1, 0, 0},           {"masked, inside the disc", 200, 810, 1, 0, 0},
      {"masked, box corner off the disc", 180, 810, 0, 0, 0}, {"masked, outside the mask box", 230, 830, 0, 0, 0},
      {"missing image", 50, 850, 0, 0, 0},             {"corrupt image", 120, 850, 0, 0, 0},
  };
  for (auto& c : cases) {
    Color p = f.at(c.x, c.y);
    EXPECT_NEAR(p.r, c.r, 0.06) << c.what;
    EXPECT_NEAR(p.g, c.g, 0.06) << c.what;
    EXPECT_NEAR(p.b, c.b, 0.06) << c.what;
  }
  // One line per bad file, naming it, however often it is asked for.
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NE(logs[0].find("img/missing.png"), std::string::npos);
  EXPECT_NE(logs[1].find("img/corrupt.png"), std::string::npos);

  // The PNG holds the same frame; it is kept beside the built resources to look at.
  std::string png = (std::filesystem::path(TAPSMITH_RES_DIR).parent_path() / "render_tree.png").string();
  ASSERT_TRUE(h.screenshot(png));
  SDL_Surface* back = IMG_Load(png.c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 414);
  // On a little-endian machine this format lies in memory as R, G, B, A, so px[0] is red and px[2]
  // is blue.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ABGR8888, 0);
  const uint8_t* px = static_cast<uint8_t*>(rgba->pixels) + 200 * rgba->pitch + 292 * 4;
  EXPECT_EQ(px[2], 255);  // the mirrored image's blue half
  EXPECT_EQ(px[0], 0);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(back);
}

TEST_F(RenderTest, LetterboxedFrameAndTouchMapping) {
  // A screen wider than the content's shape at twice the pixels: bars at the sides.
  Headless h({.width = 828 + 200, .height = 1792, .resetEngine = false});
  const ContentArea& c = contentArea();
  // 1028 x 1792 pixels at scale 2 is 514 x 896 points, so the extra 200 pixels become 100 more
  // points of content.
  EXPECT_NEAR(c.width, 414 + 100, 0.01);  // the rule keeps the screen's shape
  auto r = newRect(h.stage(), 0, 0, 20, 20);
  // With both anchors at 0 the rect covers 0 to 20 from the corner, and (10, 10) is its middle.
  r->anchorX = r->anchorY = 0;
  Frame f = h.render();
  EXPECT_NEAR(f.at(int(c.scale * 10), int(c.scale * 10)).r, 1, 0.01);
  // The way back: window pixel 20 has to give content point 10 again.
  Point p = h.windowToContent(c.scale * 10, c.scale * 10);
  EXPECT_NEAR(p.x, 10, 1e-3);
  int hits = 0;
  // The comma counts the event and then returns true. A tap delivers a began and an ended event,
  // hence two hits.
  r->addTouchListener([&](TouchEvent&) { return ++hits, true; });
  h.tap(p.x, p.y);
  EXPECT_EQ(hits, 2);
}
