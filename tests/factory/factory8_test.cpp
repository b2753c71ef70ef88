#include <gtest/gtest.h>

#include "common/keys.h"
#include "factory/factory8_manager.h"
#include "market/market_support.h"
#include "support/praise.h"

namespace bw::test {
namespace {

constexpr const char* kFixture = "Factory8Test";

struct Factory8 {
  TestWorld world;
  // The fixture loaded as the scene, or the game's own scene when `fixture` is empty.
  explicit Factory8(const std::string& fixture = kFixture) {
    if (fixture.empty())
      world.load("FactoryScene8");
    else
      world.load_fixture_as(fixture, "FactoryScene8");
    world.frames(1);
  }
  Factory8Manager& manager() {
    return *world.get("Factory8Manager").get_component<Factory8Manager>();
  }
  SceneObject& next() { return *manager()._Nextbtn; }
  void place(int n) {
    flick(world, xy(world.get("it-" + std::to_string(n) + " (1)")),
          xy(world.get("it-" + std::to_string(n))));
  }
};

// The child drags all twenty goods onto their places; the twentieth completes the scene in the
// frame it arrives, with the manager's praise and the drop zone's. In the test scene and the
// game's own.
class Factory8Scenes : public ::testing::TestWithParam<std::string> {};

TEST_P(Factory8Scenes, TheTwentiethPlacementShowsNextAndOpensTheMarketInOneFrame) {
  Factory8 f(GetParam());
  TestWorld& w = f.world;
  for (int n = 1; n <= 19; ++n) f.place(n);
  EXPECT_EQ(f.manager()._CountTotal, 19);
  EXPECT_FALSE(f.next().active_self());
  EXPECT_FALSE(w.prefs().has(keys::kUnlockMarket));
  EXPECT_EQ(praise_sounds(w), 0);

  w.press(xy(w.get("it-20 (1)")));
  w.frames(1);
  w.move(xy(w.get("it-20")));
  when(w, [&] { return f.manager()._CountTotal == 20; });
  EXPECT_TRUE(f.next().active_self());
  EXPECT_EQ(w.prefs().get(keys::kUnlockMarket), 1);
  EXPECT_EQ(praise_sounds(w), 2);
  EXPECT_EQ(w.particles("LevelComplPart"), 2);
  w.release();
  w.seconds(2);
  EXPECT_EQ(praise_sounds(w), 2);
}

INSTANTIATE_TEST_SUITE_P(Scenes, Factory8Scenes, ::testing::Values(kFixture, ""),
                         [](const auto& info) { return info.param.empty() ? "Game" : "Fixture"; });

TEST(Factory8Manager, ActiveNextShowsTheButtonStoresTheUnlockAndPraises) {
  Factory8 f;
  f.manager().ActiveNext();
  EXPECT_TRUE(f.next().active_self());
  EXPECT_EQ(f.world.prefs().get(keys::kUnlockMarket), 1);
  EXPECT_EQ(praise_sounds(f.world), 1);
  EXPECT_EQ(f.world.particles("LevelComplPart"), 1);
}

// A second visit counts from nothing; the market stays open.
TEST(Factory8Manager, ASecondVisitCountsFromZeroAndKeepsTheMarketOpen) {
  TestWorld world;
  world.prefs().set(keys::kUnlockMarket, 1);
  world.load("FactoryScene8");
  world.seconds(1);
  Factory8Manager& manager = *world.get("Factory8Manager").get_component<Factory8Manager>();
  EXPECT_EQ(manager._CountTotal, 0);
  EXPECT_FALSE(manager._Nextbtn->active_self());
  EXPECT_EQ(world.prefs().get(keys::kUnlockMarket), 1);
}

TEST(Factory8Manager, MoreThanTwentyPlacementsCompleteOnce) {
  Factory8 f;
  f.manager()._CountTotal = 20;
  f.place(5);
  EXPECT_EQ(f.manager()._CountTotal, 21);
  EXPECT_FALSE(f.next().active_self());
  EXPECT_EQ(praise_sounds(f.world), 0);
}

TEST(Factory8Manager, TheNextButtonGoesToTheLevelSelection) {
  Factory8 f;
  f.manager().ActiveNext();
  f.world.frames(1);
  EXPECT_TRUE(f.world.tap_ui("NextBtn"));
  f.world.frames(1);
  EXPECT_EQ(f.world.engine().active_scene_name(), "MainSelection");
}

}  // namespace
}  // namespace bw::test
