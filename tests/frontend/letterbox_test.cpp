#include "frontend/letterbox.h"

#include <gtest/gtest.h>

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
