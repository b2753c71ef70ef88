// Presses in the window's letterbox bars and banner strips, mapped as the window maps its
// mouse and fingers into a shipped scene: they lie outside the game's view and reach nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frontend/letterbox.h"
#include "platform/pointer.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

struct WindowShape {
  int width, height;
};

class LetterboxPress : public ::testing::TestWithParam<WindowShape> {};

// The right bar (or, with bars above and below, the point beyond the view's right edge) at the
// height of factory scene 1's first next button, which rests beyond the view at x = 10 until it
// slides in; and every bar and the banner's strip.
TEST_P(LetterboxPress, PressesInTheBarsAndTheBannerStripReachNothing) {
  const WindowShape shape = GetParam();
  TestWorld world;
  world.load("FactoryScene1");
  world.seconds(1);
  const ScreenSize design = screen_size();
  const std::vector<BannerOnScreen> banner{{"banner", AdSize::smart, AdPosition::top}};
  const WindowLayout layout = layout_window(shape.width, shape.height, design, banner);
  const Viewport& v = layout.view;
  Input& input = world.engine().service<Input>();

  const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
  const Vec2 next = screen_to_window(v, design, world.to_screen({10, -1.34f}));
  const float mid_x = v.x + v.width / 2, mid_y = v.y + v.height / 2;
  std::vector<Vec2> outside{{mid_x, layout.banners[0].y + layout.banners[0].height / 2}};
  if (v.x >= 2) {
    outside.push_back({v.x / 2, mid_y});
    outside.push_back({(v.x + v.width + w) / 2, next.y});
    outside.push_back({std::min(next.x, w - 1), next.y});
  }
  const float strip_end = layout.banners[0].y + layout.banners[0].height;
  if (v.y - strip_end >= 2) outside.push_back({mid_x, (strip_end + v.y) / 2});
  if (h - (v.y + v.height) >= 2) outside.push_back({mid_x, (v.y + v.height + h) / 2});
  ASSERT_GE(outside.size(), 2u) << "no bars in this window shape";

  Pointer& pointer = world.engine().service<Pointer>();
  for (Vec2 p : outside) {
    input.queue_pointer_down(window_to_screen(v, design, p));
    world.frames(1);
    const PointerEvent* press = pointer.press_this_frame();
    ASSERT_NE(press, nullptr) << p.x << " " << p.y;
    EXPECT_FALSE(Pointer::in_view(press->screen)) << p.x << " " << p.y;
    EXPECT_EQ(press->collider(), nullptr) << p.x << " " << p.y;
    input.queue_pointer_up();
    world.frames(1);
  }
  world.seconds(15);
  EXPECT_EQ(world.find("NextBtn1"), nullptr) << "the next button shows";
  EXPECT_EQ(world.engine().active_scene_name(), "FactoryScene1");
}

INSTANTIATE_TEST_SUITE_P(Shapes, LetterboxPress,
                         ::testing::Values(WindowShape{1280, 720}, WindowShape{1920, 1080},
                                           WindowShape{2400, 1080}, WindowShape{1024, 768},
                                           WindowShape{720, 1280}));

}  // namespace
}  // namespace bw::test
