#include "frontend/letterbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace bw {
namespace {

constexpr ScreenSize kDesign{1280, 720};

TEST(Letterbox, FitsTheDesignScreenAndCentresIt) {
  struct Case {
    int w, h;
    Viewport expected;
  };
  const Case cases[] = {
      {1280, 720, {0, 0, 1280, 720, 1}},
      {1600, 720, {160, 0, 1280, 720, 1}},              // bars left and right
      {1280, 1000, {0, 140, 1280, 720, 1}},             // bars above and below
      {640, 480, {0, 60, 640, 360, 0.5f}},              // smaller: scaled down
      {2560, 1600, {0, 80, 2560, 1440, 2}},             // larger: scaled up
      {1001, 721, {0, 79, 1001, 563, 1001.0f / 1280}},  // rounded onto whole pixels
  };
  for (const Case& c : cases) {
    Viewport v = fit_viewport(c.w, c.h, kDesign);
    EXPECT_FLOAT_EQ(v.x, c.expected.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.y, c.expected.y) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.width, c.expected.width) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.height, c.expected.height) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(v.scale, c.expected.scale) << c.w << "x" << c.h;
  }
}

bool overlap(const PixelRect& a, const Viewport& v) {
  return a.x < v.x + v.width && v.x < a.x + a.width && a.y < v.y + v.height && v.y < a.y + a.height;
}

bool inside(float x, float y, float w, float h, int ww, int wh) {
  return x >= 0 && y >= 0 && x + w <= static_cast<float>(ww) + 0.01f &&
         y + h <= static_cast<float>(wh) + 0.01f;
}

// Banners and the game's view never share a pixel, whatever the window's shape; the view
// keeps its 16:9 shape and takes all the room the strips leave in one direction.
TEST(Letterbox, BannerStripsAndTheGameViewNeverOverlap) {
  const BannerOnScreen top_smart{"u", AdSize::smart, AdPosition::top};
  const BannerOnScreen bottom_smart{"u", AdSize::smart, AdPosition::bottom};
  const BannerOnScreen top_left{"u", AdSize::standard, AdPosition::top_left};
  const BannerOnScreen bottom_right{"u", AdSize::standard, AdPosition::bottom_right};
  struct Case {
    int w, h;
    std::vector<BannerOnScreen> banners;
    float strip;  // expected strip height
  };
  const Case cases[] = {
      {1280, 720, {top_smart}, 60},               // the design size
      {1920, 1080, {top_smart}, 90},              // full HD: the tallest strip
      {2560, 1080, {bottom_smart}, 90},           // very wide
      {720, 1280, {top_smart}, 90},               // a phone held upright
      {1024, 768, {top_left}, 64},                // 4:3, a standard banner at the left
      {800, 600, {top_smart, bottom_right}, 50},  // a strip at the top and one at the bottom
      {320, 200, {top_smart}, 32},                // small: the shortest strip
      {200, 100, {bottom_smart}, 25},             // tiny: a quarter of the window at most
      {1366, 768, {}, 0},                         // no banner: no strip
  };
  for (const Case& c : cases) {
    const WindowLayout l = layout_window(c.w, c.h, kDesign, c.banners);
    const std::string label = std::to_string(c.w) + "x" + std::to_string(c.h);
    ASSERT_EQ(l.banners.size(), c.banners.size()) << label;
    EXPECT_TRUE(inside(l.view.x, l.view.y, l.view.width, l.view.height, c.w, c.h)) << label;
    EXPECT_NEAR(l.view.width / l.view.height, 16.0f / 9, 0.02f) << label;
    float above = 0, below = 0;
    for (size_t i = 0; i < l.banners.size(); ++i) {
      const PixelRect& b = l.banners[i];
      EXPECT_FALSE(overlap(b, l.view)) << label << " banner " << i;
      EXPECT_TRUE(inside(b.x, b.y, b.width, b.height, c.w, c.h)) << label << " banner " << i;
      EXPECT_FLOAT_EQ(b.height, c.strip) << label;
      (b.y == 0 ? above : below) = b.height;
    }
    // The view fills the room left between the strips in width or in height.
    const float room_w = static_cast<float>(c.w), room_h = static_cast<float>(c.h) - above - below;
    EXPECT_TRUE(std::fabs(l.view.width - room_w) <= 1 || std::fabs(l.view.height - room_h) <= 1)
        << label;
  }
}

TEST(Letterbox, BannersStandWhereTheyAsk) {
  const BannerOnScreen banners[] = {{"u", AdSize::standard, AdPosition::top_left},
                                    {"u", AdSize::standard, AdPosition::top_right},
                                    {"u", AdSize::standard, AdPosition::bottom},
                                    {"u", AdSize::smart, AdPosition::bottom_left}};
  const WindowLayout l = layout_window(1280, 720, kDesign, banners);
  EXPECT_FLOAT_EQ(l.banners[0].x, 0);
  EXPECT_FLOAT_EQ(l.banners[0].width, 468);  // 60 high, the standard shape
  EXPECT_FLOAT_EQ(l.banners[1].x, 1280 - 468);
  EXPECT_FLOAT_EQ(l.banners[2].x, (1280 - 468) / 2);
  EXPECT_FLOAT_EQ(l.banners[2].y, 720 - 60);
  EXPECT_FLOAT_EQ(l.banners[3].width, 1280);  // smart: the window's width
  EXPECT_FLOAT_EQ(l.view.y, 60);
  EXPECT_FLOAT_EQ(l.view.height, 600);
}

TEST(Letterbox, AnEmptyWindowGivesAnEmptyViewport) {
  Viewport v = fit_viewport(0, 600, kDesign);
  EXPECT_EQ(v.width, 0);
  EXPECT_EQ(v.height, 0);
}

TEST(Letterbox, WindowPixelsMapToWorldPointsThroughTheBars) {
  test::TestWorld world;
  Camera& camera = world.camera(5);  // 10 units high, 17.78 wide
  // A tall window: 1280x1000, the picture between bars of 140 pixels above and below.
  Viewport v = fit_viewport(1280, 1000, kDesign);
  struct Case {
    Vec2 window;
    Vec2 world;
  };
  const Case cases[] = {
      {{640, 500}, {0, 0}},            // the middle
      {{0, 140}, {-80.0f / 9, 5}},     // the picture's top left corner
      {{1280, 860}, {80.0f / 9, -5}},  // its bottom right corner
      {{640, 140 + 72}, {0, 4}},       // 72 pixels per unit
  };
  for (const Case& c : cases) {
    Vec2 screen = window_to_screen(v, kDesign, c.window);
    Vec3 p = camera.screen_to_world({screen.x, screen.y, 0});
    EXPECT_NEAR(p.x, c.world.x, 1e-3) << c.window.x << "," << c.window.y;
    EXPECT_NEAR(p.y, c.world.y, 1e-3) << c.window.x << "," << c.window.y;
    Vec2 back = screen_to_window(v, kDesign, screen);
    EXPECT_NEAR(back.x, c.window.x, 1e-3);
    EXPECT_NEAR(back.y, c.window.y, 1e-3);
  }
  // A point in the upper bar lies above the camera's view.
  Vec2 bar = window_to_screen(v, kDesign, {640, 20});
  EXPECT_GT(camera.screen_to_world({bar.x, bar.y, 0}).y, 5);
}

TEST(Letterbox, ScaledWindowsMapTheSameWorldPoints) {
  test::TestWorld world;
  Camera& camera = world.camera(5);
  // A half-size window with side bars: 800x360 shows the picture 640x360 from x = 80.
  Viewport v = fit_viewport(800, 360, kDesign);
  Vec2 screen = window_to_screen(v, kDesign, {80 + 320 + 36, 180 - 36});
  Vec3 p = camera.screen_to_world({screen.x, screen.y, 0});
  EXPECT_NEAR(p.x, 1, 1e-3);  // 36 window pixels are one unit at half size
  EXPECT_NEAR(p.y, 1, 1e-3);
}

}  // namespace
}  // namespace bw
