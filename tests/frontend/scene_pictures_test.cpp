// Pictures of shipped scenes as a child leaves them, read pixel by pixel from the screenshot
// renderer (the window draws with the same renderer).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "frontend/screenshot.h"
#include "game/game_support.h"

namespace bw::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kPixelsPerUnit = 72;  // the scenes' cameras show 10 units of height

class ScenePicture : public ::testing::Test {
 protected:
  Image picture() {
    std::string error;
    std::optional<Image> image =
        render_image(world.engine(), assets, BW_ASSETS_DIR "/fonts", kWidth, kHeight, error);
    EXPECT_TRUE(image) << error;
    return image ? *image : Image{};
  }
  // The picture with `name` hidden.
  Image picture_without(std::string_view name) {
    SceneObject& o = world.get(name);
    o.set_active(false);
    Image image = picture();
    o.set_active(true);
    return image;
  }
  // The picture with the object's own sprite left out (its children still drawn).
  Image picture_without_sprite(std::string_view name) {
    auto* sprite = world.get(name).get_component<SpriteRenderer>();
    sprite->set_enabled(false);
    Image image = picture();
    sprite->set_enabled(true);
    return image;
  }
  // The pixel at a world point of a camera at the origin.
  static std::array<int, 4> at(const Image& image, Vec2 world) {
    const int x = static_cast<int>(kWidth / 2 + world.x * kPixelsPerUnit);
    const int y = static_cast<int>(kHeight / 2 - world.y * kPixelsPerUnit);
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {};
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  const AssetManifest& assets = game_assets();
  TestWorld world{game::game_config(1)};
  game::Child child{world};
};

// A bite hides the food under it: there the food's darker inside shows (the scene puts it under
// the food), beside it the food stays, and where the mark reaches off the food nothing changes.
TEST_F(ScenePicture, FinalSceneBitesShowWhatIsBehindTheFood) {
  world.load("FinalScene");
  world.frames(2);
  const Vec2 bite{-1.2f, -0.25f};        // on the chocolate, above the plate
  const Vec2 beside{-0.55f, -0.25f};     // on the chocolate, clear of the mark
  const Vec2 edge_bite{-2.25f, -0.25f};  // the mark reaches past the chocolate's left edge
  const Vec2 off_food{-2.45f, -0.25f};   // under that mark, off the chocolate
  const Image before = picture();
  // Behind the chocolate's picture lies its darker inside, below the mark's back order.
  const Image behind = picture_without_sprite("Chocolate");
  ASSERT_NE(at(before, bite), at(behind, bite));
  ASSERT_NE(at(behind, bite), at(picture_without("Chocolate"), bite)) << "the inside shows";
  ASSERT_NE(at(before, beside), at(behind, beside));
  ASSERT_EQ(at(before, off_food), at(behind, off_food));

  child.tap_at(bite);
  child.tap_at(edge_bite);
  ASSERT_EQ(world.log_count("In To The Rect Start"), 2);
  const Image after = picture();
  EXPECT_EQ(at(after, bite), at(behind, bite));
  EXPECT_EQ(at(after, beside), at(before, beside));
  EXPECT_EQ(at(after, off_food), at(before, off_food));
  // Everything away from the two marks is as it was.
  EXPECT_EQ(at(after, {1.2f, -1}), at(before, {1.2f, -1}));
  EXPECT_EQ(at(after, {-1.2f, -1.5f}), at(before, {-1.2f, -1.5f}));
}

// After factory scene 1's transition the first next button rests at (6.86, -1.34): the picture
// is the same as without it, and a press there does not reach it.
TEST_F(ScenePicture, FactoryScene1HidesItsFirstNextButtonAfterTheTransition) {
  world.load("FactoryScene1");
  Engine& e = world.engine();
  ASSERT_TRUE(child.wait_until([&] { return game::sprite_button_on(e, "Bunny1"); }, "bunnies"));
  for (int k = 1; k <= 3; ++k) {
    ASSERT_TRUE(child.tap("Bunny" + std::to_string(k)));
    ASSERT_TRUE(child.tap("Machine" + std::to_string(k)));
  }
  SceneObject& next = world.get("NextBtn");
  ASSERT_TRUE(child.wait_until(
      [&] { return std::abs(next.transform().position().x - 3.86f) < 1e-3f; }, "next sliding in"));
  EXPECT_NE(picture().rgba, picture_without("NextBtn").rgba);  // it shows while it waits
  ASSERT_TRUE(child.tap("NextBtn"));
  ASSERT_TRUE(child.wait_until([&] { return game::shown(e, "NextBtn1"); }, "the transition", 20));
  ASSERT_NEAR(next.transform().position().x, 6.86f, 1e-3f);

  EXPECT_EQ(picture().rgba, picture_without("NextBtn").rgba);
  const Vec3 scale = next.transform().local_scale();
  const int refused = world.log_count("cannot load a scene with an empty name");
  world.press(game::xy(next));
  world.frames(10);
  EXPECT_EQ(next.transform().local_scale().x, scale.x) << "the button took the press";
  world.release();
  world.seconds(1);
  EXPECT_EQ(world.log_count("cannot load a scene with an empty name"), refused);
  EXPECT_EQ(e.active_scene_name(), "FactoryScene1");
}

}  // namespace
}  // namespace bw::test
