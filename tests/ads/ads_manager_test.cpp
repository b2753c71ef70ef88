// The ad manager and the facade: start-up, banners, interstitials, the manager's rewarded
// video, the video-ads default placement, and the single surviving manager.
#include "ads/ads_manager.h"

#include <gtest/gtest.h>

#include "ads/tarvel_ads.h"
#include "ads_support.h"
#include "platform/prefs.h"

namespace bw::test {
namespace {

using Lines = std::vector<std::string>;

// Brings the ad objects up to a known point for the tests that need running ads. With default
// settings that leaves interstitial 1 and the rewarded video loaded, banner 1 hidden and banner 2
// current, and the banner numbers expected below count on from there.
class AdsManagerTest : public AdsTest {
 protected:
  // The ad objects started, and their first loads done.
  void start_ads(const LocalAdsSettings& settings = {}) {
    // The settings go in before the objects, because the objects send their first loads as soon as
    // they start in the frame below.
    configure(settings);
    add_ad_objects();
    world_.frames(1);
    // Waits for one latency and no more: the first loads have reported, while a load requested in
    // answer to such a report is still pending.
    world_.seconds(settings.latency);
  }
};

// Also fixes the values the game passes on: test mode is off for the video ads, and the manager
// publishes its rewarded video in the session, where other code finds it.
TEST_F(AdsManagerTest, StartsTheServicesOnceWithTheFacadesIdentifiers) {
  start_ads();
  EXPECT_EQ(args_of("initialize"), Lines{"app=app-a"});
  EXPECT_EQ(args_of("video.initialize"), Lines{"game=video-a test_mode=0"});
  EXPECT_EQ(args_of("interstitial.create"), Lines{"interstitial=1 unit=inter-a"});
  EXPECT_EQ(args_of("rewarded.load"), Lines{"unit=rewarded-a child_directed=1"});
  EXPECT_EQ(session(world_.engine()).ads.rewardBasedVideo, ads().rewarded_video());
  EXPECT_TRUE(AdsManager::instance(world_.engine())->is_reward_loaded());
  // The default banner is hidden at once; the facade's top banner replaces it.
  EXPECT_EQ(args_of("banner.create"),
            (Lines{"banner=1 unit=banner-a size=standard position=top_left",
                   "banner=2 unit=banner-a size=smart position=top"}));
  // Banner 1 is hidden twice: first when the manager puts its default banner away, then because a
  // request for a new banner hides the current one, which is still banner 1.
  EXPECT_EQ(args_of("banner.hide"), (Lines{"banner=1", "banner=1"}));
  EXPECT_TRUE(world_.logged("HandleAdLoaded event received"));
  EXPECT_TRUE(world_.logged("HandleRewardBasedVideoLoaded event received"));
  expect_every_load_child_directed();
}

// Here the identifiers and the requests come from the real first scene, not from the small ad
// objects. Two requests for the top banner arrive, and each must put away its predecessor or
// banners would pile up on screen.
TEST_F(AdsManagerTest, TheFirstSceneAsksTwiceAndOneTopBannerStays) {
  world_.load("MainMenu");
  world_.frames(1);
  EXPECT_EQ(args_of("banner.create"),
            (Lines{"banner=1 unit=bunnyworks-android-banner size=standard position=top_left",
                   "banner=2 unit=bunnyworks-android-banner size=smart position=top",
                   "banner=3 unit=bunnyworks-android-banner size=smart position=top"}));
  // Default banner away, first top banner replaces 1, second top banner replaces 2. Banner 3 is
  // therefore the one that remains.
  EXPECT_EQ(args_of("banner.hide"), (Lines{"banner=1", "banner=1", "banner=2"}));
  // Being created does not put a banner on screen; its load has to finish first.
  world_.seconds(1);
  const auto on_screen = ads().banners_on_screen();
  ASSERT_EQ(on_screen.size(), 1u);
  EXPECT_EQ(on_screen[0].size, AdSize::smart);
  EXPECT_EQ(on_screen[0].position, AdPosition::top);
  expect_every_load_child_directed();
}

// The first scene brings its own manager each time it is loaded, so the second visit must give way
// to the manager kept from the first, without a second round of initialisation.
TEST_F(AdsManagerTest, ReturningToTheFirstSceneKeepsTheManagerAndAsksForTheBannerAgain) {
  world_.load("MainMenu");
  world_.frames(1);
  // Taken before the scene change, so that the comparisons below can tell a surviving manager from
  // a fresh one in its place.
  Ref<AdsManager> first = AdsManager::instance(world_.engine());
  world_.engine().load_scene("MainSelection");
  world_.frames(2);
  world_.engine().load_scene("MainMenu");
  world_.frames(2);
  ASSERT_EQ(world_.engine().active_scene_name(), "MainMenu");
  std::vector<AdsManager*> managers;
  world_.engine().find_components(managers);
  ASSERT_EQ(managers.size(), 1u);
  EXPECT_EQ(managers[0], first.get());
  EXPECT_EQ(AdsManager::instance(world_.engine()), first);
  EXPECT_EQ(ads().count("initialize"), 1);
  EXPECT_EQ(ads().count("video.initialize"), 1);
  EXPECT_EQ(ads().count("interstitial.create"), 1);
  EXPECT_EQ(session(world_.engine()).ad_ids.banner_id, "bunnyworks-android-banner");
  // Three banners on the first visit, as in the test above, plus two on the return. The return
  // adds no default banner, since the surviving manager does not start again.
  EXPECT_EQ(ads().count("banner.create"), 5) << "the facade and the menu asked again";
  world_.seconds(1);
  EXPECT_EQ(ads().banners_on_screen().size(), 1u);
}

// The surplus manager takes its whole object with it, not just the component, and leaves the
// registered instance alone.
TEST_F(AdsManagerTest, ASecondManagerIsDestroyedWhenCreated) {
  start_ads();
  SceneObject& second = world_.object("SecondManager");
  second.add_component<AdsManager>();
  // The mark is set while the component is being added, before any frame runs. The object is then
  // looked up by name after the frames, as the reference may no longer be used.
  EXPECT_TRUE(second.destroyed());
  world_.frames(2);
  EXPECT_EQ(world_.find("SecondManager"), nullptr);
  EXPECT_EQ(AdsManager::instance(world_.engine()).get(),
            world_.get("AdsManager").get_component<AdsManager>());
  EXPECT_EQ(ads().count("initialize"), 1);
  EXPECT_EQ(ads().count("interstitial.create"), 1);
}

TEST_F(AdsManagerTest, EachBannerPositionReplacesTheCurrentBanner) {
  struct Case {
    BannerPosition pos;
    // The end of the expected "banner.create" arguments, which follows the banner's number and
    // unit.
    const char* look;
  };
  const Case cases[] = {
      {BannerPosition::TopSmart, "size=smart position=top"},
      {BannerPosition::BottomSmart, "size=smart position=bottom"},
      {BannerPosition::TopLeft, "size=standard position=top_left"},
      {BannerPosition::TopCcenter, "size=standard position=top"},
      {BannerPosition::TopRight, "size=standard position=top_right"},
      {BannerPosition::BottomLeft, "size=standard position=bottom_left"},
      {BannerPosition::BottomRight, "size=standard position=bottom_right"},
      {BannerPosition::BottomCenter, "size=standard position=bottom"},
  };
  start_ads();
  // Banners are numbered from one, so the count of those created is also the number of the current
  // one: 2 after the start. The first case then hides 2 and creates 3, and the eighth creates 10.
  // It is read before the loop because clearing the calls resets the count.
  int current = ads().count("banner.create");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    ads().clear_calls();
    TarvelAds::ShowBanner(world_.engine(), c.pos);
    const std::string next = "banner=" + std::to_string(current + 1);
    EXPECT_EQ(args_of("banner.hide"), Lines{"banner=" + std::to_string(current)});
    EXPECT_EQ(args_of("banner.create"), Lines{next + " unit=banner-a " + c.look});
    EXPECT_EQ(args_of("banner.load"), Lines{next + " child_directed=1"});
    ++current;
  }
  // The waiting time lets the loads of all eight banners finish, so a replaced banner that came
  // back on loading would show up in the count.
  world_.seconds(1);
  ASSERT_EQ(ads().banners_on_screen().size(), 1u);
  EXPECT_EQ(ads().banners_on_screen()[0].position, AdPosition::bottom);
}

// The request is turned down before anything is touched: the current banner is not even hidden.
TEST_F(AdsManagerTest, AnUnknownPositionOnlyLogsDefaultBanner) {
  start_ads();
  ads().clear_calls();
  // Drops the lines of the start-up, so that the comparison below covers the request alone.
  Log::clear_captured();
  TarvelAds::ShowBanner(world_.engine(), static_cast<BannerPosition>(8));
  EXPECT_TRUE(ads().calls().empty());
  EXPECT_EQ(world_.log_lines(), Lines{"Default Banner"});
}

TEST_F(AdsManagerTest, HideBannerHidesTheCurrentOne) {
  start_ads();
  TarvelAds::Hide_Banner(world_.engine());
  EXPECT_EQ(ads().last("banner.hide")->args, "banner=2");
  // Time goes by to show that the banner stays away and that nothing replaces it.
  world_.seconds(1);
  EXPECT_TRUE(ads().banners_on_screen().empty());
}

// Covers scenes run without the ad objects, where game code may still call the facade.
TEST_F(AdsManagerTest, TheFacadeDoesNothingWithoutAManager) {
  TarvelAds::ShowBanner(world_.engine(), BannerPosition::TopSmart);
  TarvelAds::ShowBanner(world_.engine(), static_cast<BannerPosition>(8));
  TarvelAds::Show_Interstatial(world_.engine());
  TarvelAds::Hide_Banner(world_.engine());
  TarvelAds::Show_Video_Ad(world_.engine());
  world_.frames(1);
  // The lookup has to be one that does not create the service. The fixture's ads() helper would
  // bring it into being and spoil the check.
  EXPECT_EQ(world_.engine().find_service<AdsService>(), nullptr);
  // Not even "Default Banner" is logged for the unknown position, so the manager is looked for
  // before the position is examined.
  EXPECT_TRUE(world_.log_lines().empty());
}

// The instance is registered on creation, but its ad objects come with its start one frame later.
// Calls in between find a manager with nothing to show and must neither fail nor be kept for
// later.
TEST_F(AdsManagerTest, RequestsBeforeTheManagerHasStartedDoNothing) {
  world_.object("AdsManager").add_component<AdsManager>();  // created; starts next frame
  ASSERT_TRUE(AdsManager::instance(world_.engine()));
  TarvelAds::ShowBanner(world_.engine(), BannerPosition::TopSmart);
  TarvelAds::Show_Interstatial(world_.engine());
  TarvelAds::Hide_Banner(world_.engine());
  TarvelAds::Show_Video_Ad(world_.engine());
  AdsManager::instance(world_.engine())->Show_Rewarded_Video();
  AdsManager::instance(world_.engine())->Load_Interstitial();
  EXPECT_TRUE(ads().calls().empty());
  world_.frames(1);
  EXPECT_EQ(ads().count("banner.create"), 1) << "only the manager's own default banner";
}

// The market's manager and every drop zone ask in the same frame.
TEST_F(AdsManagerTest, InAStormOfInterstitialRequestsOnlyTheFirstShows) {
  start_ads();
  ads().clear_calls();
  // The first call shows interstitial 1 and puts interstitial 2 in its place with a load under
  // way. The other five find 2 not yet loaded, so they neither show it nor create a third.
  for (int i = 0; i < 6; ++i) TarvelAds::Show_Interstatial(world_.engine());
  EXPECT_EQ(args_of("interstitial.show"), Lines{"interstitial=1 shown=1"});
  EXPECT_EQ(args_of("interstitial.create"), Lines{"interstitial=2 unit=inter-a"});
  EXPECT_EQ(args_of("interstitial.load"), Lines{"interstitial=2 child_directed=1"});
  // The events of interstitial 1 arrive after it has been replaced, so its handlers must still be
  // connected at that point.
  world_.frames(1);
  EXPECT_TRUE(world_.logged("HandleAdOpened event received"));
  EXPECT_TRUE(world_.logged("HandleAdClosed event received")) << "the shown one still reports";
  // Long enough for interstitial 2 to load, which makes it the one the next request shows.
  world_.seconds(0.5);
  TarvelAds::Show_Interstatial(world_.engine());
  EXPECT_EQ(ads().last("interstitial.show")->args, "interstitial=2 shown=1");
}

// What one state of the connection should lead to when an interstitial fails to load: the message
// logged, how often "Internet connected" appears, and the interstitials created up to that moment.
struct FailureCase {
  const char* name;
  bool online;
  std::string message;
  int internet_lines;
  Lines creates;
};

class InterstitialFailure : public AdsManagerTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(InterstitialFailure, IsRequestedAgainOnlyWhenOnline) {
  const FailureCase& c = GetParam();
  // The configured message is what the online case reports. Offline, the backend answers "Network
  // Error" instead, which is why the expected text is part of each case.
  configure({.fail_message = "no-network", .online = c.online});
  add_ad_objects();
  world_.seconds(0.55);  // the first load's result, not yet the second's
  const std::string failed = "HandleFailedToReceiveAd event received with message: " + c.message;
  EXPECT_EQ(world_.log_count(failed), 1);
  EXPECT_EQ(world_.log_count("Internet connected"), c.internet_lines);
  EXPECT_EQ(args_of("interstitial.create"), c.creates);
  // One load for each interstitial created: a retry makes a new object and does not load the
  // failed one again.
  EXPECT_EQ(ads().count("interstitial.load"), static_cast<int>(c.creates.size()));
  expect_every_load_child_directed();
  // The online case goes on failing and retrying, so the remaining checks hold for the offline one
  // alone.
  if (c.online) return;
  world_.seconds(3);
  EXPECT_EQ(world_.log_count(failed), 1) << "no retry while offline";
  EXPECT_EQ(ads().count("interstitial.create"), 1);
  // A retry is decided at the moment of the failure. The connection coming back sends nothing by
  // itself, so the failed interstitial stays current and a request to show it does nothing.
  set_online(true);
  world_.seconds(1);
  TarvelAds::Show_Interstatial(world_.engine());
  EXPECT_EQ(ads().count("interstitial.show"), 0) << "none for the rest of the process";
}

INSTANTIATE_TEST_SUITE_P(
    Connectivity, InterstitialFailure,
    ::testing::Values(
        FailureCase{"offline", false, "Network Error", 0, {"interstitial=1 unit=inter-a"}},
        FailureCase{"online",
                    true,
                    "no-network",
                    1,
                    {"interstitial=1 unit=inter-a", "interstitial=2 unit=inter-a"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the interstitial, the rewarded video is requested again without a look at the connection.
TEST_F(AdsManagerTest, AFailedRewardedVideoIsRequestedAgainEveryTime) {
  start_ads({.fill = false});
  world_.seconds(1.0);  // two more results
  const int failures =
      world_.log_count("HandleRewardBasedVideoFailedToLoad event received with message: No fill");
  EXPECT_EQ(failures, 3);
  // The first load plus one after each failure: three failures make four loads, the last of them
  // still pending.
  EXPECT_EQ(ads().count("rewarded.load"), failures + 1);
}

TEST_F(AdsManagerTest, TheRewardEventOnlyLogs) {
  start_ads({.reward_type = "coins", .reward_amount = 2.5});
  ads().clear_calls();
  Log::clear_captured();
  // The show and the request for the next video both happen inside this call; the four events
  // follow in the next frame.
  AdsManager::instance(world_.engine())->Show_Rewarded_Video();
  EXPECT_EQ(args_of("rewarded.show"), Lines{"shown=1"});
  EXPECT_EQ(args_of("rewarded.load"), Lines{"unit=rewarded-a child_directed=1"})
      << "the next one is requested at once";
  world_.frames(1);
  EXPECT_EQ(world_.log_lines(),
            (Lines{"HandleRewardBasedVideoOpened event received",
                   "HandleRewardBasedVideoStarted event received",
                   "HandleRewardBasedVideoRewarded event received for 2.5 coins",
                   "HandleRewardBasedVideoClosed event received"}));
  // A reward from the manager's own video stores nothing. Unlocking is left to the rewarded
  // buttons, which write their own keys.
  EXPECT_TRUE(world_.prefs().all().empty());
}

// A whole amount is logged without decimals, 10 and not 10.0, while the 2.5 of the test above
// keeps its fraction.
TEST_F(AdsManagerTest, RewardAmountsInTheirPlainForm) {
  // The video has to stay up until it is finished by hand, so that leaving the application can
  // happen while it is showing.
  start_ads({.display_time = 1, .player_closes = true, .reward_amount = 10});
  AdsManager::instance(world_.engine())->Show_Rewarded_Video();
  ads().leave_application();
  ads().finish_video();
  world_.frames(1);
  EXPECT_TRUE(world_.logged("HandleRewardBasedVideoLeftApplication event received"));
  EXPECT_TRUE(world_.logged("HandleRewardBasedVideoRewarded event received for 10 reward"));
}

TEST_F(AdsManagerTest, TheVideoAdShowsTheDefaultPlacementWhenReady) {
  start_ads();
  TarvelAds::Show_Video_Ad(world_.engine());
  // The placement is empty and no callback goes along, so the result of this video reaches nobody.
  // The rewarded buttons name a placement and do pass a callback.
  EXPECT_EQ(args_of("video.show"), Lines{"placement= callback=0 shown=1"});
  world_.frames(1);
  set_online(false);
  TarvelAds::Show_Video_Ad(world_.engine());
  EXPECT_EQ(ads().count("video.show"), 1) << "not ready offline";
  EXPECT_TRUE(world_.prefs().all().empty());
}

// The manager instance, the rewarded video and the identifiers belong to the session of one
// engine. Were they kept for the whole process, the second world would begin with the remains of
// the first.
TEST(AdsManagerEngines, ANewEngineStartsWithoutAManagerOrIdentifiers) {
  {
    // The inner scope ends this world before the next one is built.
    TestWorld world;
    ASSERT_TRUE(world.load_text(kAdObjects).ok);
    world.frames(1);
    ASSERT_TRUE(AdsManager::instance(world.engine()));
    ASSERT_EQ(session(world.engine()).ad_ids.app_id, "app-a");
  }
  TestWorld next;
  const Session& fresh = session(next.engine());
  EXPECT_FALSE(fresh.ads.instance);
  EXPECT_EQ(fresh.ads.rewardBasedVideo, nullptr);
  EXPECT_TRUE(fresh.ad_ids.app_id.empty());
  EXPECT_TRUE(fresh.ad_ids.rewarded_id.empty());
  next.object("AdsManager").add_component<AdsManager>();
  next.frames(1);
  // Exactly one call in the second engine: a process-wide "already initialised" mark would leave
  // it at zero.
  EXPECT_EQ(next.engine().service<AdsService>().local().count("initialize"), 1)
      << "the new engine's services are initialised";
}

}  // namespace
}  // namespace bw::test
