// The engine's ads service: when events reach the game, and connectivity shared with the App.
#include "platform/ads_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

// Writes down the frames in which it steps.
class AdsServiceFrameWitness : public Component {
 public:
  BW_CLASS(AdsServiceFrameWitness, Component);
  // Borrowed from the test and set right after the component is added; update uses it unchecked,
  // so it must be in place before the next frame.
  std::vector<std::string>* trace = nullptr;
  void update() override { trace->push_back("update " + std::to_string(engine().frame_count())); }
};

// Pins the frame of an ad event and its place within that frame. With 60 frames a second, a load
// asked for after frame 120 with a latency of 0.5 s is due 30 frames later, at frame 150, ahead of
// the components' updates.
TEST(AdsService, EventsArriveAtTheStartOfTheFrameTheirTimeHasCome) {
  Registry::global().add<AdsServiceFrameWitness>();
  TestWorld world;
  world.frames(120);  // two seconds in: latency counts from the request, not from zero
  AdsService& service = world.engine().service<AdsService>();
  service.configure({.latency = 0.5});
  std::vector<std::string> trace;
  world.object("Witness").add_component<AdsServiceFrameWitness>().trace = &trace;
  auto ad = service.mobile_ads().create_interstitial("unit");
  Subscription sub = ad->loaded().subscribe(
      [&] { trace.push_back("loaded " + std::to_string(world.engine().frame_count())); });
  ad->load({});
  // Stops at frame 149, the last one in which the ad must still be loading.
  world.frames(29);
  EXPECT_FALSE(ad->is_loaded());
  // Drops the updates up to frame 149, leaving only frames 150 and 151 to compare.
  trace.clear();
  world.frames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"loaded 150", "update 150", "update 151"}));
}

TEST(AdsService, TheLocalBackendIsOnlineExactlyWhenTheAppIs) {
  EngineConfig config = TestWorld::default_config();
  // Must be set before the world is built, as the service takes its first state from there.
  config.online = false;
  TestWorld world(config);
  AdsService& service = world.engine().service<AdsService>();
  EXPECT_FALSE(service.local().online()) << "it starts from the platform's reachability";
  App& app = world.engine().service<App>();
  app.set_internet_reachable(true);
  EXPECT_TRUE(service.local().online());
  service.video_ads().initialize("game", false);
  EXPECT_TRUE(service.video_ads().is_ready("rewardedVideo"));
  // No frame runs between this change and the check, so the backend has to follow the App
  // immediately.
  app.set_internet_reachable(false);
  EXPECT_FALSE(service.video_ads().is_ready("rewardedVideo")) << "followed at once, mid-frame";
  app.set_internet_reachable(true);

  // A load that finishes after the device went offline fails, even without a query between.
  auto ad = service.mobile_ads().create_interstitial("unit");
  std::string failure;
  Subscription sub =
      ad->failed_to_load().subscribe([&](const AdFailure& f) { failure = f.message; });
  ad->load({});
  // The load is still under way here, since no time has passed since the request; the second that
  // follows lets it finish offline.
  app.set_internet_reachable(false);
  world.seconds(1);
  EXPECT_EQ(failure, std::string(kNetworkErrorMessage));

  // The other direction: connectivity set through the service reaches the App and the engine's
  // config too.
  service.configure({.online = true});
  EXPECT_TRUE(app.internet_reachable()) << "the settings' connectivity is the platform's";
  EXPECT_TRUE(world.engine().config().online);
}

TEST(AdsService, ConfigureStartsAFreshBackend) {
  TestWorld world;
  AdsService& service = world.engine().service<AdsService>();
  service.mobile_ads().initialize("old");
  service.configure({.latency = 2, .fill = false});
  // The list is empty although initialize was called before configure, so nothing is carried over.
  EXPECT_TRUE(service.local().calls().empty());
  auto ad = service.mobile_ads().create_interstitial("unit");
  bool failed = false;
  Subscription sub = ad->failed_to_load().subscribe([&](const AdFailure&) { failed = true; });
  ad->load({});
  // The two waits enclose the latency of 2 s, at 1.9 s and 2.1 s; with fill off, the load ends in
  // a failure.
  world.seconds(1.9);
  EXPECT_FALSE(failed);
  world.seconds(0.2);
  EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace bw::test
