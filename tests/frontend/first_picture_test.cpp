// A scene's first pictures learnt ahead: every scene of the road loads in an engine of its own
// and lists the sprites it draws at their sizes, with the objects it switches on as it plays
// (closed eyelids) and its texts; the engine that plays notices nothing of it.
#include "frontend/first_picture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/road.h"
#include "game/game_support.h"

namespace bw::test {
namespace {

bool lists(const std::vector<DrawnSprite>& sprites, const std::string& name) {
  return std::any_of(sprites.begin(), sprites.end(),
                     [&](const DrawnSprite& s) { return s.name == name; });
}

class FirstPictureTest : public ::testing::Test {
 protected:
  TestWorld world{game::game_config(1)};
  FirstPicture first{world.engine().config()};
  Viewport view{0, 0, 1280, 720, 1};
};

TEST_F(FirstPictureTest, EveryRoadSceneListsItsPictures) {
  for (const RoadStop& stop : kRoad) {
    const std::string scene(stop.scene);
    const std::vector<DrawnSprite>& sprites = first.sprites(scene, view);
    EXPECT_FALSE(sprites.empty()) << scene;
    for (const DrawnSprite& s : sprites) EXPECT_TRUE(s.width >= 0.5f && s.height >= 0.5f) << scene;
  }
}

TEST_F(FirstPictureTest, TheMarketsPicturesAtTheirSizesWithTheEyelidsThatComeLater) {
  const std::vector<DrawnSprite> market = first.sprites("MarketScene", view);
  const auto background = std::find_if(market.begin(), market.end(), [](const DrawnSprite& s) {
    return s.name == "bg_market_open";
  });
  ASSERT_NE(background, market.end());
  EXPECT_EQ(static_cast<int>(background->width), 1280);
  EXPECT_EQ(static_cast<int>(background->height), 720);
  EXPECT_TRUE(lists(market, "blink"));  // off until a customer blinks
  // At half the size the pictures are half as large.
  const Viewport half{0, 0, 640, 360, 0.5f};
  const std::vector<DrawnSprite>& small = first.sprites("MarketScene", half);
  ASSERT_EQ(small.size(), market.size());
  for (size_t i = 0; i < small.size(); ++i) EXPECT_NEAR(small[i].width, market[i].width / 2, 0.01f);
}

TEST_F(FirstPictureTest, TheEngineThatPlaysIsLeftAlone) {
  world.load("MainMenu");
  world.frames(3);
  const auto finds = world.log_count("Find");
  first.sprites("MainSelection", view);  // its buttons log a find each when the scene starts
  EXPECT_EQ(world.log_count("Find"), finds);
  EXPECT_EQ(world.engine().scenes().active_name(), "MainMenu");
  EXPECT_TRUE(first.sprites("NoSuchScene", view).empty());
  EXPECT_TRUE(first.texts().empty());
}

}  // namespace
}  // namespace bw::test
