// A full-screen ad holds the game under it: game time, sequences, tweens and the customers'
// patience stand still, the sound output pauses, new presses go to the ad while a press begun
// before it still ends in the game; the ad handlers log what they logged before.
#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "ads/tarvel_ads.h"
#include "ads_support.h"
#include "market/market_support.h"
#include "platform/pointer.h"
#include "platform/render.h"

namespace bw::test {
namespace {

using Lines = std::vector<std::string>;

// An interstitial of the local backend on screen until the player closes it.
std::shared_ptr<InterstitialAd> show_interstitial(TestWorld& world) {
  AdsService& service = world.engine().service<AdsService>();
  LocalAdsSettings settings;
  settings.player_closes = true;
  service.configure(settings);
  auto ad = service.mobile_ads().create_interstitial("inter-test");
  ad->load({});
  world.seconds(settings.latency + 0.1);
  EXPECT_TRUE(ad->is_loaded());
  ad->show();
  return ad;
}

TEST(AdHold, PatienceAndTimersStandStillUnderTheAd) {
  Market m(visit(1, 1), 11);
  TestWorld& w = m.world;
  CustomerHandler& c = m.first();
  UIImage& bar = *c._FillBar->get_component<UIImage>();
  when(w, [&] { return bar.fill_amount() > 0.2f; });
  auto ad = show_interstitial(w);  // latency of the load: the bar went on meanwhile
  w.frames(1);
  ASSERT_TRUE(w.engine().holding());

  const float fill = bar.fill_amount();
  const double time = w.time();
  const Vec2 at = xy(c.object());
  w.seconds(8);  // longer than the customer's whole patience
  EXPECT_EQ(bar.fill_amount(), fill);
  EXPECT_EQ(w.time(), time);
  EXPECT_EQ(xy(c.object()).x, at.x);
  EXPECT_FALSE(c.leaving());
  EXPECT_TRUE(w.engine().service<Audio>().paused());
  const float listener = w.engine().service<Audio>().listener_volume();

  w.engine().service<AdsService>().local().close_fullscreen();
  w.frames(2);
  EXPECT_FALSE(w.engine().holding());
  EXPECT_FALSE(w.engine().service<Audio>().paused());
  EXPECT_EQ(w.engine().service<Audio>().listener_volume(), listener)
      << "the pause leaves the listener alone";
  EXPECT_GT(w.time(), time);
  w.seconds(1);
  EXPECT_GT(bar.fill_amount(), fill) << "patience goes on from where it stood";
}

TEST(AdHold, NewPressesGoToTheAdAndAHeldPressStillEnds) {
  Market m(visit(1, 1), 11);
  TestWorld& w = m.world;
  when(w, [&] { return m.first()._FillBar->active_in_hierarchy(); });
  Pointer& pointer = w.engine().service<Pointer>();

  // Held before the ad: its release during the ad reaches the game.
  w.press_px(w.spot("it-1"));
  w.frames(1);
  SceneObject* held = pointer.held_object();
  ASSERT_NE(held, nullptr);
  auto ad = show_interstitial(w);
  w.frames(1);
  ASSERT_TRUE(w.engine().holding());
  EXPECT_EQ(pointer.held_object(), held);
  w.release();
  w.frames(1);
  EXPECT_EQ(pointer.held_object(), nullptr);

  // Pressed during the ad: the game never hears of it.
  w.press_px(w.spot("it-2"));
  w.frames(2);
  EXPECT_EQ(pointer.held_object(), nullptr);
  EXPECT_FALSE(w.engine().service<Input>().pointer_held());
  w.release();
  w.engine().service<AdsService>().local().close_fullscreen();
  w.frames(2);
  EXPECT_EQ(pointer.held_object(), nullptr);
}

class AdHoldLog : public AdsTest {
 protected:
  // The log of an interstitial that stays up `seconds` before it is closed.
  Lines interstitial_log(double seconds) {
    configure({.player_closes = true});
    add_ad_objects();
    world_.frames(1);
    world_.seconds(1);
    Log::clear_captured();
    TarvelAds::Show_Interstatial(world_.engine());
    world_.seconds(seconds);
    ads().close_fullscreen();
    world_.seconds(1);
    return world_.log_lines();
  }
};

TEST_F(AdHoldLog, TheHandlersLogTheSameLinesInTheSameOrder) {
  // The backend's time runs on under the ad: the next interstitial loads while this one shows,
  // as it did before the game was held.
  const Lines lines = interstitial_log(4);
  EXPECT_EQ(lines, (Lines{"HandleAdOpened event received", "HandleAdLoaded event received",
                          "HandleAdClosed event received"}));
}

}  // namespace
}  // namespace bw::test
