#include "shell/level_pop_in.h"

#include <gtest/gtest.h>

#include "common/keys.h"
#include "game/game_support.h"
#include "market/market_manager.h"

namespace bw::test {
namespace {

using game::shown;
using game::xy;

struct PopCase {
  std::string label;
  bool opened_before;  // the pay-out's level was open already
  bool pops;
};

class LevelPopInAfterPayOut : public ::testing::TestWithParam<PopCase> {};

// The shipped pay-out of level 1 with nobody to pay opens b-2; the next selection shows that
// button off once, and only when the pay-out was what opened it.
TEST_P(LevelPopInAfterPayOut, TheOpenedButtonPopsOnce) {
  const PopCase& c = GetParam();
  TestWorld world(game::game_config());
  Engine& e = world.engine();
  if (c.opened_before) world.prefs().set(keys::level_button(2), 1);
  MarketManager::_ActiveLevel(e) = 1;
  world.load("PayOutScene");
  world.seconds(0.5);
  ASSERT_EQ(world.prefs().get(keys::level_button(2)), 1);

  world.load("MainSelection");
  world.seconds(0.6);
  EXPECT_EQ(shown(e, "LevelHalo"), c.pops) << c.label;
  EXPECT_EQ(world.particles("BtnParticel"), c.pops ? 1 : 0) << c.label;
  EXPECT_EQ(world.sounds("magic"), c.pops ? 1 : 0) << c.label;
  if (c.pops) {
    EXPECT_NEAR(xy(world.get("LevelHalo")).x, xy(world.get("b-2")).x, 1e-4);
    EXPECT_NEAR(xy(world.get("LevelHalo")).y, xy(world.get("b-2")).y, 1e-4);
  }
  world.seconds(3);
  EXPECT_FALSE(shown(e, "LevelHalo"));

  const int sounds = world.sounds("magic");
  world.load("MainSelection");  // once per opened level
  world.seconds(1);
  EXPECT_FALSE(shown(e, "LevelHalo"));
  EXPECT_EQ(world.sounds("magic"), sounds);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPopInAfterPayOut,
                         ::testing::Values(PopCase{"opened by this pay-out", false, true},
                                           PopCase{"open before", true, false}),
                         [](const auto& info) {
                           // Google Test allows no spaces in a case name, so the label cannot
                           // serve here.
                           return info.param.opened_before ? "OpenBefore" : "OpenedNow";
                         });

}  // namespace
}  // namespace bw::test
