// The banner's strip in a window while the shipped menu asks for its banner again: the old
// banner is hidden and a new one loads, and the strip keeps its place throughout, so the game's
// view keeps its size; only banners turned off for good give the strip back to the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/tarvel_ads.h"
#include "frontend/ads_screen.h"
#include "platform/ads_service.h"
#include "support/test_world.h"

namespace bw {
namespace {

struct ViewSize {
  float width, height;
  bool operator==(const ViewSize&) const = default;
};

class BannerStrip : public ::testing::Test {
 protected:
  // Each frame's view in a 1280 x 720 window, for `seconds`.
  std::vector<ViewSize> views_over(double seconds) {
    std::vector<ViewSize> out;
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      world.frames(1);
      const Viewport& v = layout.update(world.engine(), 1280, 720, screen_size()).view;
      out.push_back({v.width, v.height});
    }
    return out;
  }
  LocalAds& ads() { return world.engine().service<AdsService>().local(); }

  test::TestWorld world;
  AdsWindowLayout layout;
};

TEST_F(BannerStrip, KeepsItsPlaceWhileTheMenuReloadsItsBanner) {
  world.load("MainMenu");
  world.seconds(2);
  ASSERT_EQ(ads().banners_on_screen().size(), 1u);
  const std::vector<ViewSize> shown = views_over(0.1);
  ASSERT_LT(shown.back().height, 720.0f);  // the strip is taken from the game's view
  ads().clear_calls();

  world.load("MainSelection");
  world.frames(2);
  world.load("MainMenu");  // its facade and the menu ask for the top banner again
  for (const ViewSize& v : views_over(2)) EXPECT_EQ(v, shown.back());
  ASSERT_EQ(ads().banners_on_screen().size(), 1u);
  std::vector<std::string> order;
  for (const AdsCall& c : ads().calls())
    if (c.what.rfind("banner.", 0) == 0) order.push_back(c.what);
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ((std::vector<std::string>(order.begin(), order.begin() + 3)),
            (std::vector<std::string>{"banner.hide", "banner.create", "banner.load"}));

  TarvelAds::Hide_Banner(world.engine());  // off for good: the game takes the whole window again
  EXPECT_EQ(views_over(0.1).back(), (ViewSize{1280, 720}));
}

}  // namespace
}  // namespace bw
