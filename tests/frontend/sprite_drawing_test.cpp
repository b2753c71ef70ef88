// Sprites drawn by the screenshot renderer, pixel by pixel: pictures that every pixel covers
// (copied, not blended, where nothing shows through) and pictures drawn at a shape other than
// their file's.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "frontend/screenshot.h"
#include "platform/render.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace bw {
namespace {

constexpr int kWidth = 1280, kHeight = 720;  // 72 pixels a unit with the camera's size 5

class SpriteDrawing : public ::testing::Test {
 protected:
  SpriteDrawing() {
    // A red square that covers its whole picture: every pixel opaque.
    std::ofstream(dir_.path() / "red.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40' viewBox='0 0 40 40'>"
           "<rect width='40' height='40' fill='#ff0000'/></svg>";
    assets_.sprite_dir = dir_.path().string();
    world_.camera();
    sprite_ = &world_.add<SpriteRenderer>(square_);
    sprite_->sprite = Sprite::named("red");
  }
  std::array<int, 4> at(const Image& image, int x, int y) const {
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // The picture with the square, and the background it is drawn over.
  std::pair<Image, Image> pictures() {
    Image with = picture();
    square_.set_active(false);
    Image without = picture();
    square_.set_active(true);
    return {with, without};
  }
  Image picture() {
    std::string error;
    std::optional<Image> image =
        render_image(world_.engine(), assets_, BW_ASSETS_DIR "/fonts", kWidth, kHeight, error);
    EXPECT_TRUE(image) << error;
    return image ? *image : Image{kWidth, kHeight, std::vector<uint8_t>(kWidth * kHeight * 4)};
  }

  static constexpr std::array<int, 4> kRed{255, 0, 0, 255};

  test::TestWorld world_;
  SceneObject& square_ = world_.object("Square");
  SpriteRenderer* sprite_ = nullptr;

 private:
  const test::TempFolder dir_{"bw-sprite-drawing"};
  AssetManifest assets_;
};

TEST_F(SpriteDrawing, AnOpaquePictureTurnedLeavesTheBackgroundInItsCorners) {
  square_.transform().set_local_euler_angles({0, 0, 45});
  const auto [with, without] = pictures();
  EXPECT_EQ(at(with, 640, 360), kRed);
  // Inside the unturned square's corners (36 pixels from its centre), outside the turned one.
  for (auto [x, y] : {std::pair{610, 330}, {670, 330}, {610, 390}, {670, 390}})
    EXPECT_EQ(at(with, x, y), at(without, x, y)) << x << ", " << y;
}

TEST_F(SpriteDrawing, AnOpaquePictureWithHalfItsAlphaStillBlends) {
  sprite_->color = {1, 1, 1, 0.5f};
  const auto [with, without] = pictures();
  const std::array<int, 4> centre = at(with, 640, 360), behind = at(without, 640, 360);
  EXPECT_NEAR(centre[0], (255 + behind[0]) / 2, 2);
  EXPECT_NEAR(centre[1], behind[1] / 2, 2);
  EXPECT_NEAR(centre[2], behind[2] / 2, 2);
}

// 288 x 36 pixels from a square file: the picture covers that rectangle and no more.
TEST_F(SpriteDrawing, APictureOfAnotherShapeFillsItsRectangle) {
  square_.transform().set_local_scale({4, 0.5f, 1});
  const auto [with, without] = pictures();
  for (auto [x, y] : {std::pair{497, 343}, {782, 343}, {497, 376}, {782, 376}, {640, 360}})
    EXPECT_EQ(at(with, x, y), kRed) << x << ", " << y;
  for (auto [x, y] : {std::pair{494, 360}, {785, 360}, {640, 340}, {640, 379}})
    EXPECT_EQ(at(with, x, y), at(without, x, y)) << x << ", " << y;
}

}  // namespace
}  // namespace bw
