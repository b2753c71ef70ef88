// The pictures the page prepares ahead: the first pictures of the road's next scenes, as sprite
// ids of the page's records at their canvas sizes, learnt one scene per step, begun anew for a
// new scene or a new view.
#include "web/pictures_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/classes.h"

namespace bw {
namespace {

class PicturesAheadTest : public ::testing::Test {
 protected:
  PicturesAheadTest() {
    register_all_classes();
    std::vector<std::string> errors;
    assets = load_asset_manifests(BW_ASSETS_DIR, errors);
    apply_asset_manifest(assets);
    config.scene_dirs = {BW_ASSETS_DIR "/scenes"};
  }
  // "name WxH" of each picture of the list, sizes in whole pixels.
  std::set<std::string> pictures(const PicturesAhead& ahead) {
    std::set<std::string> out;
    const std::vector<float>& l = ahead.list();
    for (size_t i = 0; i < l.size(); i += PicturesAhead::kFloats)
      out.insert(ops.sprite_name(static_cast<int>(l[i])) + " " +
                 std::to_string(static_cast<int>(l[i + 1])) + "x" +
                 std::to_string(static_cast<int>(l[i + 2])));
    return out;
  }

  // Steps as the page does, a frame at a time, until the list changes: the steps it took, 0 when
  // it did not change in 30.
  int learn(PicturesAhead& ahead, const std::string& scene, const Viewport& v) {
    for (int steps = 1; steps <= 30; ++steps)
      if (ahead.step(scene, v, ops)) return steps;
    return 0;
  }

  AssetManifest assets;
  DrawOps ops{assets};
  EngineConfig config;
  Viewport view{0, 0, 1280, 720, 1};
};

TEST_F(PicturesAheadTest, LearnsTheNextScenesOneAStepAfterTheFirstFramesThenNothingMore) {
  PicturesAhead ahead(config);
  EXPECT_FALSE(ahead.step("MainSelection", view, ops, false));  // noticed, nothing looked at
  EXPECT_EQ(ahead.count(), 0);
  // The scene's first frames are left to it.
  EXPECT_GT(learn(ahead, "MainSelection", view), 4);
  EXPECT_TRUE(pictures(ahead).count("bg_market_open 1280x720")) << ahead.count();
  EXPECT_FALSE(pictures(ahead).count("bg_factory 1280x720"));
  // The customers' closed eyelids, which are off until a blink, at the customers' size.
  const std::set<std::string> market = pictures(ahead);
  EXPECT_TRUE(std::any_of(market.begin(), market.end(),
                          [](const std::string& p) { return p.rfind("blink ", 0) == 0; }));
  ASSERT_EQ(learn(ahead, "MainSelection", view), 1);
  EXPECT_TRUE(pictures(ahead).count("bg_factory 1280x720"));
  EXPECT_TRUE(pictures(ahead).count("bg_market_open 1280x720"));
  EXPECT_FALSE(ahead.step("MainSelection", view, ops));
  // Each sprite, size and tint once.
  std::set<std::vector<float>> seen;
  for (size_t i = 0; i < ahead.list().size(); i += PicturesAhead::kFloats)
    EXPECT_TRUE(
        seen.insert({ahead.list().begin() + i, ahead.list().begin() + i + PicturesAhead::kFloats})
            .second);
}

TEST_F(PicturesAheadTest, ANewSceneOrViewStartsTheListAnew) {
  PicturesAhead ahead(config);
  while (learn(ahead, "MainSelection", view)) {
  }
  ASSERT_GT(ahead.count(), 0);
  EXPECT_TRUE(ahead.step("MarketScene", view, ops, false));  // the list emptied
  EXPECT_EQ(ahead.count(), 0);
  ASSERT_GT(learn(ahead, "MarketScene", view), 0);
  EXPECT_FALSE(pictures(ahead).count("bg_market_open 1280x720"));  // the payout's, not its own
  EXPECT_FALSE(ahead.texts().empty());
  const Viewport half{0, 0, 640, 360, 0.5f};
  EXPECT_TRUE(ahead.step("MarketScene", half, ops, false));
  ASSERT_GT(learn(ahead, "MarketScene", half), 0);
  for (const std::string& p : pictures(ahead)) {
    const int width = std::stoi(p.substr(p.find(' ') + 1));
    EXPECT_LE(width, 640) << p;
  }
}

TEST_F(PicturesAheadTest, TheSameSceneAgainAndScenesOffTheRoadNeedNothing) {
  PicturesAhead ahead(config);
  // The seventh factory plays again before the eighth: only the eighth is looked at.
  ASSERT_GT(learn(ahead, "FactoryScene7", view), 0);
  EXPECT_EQ(learn(ahead, "FactoryScene7", view), 0);
  PicturesAhead off(config);
  EXPECT_EQ(learn(off, "NoSuchScene", view), 0);
  EXPECT_EQ(off.count(), 0);
}

TEST_F(PicturesAheadTest, TheFinalScenesMasksAskForTheirLayers) {
  PicturesAhead ahead(config);
  EXPECT_EQ(ahead.mask_layers(), 0);
  ASSERT_GT(learn(ahead, "PayOutScene", view), 0);
  EXPECT_GT(ahead.mask_layers(), 0);
}

}  // namespace
}  // namespace bw
