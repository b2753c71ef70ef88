/*
 * Checks the screenshot renderer against a stored picture and checks its PNG reading and writing.
 * The fixture steps a test world to a fixed moment, and render() draws that state at whatever size
 * a test asks for. One test compares the result with the golden file, another looks at the bars
 * around a square picture, and the last needs no world, only paths that cannot be opened.
 */
#include "frontend/screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/particles.h"
#include "support/test_world.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

const std::string kGolden = BW_TEST_FIXTURES "/golden/sandbox.png";

// The sandbox scene after half a second, its sparkles a quarter second into their burst.
class SandboxPicture : public ::testing::Test {
 protected:
  SandboxPicture() {
    world.load("Sandbox");
    world.seconds(0.25);
    world.get("Sparkles").get_component<ParticleSystem>()->play();
    world.seconds(0.25);
  }
  // A failed render is recorded here but still returns an empty optional, so callers must assert
  // on it before dereferencing.
  std::optional<Image> render(int width, int height) {
    std::string error;
    std::optional<Image> image =
        render_image(world.engine(), assets, BW_ASSETS_DIR "/fonts", width, height, error);
    EXPECT_TRUE(image) << error;
    return image;
  }

  test::TestWorld world;
  const AssetManifest& assets = test::game_assets();
};

// Regenerate deliberately, after looking at the new picture:
//   BW_UPDATE_GOLDEN=1 build/default/bunnyworks_tests --gtest_filter='SandboxPicture.*'
TEST_F(SandboxPicture, MatchesTheGoldenImagePixelForPixel) {
  std::optional<Image> image = render(640, 360);
  ASSERT_TRUE(image);
  std::string error;
  // Only the variable's presence counts: even an empty value or 0 rewrites the golden file. The
  // test then reads it back, so the comparison below also covers the PNG round trip.
  if (std::getenv("BW_UPDATE_GOLDEN")) {
    fs::create_directories(fs::path(kGolden).parent_path());
    ASSERT_TRUE(write_png(*image, kGolden, error)) << error;
  }
  std::optional<Image> golden = read_png(kGolden, error);
  ASSERT_TRUE(golden) << error;
  // Equal sizes must be established first, because the loop indexes the golden pixels by this
  // image's length.
  ASSERT_EQ(image->width, golden->width);
  ASSERT_EQ(image->height, golden->height);
  size_t differing = 0;
  // Four bytes make one pixel, so a pixel wrong in several channels counts once.
  for (size_t i = 0; i < image->rgba.size(); i += 4)
    differing +=
        !std::equal(image->rgba.begin() + i, image->rgba.begin() + i + 4, golden->rgba.begin() + i);
  if (differing) {
    std::string actual = (fs::temp_directory_path() / "sandbox_actual.png").string();
    write_png(*image, actual, error);
    ADD_FAILURE() << differing << " pixels differ from " << kGolden << "; this run's picture is "
                  << actual;
  }
}

TEST_F(SandboxPicture, FitsIntoAnyShapeWithBlackBars) {
  std::optional<Image> image = render(320, 320);  // 320x180 between bars of 70 pixels
  ASSERT_TRUE(image);
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &image->rgba[(static_cast<size_t>(y) * 320 + x) * 4];
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  // Row 69 is the last of the top bar and row 250 (70 + 180) the first of the bottom one.
  for (int x : {0, 160, 319}) {
    EXPECT_EQ(pixel(x, 0), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(x, 69), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(x, 250), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_NE(pixel(x, 72), (std::array<int, 4>{0, 0, 0, 255}));  // the sky
  }
}

TEST(Screenshot, UnreadableFilesAreReported) {
  std::string error;
  EXPECT_FALSE(read_png("/nonexistent/picture.png", error));
  EXPECT_NE(error.find("/nonexistent/picture.png"), std::string::npos);
  // One pixel with its four bytes is a complete image, leaving the missing folder as the reason to
  // fail.
  Image tiny{1, 1, {1, 2, 3, 4}};
  EXPECT_FALSE(write_png(tiny, "/nonexistent/dir/picture.png", error));
  EXPECT_NE(error.find("cannot write /nonexistent/dir/picture.png"), std::string::npos);
}

}  // namespace
}  // namespace bw
