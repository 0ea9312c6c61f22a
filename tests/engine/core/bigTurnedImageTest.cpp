#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/core/contentArea.h"
#include "engine/headless/headless.h"
#include "engine/sdl/softwareQuad.h"
#include "engineFixture.h"
#include "testOutput.h"

using namespace engine;

namespace {
constexpr int kTexels = 768;

// A picture of 768 texels in four opaque quarters: red, green above; blue, white below.
std::string quartersResources() {
  const auto dir = testOutput::scratchForRun("big_turned_res");
  std::filesystem::create_directories(dir / "img");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kTexels, kTexels, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < kTexels; ++y)
    for (int x = 0; x < kTexels; ++x) {
      const bool right = x >= kTexels / 2, low = y >= kTexels / 2;
      const Uint32 c = low ? (right ? 0xffffffffu : 0xff0000ffu) : (right ? 0xff00ff00u : 0xffff0000u);
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = c;
    }
  IMG_SavePNG(s, (dir / "img" / "quarters.png").string().c_str());
  SDL_FreeSurface(s);
  return dir.string();
}

// Twice the area of a triangle of SDL's software rasterizer, in its half pixels.
double halfPixelArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  auto half = [](float f) { return double(int(f)) * 2; };
  return std::fabs((half(b.position.x) - half(a.position.x)) * (half(c.position.y) - half(a.position.y)) -
                   (half(b.position.y) - half(a.position.y)) * (half(c.position.x) - half(a.position.x)));
}
}  // namespace

class BigTurnedImageTest : public EngineTest {};

// A 1080x1920 phone played in a 1080x2400 window: a picture 1.25 content widths across,
// turning, is 1350 pixels wide. Drawn as two triangles, SDL's software rasterizer read
// its texels from far outside the texture and crashed, most often on the first turned frame.
TEST_F(BigTurnedImageTest, DrawsWholeAndTheRightWayRoundAtEveryAngle) {
  Headless h({.width = 1080, .height = 2400, .resourceDir = quartersResources(), .resetEngine = false});
  ContentArea& area = contentArea();
  area = ContentArea::fromScreen(1080, 1920);
  area.fitWindow(1080, 2400);
  ASSERT_EQ(area.scale, 2.f);
  const float side = 1.25f * area.width, cx = area.width / 2, cy = area.height / 2;
  auto img = newImageRect(h.stage(), "img/quarters.png", side, side);
  img->x = cx;
  img->y = cy;

  struct Expect {
    float x, y;  // in the picture's own units, from its centre
    Color c;
  };
  const float q = side / 4;
  const Expect quarters[] = {{-q, -q, {1, 0, 0, 1}}, {q, -q, {0, 1, 0, 1}}, {-q, q, {0, 0, 1, 1}}, {q, q, {1, 1, 1, 1}}};
  for (float deg : {0.2f, 0.4f, 30.f, 45.f, 90.2f, 179.8f, 271.f}) {
    SCOPED_TRACE(testing::Message() << "turned " << deg);
    img->rotation = deg;
    const Frame f = h.render();
    ASSERT_EQ(f.width, 1080);
    const float r = deg * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
    // The pixel under a point of the picture; a point past the window's edge is not looked at.
    auto pixel = [&](float lx, float ly) -> std::optional<Color> {
      const Point p = area.contentToWindow(cx + cs * lx - sn * ly, cy + sn * lx + cs * ly);
      if (p.x < 0 || p.y < 0 || p.x >= f.width || p.y >= f.height) return std::nullopt;
      return f.at(int(p.x), int(p.y));
    };
    for (const auto& e : quarters) {
      const auto seen = pixel(e.x, e.y);
      ASSERT_TRUE(seen);
      const Color p = *seen;
      EXPECT_NEAR(p.r, e.c.r, 0.02) << "quarter at " << e.x << ", " << e.y;
      EXPECT_NEAR(p.g, e.c.g, 0.02) << "quarter at " << e.x << ", " << e.y;
      EXPECT_NEAR(p.b, e.c.b, 0.02) << "quarter at " << e.x << ", " << e.y;
    }
    // Across the whole picture both ways: no pixel between its pieces is left unpainted,
    // and past its edge nothing is painted.
    int holes = 0;
    for (float t = -0.47f * side; t <= 0.47f * side; t += 0.25f) {
      for (const Point& at : {Point{t, -q}, Point{t, q}, Point{-q, t}, Point{q, t}}) {
        const auto p = pixel(at.x, at.y);
        if (p && p->r + p->g + p->b < 0.5f) ++holes;
      }
    }
    EXPECT_EQ(holes, 0);
    int outside = 0;
    for (const Point& out : {Point{0, 0.53f * side}, Point{0, -0.53f * side}, Point{0.53f * side, 0},
                             Point{-0.53f * side, 0}}) {
      const auto p = pixel(out.x, out.y);
      if (!p) continue;
      ++outside;
      EXPECT_LT(p->r + p->g + p->b, 0.02) << "past the edge at " << out.x << ", " << out.y;
    }
    EXPECT_GE(outside, 2) << "the ends above and below lie in the window";
  }
  img->rotation = 30;
  EXPECT_TRUE(h.screenshot(testOutput::shot("big_turned_image.png")));
}

// How finely a quad is cut: small pictures stay one cell; past SDL's budget every
// triangle handed on keeps its area times the texel coordinate below 2^31.
TEST(SoftwareQuadTest, CellsKeepEachTriangleInsideTheRasterizersIntegers) {
  struct Case {
    const char* what;
    float side;  // pixels
    int texels;
    float deg;
    int cells;
  };
  const Case cases[] = {
      {"a button", 300, 512, 10, 1},
      {"just below the budget", 580, 768, 0.2f, 1},
      {"the glow on a 1080-pixel screen", 1350, 768, 0.2f, 3},
      {"the glow at 45 degrees", 1350, 768, 45, 3},
      {"a small texture drawn huge", 6000, 64, 5, 3},
      {"a large texture", 2400, 4096, 33, 10},
  };
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const float r = c.deg * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
    const Affine px{cs, sn, -sn, cs, 540, 1200};
    const float hs = c.side / 2;
    const TexturedQuad quad{px, {-hs, -hs, hs, hs}, 0, 0, 1, 1, c.texels, {255, 255, 255, 255}, {-1e9f, -1e9f, 1e9f, 1e9f}};
    EXPECT_EQ(softwareQuadCells(double(c.side) * c.side, c.texels), c.cells);
    softwareQuadTriangles(quad, v, idx);
    ASSERT_EQ(idx.size(), size_t(6 * c.cells * c.cells));
    ASSERT_EQ(v.size(), size_t(4 * c.cells * c.cells));
    for (size_t i = 0; i < idx.size(); i += 3) {
      ASSERT_LT(idx[i + 2], int(v.size()));
      EXPECT_LT(halfPixelArea(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]) * c.texels, 2147483647.0) << "triangle " << i / 3;
    }
    // The outer corners are the quad's own, and so are their texture coordinates.
    const Point corner = px.apply(hs, hs);
    const SDL_Vertex& last = v[v.size() - 2];
    EXPECT_EQ(last.position.x, corner.x);
    EXPECT_EQ(last.position.y, corner.y);
    EXPECT_EQ(last.tex_coord.x, 1.f);
    EXPECT_EQ(last.tex_coord.y, 1.f);
  }
  EXPECT_EQ(softwareQuadCells(1e18, 1024), 0) << "too large for any grid: not drawn";
  EXPECT_EQ(softwareQuadCells(std::nan(""), 1024), 0);
}

// Cells wholly off the target are left out; the ones on it stay.
TEST(SoftwareQuadTest, LeavesOutCellsOffTheTarget) {
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  // 3 x 3 cells, the target covering only the top-left one.
  const TexturedQuad quad{{1, 0, 0, 1, 0, 0}, {0, 0, 1350, 1350}, 0, 0, 1, 1, 768, {255, 255, 255, 255}, {0, 0, 400, 400}};
  softwareQuadTriangles(quad, v, idx);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].position.x, 0.f);
  EXPECT_EQ(v[2].position.x, 450.f);
}
