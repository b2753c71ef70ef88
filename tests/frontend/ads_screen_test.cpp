#include "frontend/ads_screen.h"

#include <gtest/gtest.h>

#include "frontend/screenshot.h"
#include "platform/ads_service.h"
#include "support/test_world.h"

namespace bw {
namespace {

// The ads service with ads that wait for the player, a camera, and pictures of the screen.
class AdsScreenTest : public ::testing::Test {
 protected:
  AdsScreenTest() {
    world.camera(5).backgroundColor = {0, 0, 1, 1};
    LocalAdsSettings settings;
    settings.latency = 0;
    settings.player_closes = true;
    service().configure(settings);
  }
  AdsService& service() { return world.engine().service<AdsService>(); }
  LocalAds& local() { return service().local(); }
  std::array<int, 3> pixel(int x, int y) {
    std::string error;
    std::optional<Image> image = render_image(world.engine(), assets, "", 128, 72, error);
    EXPECT_TRUE(image) << error;
    if (!image) return {};
    const uint8_t* p = &image->rgba[(static_cast<size_t>(y) * 128 + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // The centre of the close button, in design-screen pixels.
  static Vec2 close_button() { return {1280 * 0.81f - 36, 720 * 0.81f - 36}; }

  test::TestWorld world;
  AssetManifest assets;
};

TEST_F(AdsScreenTest, AnInterstitialCoversTheGameUntilThePlayerTaps) {
  std::shared_ptr<InterstitialAd> ad = service().mobile_ads().create_interstitial("unit");
  ad->load({});
  world.frames(2);
  ASSERT_TRUE(ad->is_loaded());
  EXPECT_EQ(pixel(64, 36), (std::array<int, 3>{0, 0, 255}));  // the camera's background
  EXPECT_FALSE(ad_takes_press(world.engine(), {10, 10}));     // no ad: the game gets it

  ad->show();
  world.frames(1);
  ASSERT_TRUE(fullscreen_ad_showing(world.engine()));
  EXPECT_EQ(pixel(64, 36), (std::array<int, 3>{255, 247, 230}));  // the card
  EXPECT_EQ(pixel(2, 2), (std::array<int, 3>{0, 0, 76}));         // the game, dimmed

  EXPECT_TRUE(ad_takes_press(world.engine(), {10, 10}));  // anywhere closes an interstitial
  world.frames(1);
  EXPECT_FALSE(fullscreen_ad_showing(world.engine()));
  EXPECT_EQ(pixel(64, 36), (std::array<int, 3>{0, 0, 255}));
}

TEST_F(AdsScreenTest, AVideoClosesOnlyByItsButtonUntilWatched) {
  std::shared_ptr<RewardedVideo> video = service().mobile_ads().rewarded_video();
  video->load({}, "unit");
  world.frames(2);
  ASSERT_TRUE(video->is_loaded());
  video->show();
  world.frames(1);
  ASSERT_EQ(local().fullscreen_kind(), FullscreenKind::rewarded_video);
  EXPECT_TRUE(ad_takes_press(world.engine(), {640, 100}));  // taken, but the video plays on
  EXPECT_TRUE(fullscreen_ad_showing(world.engine()));
  EXPECT_TRUE(ad_takes_press(world.engine(), close_button()));
  EXPECT_FALSE(fullscreen_ad_showing(world.engine()));
  EXPECT_FALSE(local().fullscreen_finished());  // closed early: skipped

  video->load({}, "unit");
  world.frames(2);
  video->show();
  world.frames(1);
  local().finish_video();
  EXPECT_TRUE(ad_takes_press(world.engine(), {640, 100}));  // watched: anywhere closes
  EXPECT_FALSE(fullscreen_ad_showing(world.engine()));
}

TEST_F(AdsScreenTest, BannersShowAsStrips) {
  std::shared_ptr<BannerView> banner =
      service().mobile_ads().create_banner("unit", AdSize::smart, AdPosition::top);
  banner->load({});
  world.frames(2);
  ASSERT_EQ(local().banners_on_screen().size(), 1u);
  EXPECT_NE(pixel(2, 2), (std::array<int, 3>{0, 0, 255}));    // the strip at the top
  EXPECT_EQ(pixel(64, 60), (std::array<int, 3>{0, 0, 255}));  // the game below it
  EXPECT_FALSE(ad_takes_press(world.engine(), {640, 700}));   // banners take no presses
}

}  // namespace
}  // namespace bw
