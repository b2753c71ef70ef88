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
  static Vec2 close_button() { return ad_close_button({1280, 720}); }

  test::TestWorld world;
  AssetManifest assets;
  FullscreenAdTimer timer{world.engine()};
};

TEST_F(AdsScreenTest, AnInterstitialClosesByItsButtonOnlyOnceTheButtonShows) {
  std::shared_ptr<InterstitialAd> ad = service().mobile_ads().create_interstitial("unit");
  ad->load({});
  world.frames(2);
  ASSERT_TRUE(ad->is_loaded());
  EXPECT_EQ(pixel(64, 36), (std::array<int, 3>{0, 0, 255}));  // the camera's background
  EXPECT_FALSE(timer.takes_press({10, 10}, 0));               // no ad: the game gets it

  ad->show();
  world.frames(1);
  ASSERT_TRUE(fullscreen_ad_showing(world.engine()));
  EXPECT_EQ(pixel(64, 36), (std::array<int, 3>{255, 247, 230}));  // the card
  EXPECT_EQ(pixel(2, 2), (std::array<int, 3>{0, 0, 76}));         // the game, dimmed

  struct Press {
    double at;  // seconds after the ad appeared
    Vec2 where;
    bool closes;
  };
  const Press presses[] = {
      {0, {10, 10}, false},          // a tap anywhere is taken, nothing more
      {0.5, close_button(), false},  // no button yet
      {kAdCloseDelay - 0.05, close_button(), false},
      {kAdCloseDelay + 1, {640, 360}, false},  // the card itself does not close it
      {kAdCloseDelay + 1, close_button(), true},
  };
  const double shown = 10;
  for (const Press& p : presses) {
    EXPECT_TRUE(timer.takes_press(p.where, shown + p.at)) << p.at;
    EXPECT_EQ(fullscreen_ad_showing(world.engine()), !p.closes) << p.at;
  }
  world.frames(1);
  EXPECT_EQ(pixel(64, 36), (std::array<int, 3>{0, 0, 255}));
}

TEST_F(AdsScreenTest, AVideoClosesOnlyByItsButtonWatchedOrNot) {
  std::shared_ptr<RewardedVideo> video = service().mobile_ads().rewarded_video();
  video->load({}, "unit");
  world.frames(2);
  ASSERT_TRUE(video->is_loaded());
  video->show();
  world.frames(1);
  ASSERT_EQ(local().fullscreen_kind(), FullscreenKind::rewarded_video);
  EXPECT_TRUE(timer.takes_press(close_button(), 0));  // appears: no button yet
  EXPECT_TRUE(fullscreen_ad_showing(world.engine()));
  EXPECT_TRUE(timer.takes_press({640, 100}, kAdCloseDelay));  // taken, but the video plays on
  EXPECT_TRUE(fullscreen_ad_showing(world.engine()));
  EXPECT_TRUE(timer.takes_press(close_button(), kAdCloseDelay));
  EXPECT_FALSE(fullscreen_ad_showing(world.engine()));
  EXPECT_FALSE(local().fullscreen_finished());  // closed early: skipped

  video->load({}, "unit");
  world.frames(2);
  video->show();
  world.frames(1);
  EXPECT_TRUE(timer.takes_press({640, 100}, 20));  // appears
  local().finish_video();
  EXPECT_TRUE(timer.takes_press({640, 100}, 30));  // watched: still only the button closes it
  EXPECT_TRUE(fullscreen_ad_showing(world.engine()));
  EXPECT_TRUE(timer.takes_press(close_button(), 30));
  EXPECT_FALSE(fullscreen_ad_showing(world.engine()));
}

TEST_F(AdsScreenTest, ABannerTakesAStripAndTheGameShowsBelowIt) {
  std::shared_ptr<BannerView> banner =
      service().mobile_ads().create_banner("unit", AdSize::smart, AdPosition::top);
  banner->load({});
  world.frames(2);
  ASSERT_EQ(local().banners_on_screen().size(), 1u);
  // 128x72: the strip is 18 pixels high (a quarter at most), the game 96x54 below it.
  EXPECT_NE(pixel(64, 2), (std::array<int, 3>{0, 0, 255}));  // the strip
  EXPECT_NE(pixel(64, 2), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(pixel(64, 50), (std::array<int, 3>{0, 0, 255}));  // the game below it
  EXPECT_EQ(pixel(2, 50), (std::array<int, 3>{0, 0, 0}));     // a bar beside the game
  EXPECT_FALSE(timer.takes_press({640, 700}, 0));             // banners take no presses
}

}  // namespace
}  // namespace bw
