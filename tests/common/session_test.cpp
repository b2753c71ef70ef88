// The class-level values: one set per engine, starting as a fresh process does, kept across
// scene loads within the engine's run.
#include "common/session.h"

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "shell/bg_sound_controller.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

TEST(Session, ANewEngineStartsWithTheValuesOfAFreshProcess) {
  TestWorld world;
  const Session& s = session(world.engine());
  EXPECT_EQ(s.market_level, 5);
  EXPECT_TRUE(s.ad_ids.app_id.empty());
  EXPECT_TRUE(s.ad_ids.rewarded_id.empty());
  EXPECT_FALSE(s.ads.instance);
  EXPECT_FALSE(s.ads.initialised);
  EXPECT_FALSE(s.sound_halper);
  EXPECT_FALSE(s.bg_sound);
  EXPECT_TRUE(s.playTweenForOnce);
  EXPECT_FALSE(s.utility.status);
  EXPECT_EQ(s.utility.vector2D_getPositonVector2, (Vec2{0, 0}));
  EXPECT_TRUE(s.opened_level.empty());
}

TEST(Session, ItsValuesOutliveSceneLoadsAndStayWithTheirEngine) {
  TestWorld first;
  session(first.engine()).market_level = 2;
  session(first.engine()).opened_level = "b-3";
  first.load("MainMenu");
  first.load("MarketScene");
  EXPECT_EQ(session(first.engine()).market_level, 2);

  TestWorld second;  // alive beside the first
  EXPECT_EQ(session(second.engine()).market_level, 5);
  EXPECT_TRUE(session(second.engine()).opened_level.empty());
  session(second.engine()).market_level = 4;
  EXPECT_EQ(session(first.engine()).market_level, 2);
}

}  // namespace
}  // namespace bw::test
