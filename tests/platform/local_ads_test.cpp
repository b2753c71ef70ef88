#include "platform/local_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw {
namespace {

using Trace = std::vector<std::string>;

// Subscribes to every event of an interstitial and writes them down in order.
struct InterstitialTrace {
  // The handlers capture `this`, so a trace must stay where it was built and not be copied or
  // moved. `subs` is declared after `trace` and so destroyed first, which detaches the handlers
  // before the vector they write to goes.
  explicit InterstitialTrace(InterstitialAd& ad) {
    subs.push_back(ad.loaded().subscribe([this] { trace.push_back("loaded"); }));
    subs.push_back(ad.failed_to_load().subscribe(
        [this](const AdFailure& f) { trace.push_back("failed:" + f.message); }));
    subs.push_back(ad.opening().subscribe([this] { trace.push_back("opening"); }));
    subs.push_back(ad.closed().subscribe([this] { trace.push_back("closed"); }));
    subs.push_back(ad.leaving_application().subscribe([this] { trace.push_back("left"); }));
  }
  Trace trace;
  std::vector<Subscription> subs;
};

struct RewardedTrace {
  explicit RewardedTrace(RewardedVideo& ad) {
    subs.push_back(ad.loaded().subscribe([this] { trace.push_back("loaded"); }));
    subs.push_back(ad.failed_to_load().subscribe(
        [this](const AdFailure& f) { trace.push_back("failed:" + f.message); }));
    subs.push_back(ad.opening().subscribe([this] { trace.push_back("opening"); }));
    subs.push_back(ad.started().subscribe([this] { trace.push_back("started"); }));
    // The amount is cut to a whole number to keep the text short: type "coins" with amount 5
    // becomes "rewarded:coins:5".
    subs.push_back(ad.rewarded().subscribe([this](const Reward& r) {
      trace.push_back("rewarded:" + r.type + ":" + std::to_string(static_cast<int>(r.amount)));
    }));
    subs.push_back(ad.closed().subscribe([this] { trace.push_back("closed"); }));
    subs.push_back(ad.left_application().subscribe([this] { trace.push_back("left"); }));
  }
  Trace trace;
  std::vector<Subscription> subs;
};

// Tests use this next to a plain AdRequest{}, which the call record shows as child_directed=1 and
// child_directed=0.
const AdRequest kChildRequest{.child_directed = true};

TEST(LocalAds, LoadResultArrivesAfterLatencyWithItsOutcome) {
  struct Case {
    const char* name;
    LocalAdsSettings settings;
    std::string expected;
  };
  // Settings that a case leaves out keep their defaults, among them a latency of half a second.
  // The last case sets two reasons to fail and shows that being offline is the one reported.
  const std::vector<Case> cases = {
      {"fill", {}, "loaded"},
      {"no fill", {.fill = false}, "failed:No fill"},
      {"fill rate zero", {.fill_rate = 0}, "failed:No fill"},
      {"offline", {.online = false}, "failed:Network Error"},
      {"failure message", {.fail_message = "no-network"}, "failed:no-network"},
      {"offline wins over message", {.fail_message = "x", .online = false}, "failed:Network Error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LocalAds ads(c.settings);
    auto inter = ads.create_interstitial("test-interstitial");
    InterstitialTrace inter_trace(*inter);
    RewardedTrace rewarded_trace(*ads.rewarded_video());
    // Moves the clock off zero before loading, so the due time is shown to count from the load:
    // 1.0 plus the latency 0.5 gives 1.5, and the pump to 1.49 comes just too early.
    ads.pump(1.0);
    inter->load(kChildRequest);
    ads.rewarded_video()->load(AdRequest{}, "test-rewarded");
    ads.pump(1.49);
    EXPECT_TRUE(inter_trace.trace.empty());
    EXPECT_TRUE(rewarded_trace.trace.empty());
    ads.pump(1.5);
    // Compares the whole trace, so a second event or one of another kind would fail too.
    EXPECT_EQ(inter_trace.trace, Trace{c.expected});
    EXPECT_EQ(rewarded_trace.trace, Trace{c.expected});
    EXPECT_EQ(inter->is_loaded(), c.expected == "loaded");
    EXPECT_EQ(ads.rewarded_video()->is_loaded(), c.expected == "loaded");
  }
}

TEST(LocalAds, ConnectivityIsReadWhenTheLoadFinishes) {
  LocalAds ads;
  auto inter = ads.create_interstitial("test-interstitial");
  InterstitialTrace trace(*inter);
  inter->load(kChildRequest);
  // The load began while online. Going offline before it is due is enough to make it fail,
  // although no pump has run in between.
  ads.set_online(false);
  EXPECT_FALSE(ads.online());
  ads.pump(0.5);
  EXPECT_EQ(trace.trace, Trace{"failed:Network Error"});
}

TEST(LocalAds, EventsWaitForPumpAndReloadsFromHandlersWaitForTheNextOne) {
  LocalAds ads({.latency = 0, .online = false});
  auto rewarded = ads.rewarded_video();
  int failures = 0;
  // A failure handler that reloads at once, as the game's does: one failure per pump, no loop.
  auto sub = rewarded->failed_to_load().subscribe([&](const AdFailure&) {
    ++failures;
    // With no latency this new load is due at once, yet its failure has to wait for the next pump.
    // Delivering it in the same one would call this handler again without end.
    rewarded->load(AdRequest{}, "test-rewarded");
  });
  rewarded->load(AdRequest{}, "test-rewarded");
  EXPECT_EQ(failures, 0);
  ads.pump(0);
  EXPECT_EQ(failures, 1);
  ads.pump(0);
  EXPECT_EQ(failures, 2);
  // One load from the test and one from each of the two failures.
  EXPECT_EQ(ads.count("rewarded.load"), 3);
}

TEST(LocalAds, LoadsOfTheSharedRewardedVideoJoinTheOneUnderWay) {
  LocalAds ads;
  auto rewarded = ads.rewarded_video();
  RewardedTrace trace(*rewarded);
  rewarded->load(kChildRequest, "test-rewarded");
  ads.pump(0.2);
  // Joins the load begun at 0 instead of restarting it. A restart would be due at 0.7, and the
  // pump to 0.5 would then bring no event.
  rewarded->load(AdRequest{}, "test-rewarded");
  ads.pump(0.5);
  EXPECT_EQ(trace.trace, Trace{"loaded"});
  rewarded->load(AdRequest{}, "test-rewarded");  // already loaded: stays loaded, no event
  ads.pump(2);
  EXPECT_EQ(trace.trace, Trace{"loaded"});
  EXPECT_TRUE(rewarded->is_loaded());
  // Every call is recorded, including the one that joined and the one that found the video already
  // loaded.
  EXPECT_EQ(ads.count("rewarded.load"), 3);
}

TEST(LocalAds, ShowWithoutALoadedAdIsRecordedAndDoesNothing) {
  LocalAds ads;
  auto inter = ads.create_interstitial("test-interstitial");
  InterstitialTrace inter_trace(*inter);
  RewardedTrace rewarded_trace(*ads.rewarded_video());
  inter->load(kChildRequest);
  // The refused show does not cancel the load, whose event still arrives at 0.5.
  inter->show();  // still loading
  ads.rewarded_video()->show();
  EXPECT_FALSE(ads.showing_fullscreen());
  ads.pump(0.5);
  EXPECT_EQ(inter_trace.trace, Trace{"loaded"});
  EXPECT_TRUE(rewarded_trace.trace.empty());
  ASSERT_NE(ads.last("interstitial.show"), nullptr);
  // The record tells a refused show from a real one by shown=0. The number names the interstitial,
  // counted from 1 in order of creation.
  EXPECT_EQ(ads.last("interstitial.show")->args, "interstitial=1 shown=0");
  EXPECT_EQ(ads.last("rewarded.show")->args, "shown=0");
}

TEST(LocalAds, InterstitialOpensAndClosesAfterTheDisplayTime) {
  LocalAds ads({.display_time = 2});
  auto inter = ads.create_interstitial("test-interstitial");
  InterstitialTrace trace(*inter);
  inter->load(kChildRequest);
  ads.pump(0.5);
  inter->show();
  // Showing uses up the loaded ad at once, before any pump has delivered the opening event.
  EXPECT_FALSE(inter->is_loaded());
  EXPECT_EQ(ads.fullscreen_kind(), FullscreenKind::interstitial);
  // The game lets go of the shown interstitial at once; it still reports its closing.
  std::weak_ptr<InterstitialAd> weak = inter;
  // Drops the test's only owning reference while the ad is on screen; the service has to keep the
  // object alive until it has closed.
  inter.reset();
  ads.pump(0.6);
  EXPECT_EQ(trace.trace, (Trace{"loaded", "opening"}));
  // The display time counts from the show at 0.5, not from the pump at 0.6 that delivered the
  // opening. The ad is therefore due to close at 2.5 and still open at 2.49.
  ads.pump(2.49);
  EXPECT_TRUE(ads.showing_fullscreen());
  ads.pump(2.5);
  EXPECT_EQ(trace.trace, (Trace{"loaded", "opening", "closed"}));
  EXPECT_FALSE(ads.showing_fullscreen());
  // Once the closing has been delivered the service lets go too, and nothing owns the ad any more.
  EXPECT_TRUE(weak.expired());
}

TEST(LocalAds, OneFullscreenAdAtATime) {
  LocalAds ads({.latency = 0});
  auto first = ads.create_interstitial("test-interstitial");
  auto second = ads.create_interstitial("test-interstitial");
  first->load(kChildRequest);
  second->load(kChildRequest);
  ads.pump(0);
  first->show();
  second->show();
  // A refused ad is not used up, so it can still be shown once the screen is free.
  EXPECT_TRUE(second->is_loaded());
  EXPECT_EQ(ads.last("interstitial.show")->args, "interstitial=2 shown=0");
}

TEST(LocalAds, RewardedVideoRunsItsWholeSequenceAtTheNextPump) {
  LocalAds ads({.latency = 0, .reward_type = "coins", .reward_amount = 5});
  auto rewarded = ads.rewarded_video();
  RewardedTrace trace(*rewarded);
  rewarded->load(kChildRequest, "test-rewarded");
  ads.pump(0);
  rewarded->show();
  EXPECT_EQ(ads.fullscreen_kind(), FullscreenKind::rewarded_video);
  // Like an interstitial, the video counts as used from the moment it is shown, so showing again
  // needs a new load.
  EXPECT_FALSE(rewarded->is_loaded());
  // A single frame's worth of time is enough. The reward comes between the start and the closing,
  // so a game that reacts to the closing already knows whether there was one.
  ads.pump(1.0 / 60);
  EXPECT_EQ(trace.trace, (Trace{"loaded", "opening", "started", "rewarded:coins:5", "closed"}));
  EXPECT_FALSE(ads.showing_fullscreen());
}

TEST(LocalAds, ThePlayerWatchesClosesOrLeavesTheRewardedVideo) {
  struct Case {
    const char* name;
    bool finish;
    bool leave;
    Trace expected;
  };
  const std::vector<Case> cases = {
      {"watched", true, false, {"opening", "started", "rewarded:reward:1", "closed"}},
      {"closed early", false, false, {"opening", "started", "closed"}},
      {"left the game", false, true, {"opening", "started", "left", "closed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // In this mode time does not end the video: it stays open until close_fullscreen is called,
    // however far the clock moves.
    LocalAds ads({.latency = 0, .player_closes = true});
    auto rewarded = ads.rewarded_video();
    rewarded->load(kChildRequest, "test-rewarded");
    ads.pump(0);
    // Subscribed only after the load was delivered, so the expected lists begin with "opening".
    RewardedTrace trace(*rewarded);
    rewarded->show();
    ads.pump(1);
    ads.pump(100);
    EXPECT_EQ(trace.trace, (Trace{"opening", "started"}));  // waits for the player
    // The reward depends on this call: a video closed without it reports only its closing.
    if (c.finish) ads.finish_video();
    if (c.leave) ads.leave_application();
    EXPECT_EQ(ads.fullscreen_finished(), c.finish);
    // The screen is free at once, while the closing event still waits for the next pump.
    ads.close_fullscreen();
    EXPECT_FALSE(ads.showing_fullscreen());
    ads.pump(101);
    // Leaving the game is reported before the closing and earns no reward by itself.
    EXPECT_EQ(trace.trace, c.expected);
  }
}

TEST(LocalAds, VideoAdsDeliverTheConfiguredResult) {
  struct Case {
    const char* name;
    LocalAdsSettings settings;
    bool initialize;
    ShowResult expected;
  };
  const std::vector<Case> cases = {
      {"finished", {}, true, ShowResult::finished},
      {"skipped", {.video_result = ShowResult::skipped}, true, ShowResult::skipped},
      {"failed", {.video_result = ShowResult::failed}, true, ShowResult::failed},
      {"offline", {.online = false}, true, ShowResult::failed},
      {"not initialised", {}, false, ShowResult::failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LocalAds ads(c.settings);
    if (c.initialize) ads.initialize("test-game", false);
    // Ready takes both an initialised service and a connection; either one missing also turns the
    // result into a failure.
    EXPECT_EQ(ads.is_ready("rewardedVideo"), c.initialize && c.settings.online);
    std::vector<ShowResult> results;
    // The token has to be kept in a variable, since dropping it detaches the callback before the
    // result can arrive.
    Subscription sub = ads.show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    EXPECT_TRUE(results.empty());
    ads.pump(0);
    EXPECT_EQ(results, std::vector<ShowResult>{c.expected});
    ads.pump(1);
    // A later pump must not deliver the result a second time.
    EXPECT_EQ(results.size(), 1u);
  }
}

TEST(LocalAds, ThePlayerDecidesTheVideoAdsResultInAWindow) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched);
    // The configured result serves as the outcome of a video closed early. Watching to the end
    // overrides it, so the same settings give finished in one round and skipped in the other.
    LocalAds ads({.video_result = ShowResult::skipped, .player_closes = true});
    ads.initialize("test-game", false);
    std::vector<ShowResult> results;
    Subscription sub = ads.show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    // Long past any display time the video is still open, because only the player ends it.
    ads.pump(10);
    EXPECT_EQ(ads.fullscreen_kind(), FullscreenKind::video_ad);
    if (watched) ads.finish_video();
    ads.close_fullscreen();
    ads.pump(10.1);
    EXPECT_EQ(results,
              std::vector<ShowResult>{watched ? ShowResult::finished : ShowResult::skipped});
  }
}

TEST(LocalAds, ALetGoResultTokenGetsNoResult) {
  LocalAds ads;
  ads.initialize("test-game", false);
  int calls = 0;
  {
    // The token dies at the end of this block, before the pump that would deliver the result. The
    // show itself still goes ahead.
    Subscription sub = ads.show("rewardedVideo", [&](ShowResult) { ++calls; });
  }
  ads.pump(0);
  ads.show("");  // the default placement, outcome not observed
  ads.pump(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ads.count("video.show"), 2);
  // The first video ended in the pump to 0 even though nobody was listening, so the screen was
  // free and this one could be shown.
  EXPECT_EQ(ads.last("video.show")->args, "placement= callback=0 shown=1");
}

TEST(LocalAds, RecordsEveryCallWithTheChildDirectedTag) {
  LocalAds ads({.latency = 0});
  // Each call is stamped with the time of the latest pump. The first calls therefore carry 3, and
  // the show after the next pump carries 4.
  ads.pump(3);
  // The two overloads belong to different services: one argument is recorded as "initialize", two
  // arguments as "video.initialize".
  ads.initialize("test-app");
  ads.initialize("test-game", false);
  auto banner = ads.create_banner("test-banner", AdSize::smart, AdPosition::top);
  banner->load(kChildRequest);
  banner->hide();
  auto inter = ads.create_interstitial("test-interstitial");
  inter->load(kChildRequest);
  ads.rewarded_video()->load(AdRequest{}, "test-rewarded");
  ads.pump(4);
  inter->show();
  // Asking for the state leaves no record, as the list below shows by ending with the show.
  EXPECT_FALSE(inter->is_loaded());

  // Times are left out of the pairs and checked separately at both ends. Banners and interstitials
  // are numbered separately, so both are 1.
  std::vector<std::pair<std::string, std::string>> got;
  for (const auto& call : ads.calls()) got.emplace_back(call.what, call.args);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"initialize", "app=test-app"},
      {"video.initialize", "game=test-game test_mode=0"},
      {"banner.create", "banner=1 unit=test-banner size=smart position=top"},
      {"banner.load", "banner=1 child_directed=1"},
      {"banner.hide", "banner=1"},
      {"interstitial.create", "interstitial=1 unit=test-interstitial"},
      {"interstitial.load", "interstitial=1 child_directed=1"},
      {"rewarded.load", "unit=test-rewarded child_directed=0"},
      {"interstitial.show", "interstitial=1 shown=1"},
  };
  EXPECT_EQ(got, expected);
  EXPECT_EQ(ads.calls().front().time, 3);
  EXPECT_EQ(ads.calls().back().time, 4);
  ads.clear_calls();
  EXPECT_EQ(ads.count("initialize"), 0);
}

TEST(LocalAds, BannersShowThemselvesOnceLoadedUntilHidden) {
  LocalAds ads;
  auto hidden_at_once = ads.create_banner("test-banner", AdSize::standard, AdPosition::top_left);
  hidden_at_once->load(kChildRequest);
  // Hidden while still loading. The load finishing later must not bring the banner up, so the pump
  // to 0.5 leaves only the other one on screen.
  hidden_at_once->hide();
  auto top = ads.create_banner("test-banner", AdSize::smart, AdPosition::top);
  top->load(kChildRequest);
  EXPECT_TRUE(ads.banners_on_screen().empty());
  ads.pump(0.5);
  auto on_screen = ads.banners_on_screen();
  ASSERT_EQ(on_screen.size(), 1u);
  // Both banners use the same unit, so size and position are what tell them apart.
  EXPECT_EQ(on_screen[0].size, AdSize::smart);
  EXPECT_EQ(on_screen[0].position, AdPosition::top);
  top->hide();
  EXPECT_TRUE(ads.banners_on_screen().empty());
}

TEST(LocalAds, SameSeedGivesTheSameFills) {
  auto outcomes = [](uint64_t seed) {
    // One service makes all 64 draws of a run, so the comparison covers the order of the outcomes
    // and not just the first one.
    LocalAds ads({.latency = 0, .fill_rate = 0.5, .seed = seed});
    std::string out;
    for (int i = 0; i < 64; ++i) {
      auto inter = ads.create_interstitial("test-interstitial");
      inter->load(kChildRequest);
      // With no latency the pump settles the load just made, so each turn adds one digit of its
      // own.
      ads.pump(i);
      out += inter->is_loaded() ? '1' : '0';
    }
    return out;
  };
  const std::string first = outcomes(3);
  EXPECT_EQ(first, outcomes(3));
  // A service that always filled, or never did, would also repeat itself. Both digits must occur
  // for the comparison to mean anything.
  EXPECT_NE(first.find('1'), std::string::npos);
  EXPECT_NE(first.find('0'), std::string::npos);
}

TEST(LocalAds, AdObjectsOutlivingTheServiceDoNothing) {
  std::shared_ptr<InterstitialAd> inter;
  std::shared_ptr<RewardedVideo> rewarded;
  {
    LocalAds ads;
    inter = ads.create_interstitial("test-interstitial");
    rewarded = ads.rewarded_video();
    // Left unfinished on purpose: the service goes away with this load still pending.
    inter->load(kChildRequest);
  }
  // The test's shared pointers keep the ad objects alive, but there is no service behind them. The
  // calls must return without reaching for it, and no ad ever becomes loaded.
  inter->load(kChildRequest);
  inter->show();
  rewarded->load(AdRequest{}, "test-rewarded");
  EXPECT_FALSE(inter->is_loaded());
}

// Events and subscriptions.

TEST(AdEvent, DetachedWhenTheTokenGoes) {
  Signal<int> event;
  std::vector<int> got;
  {
    Subscription sub = event.subscribe([&](int v) { got.push_back(v); });
    event.emit(1);
    Subscription moved = std::move(sub);
    // Moving hands the subscription over, so the old token is empty and its end detaches nothing.
    // The handler goes when `moved` leaves the block, which is why 3 is not received.
    EXPECT_FALSE(sub.attached());
    EXPECT_TRUE(moved.attached());
    event.emit(2);
  }
  event.emit(3);
  Subscription reset = event.subscribe([&](int v) { got.push_back(-v); });
  reset.reset();
  event.emit(4);
  EXPECT_EQ(got, (std::vector<int>{1, 2}));
  // Detached handlers are also taken off the list, not merely skipped.
  EXPECT_EQ(event.subscriber_count(), 0u);
}

TEST(AdEvent, HandlersMayDetachAndSubscribeDuringDelivery) {
  Signal<> event;
  Trace trace;
  Subscription a, b, c, late;
  a = event.subscribe([&] {
    trace.push_back("a");
    b.reset();  // detached before its turn: not called
    // A handler added during delivery is not called in the round under way, only from the next
    // one.
    late = event.subscribe([&] { trace.push_back("late"); });
  });
  b = event.subscribe([&] { trace.push_back("b"); });
  c = event.subscribe([&] {
    trace.push_back("c");
    c.reset();  // detaches itself while running
  });
  event.emit();
  EXPECT_EQ(trace, (Trace{"a", "c"}));
  trace.clear();
  // Without this the next round would run "a" again, which would write its mark and replace `late`
  // with a fresh subscription.
  a.reset();
  event.emit();
  EXPECT_EQ(trace, Trace{"late"});
  // b and c were detached by the handlers and a by the test, so only `late` is left.
  EXPECT_EQ(event.subscriber_count(), 1u);
}

TEST(AdEvent, AHandlerMayDestroyTheEventItIsDeliveredBy) {
  auto event = std::make_unique<Signal<>>();
  int calls = 0;
  Subscription first = event->subscribe([&] {
    ++calls;
    // Destroys the signal while its emit is still running. The round goes on with the handlers it
    // began with, so the second one is still called and the count reaches 2.
    event.reset();
  });
  Subscription second = event->subscribe([&] { ++calls; });
  // The handler empties the unique_ptr during the call, so the test emits through a plain pointer
  // instead.
  Signal<>* raw = event.get();
  raw->emit();  // must not touch the destroyed event after its handlers
  EXPECT_EQ(calls, 2);
  // The token notices that its signal is gone, and resetting it then has no effect.
  EXPECT_FALSE(first.attached());
  first.reset();
}

TEST(AdsSettings, ParsesGoodStrings) {
  std::string error;
  // Spaces around an entry are ignored, as around online=0, and a switch may be written as 0 or 1
  // or as a word, as in player=true.
  auto s = parse_ads_settings(
      "fill=1,latency=0.25, online=0 ,fail=no-network,video=skipped,seed=3,fill_rate=0.5,"
      "display=1.5,player=true,reward_type=coins,reward_amount=10",
      &error);
  ASSERT_TRUE(s) << error;
  EXPECT_TRUE(s->fill);
  EXPECT_EQ(s->latency, 0.25);
  EXPECT_FALSE(s->online);
  EXPECT_EQ(s->fail_message, "no-network");
  EXPECT_EQ(s->video_result, ShowResult::skipped);
  EXPECT_EQ(s->seed, 3u);
  EXPECT_EQ(s->fill_rate, 0.5);
  EXPECT_EQ(s->display_time, 1.5);
  EXPECT_TRUE(s->player_closes);
  EXPECT_EQ(s->reward_type, "coins");
  EXPECT_EQ(s->reward_amount, 10);

  // An empty text means no entries and gives the defaults; only a gap beside a comma is reported
  // as an empty entry.
  auto defaults = parse_ads_settings("", &error);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->latency, 0.5);
  EXPECT_TRUE(defaults->fill);
  EXPECT_TRUE(defaults->online);
  EXPECT_EQ(parse_ads_settings("video=failed", &error)->video_result, ShowResult::failed);
  EXPECT_FALSE(parse_ads_settings("fill=0", &error)->fill);
}

TEST(AdsSettings, BadStringsNameWhatIsWrong) {
  struct Case {
    const char* text;
    const char* expected;  // part of the error
  };
  // A value has to be used up whole and lie in its range. That turns away "0.5s", whose beginning
  // is a good number, and "nan", which number parsers commonly accept. A negative seed is refused
  // rather than wrapped round to a large unsigned value.
  const std::vector<Case> cases = {
      {"flil=1", "'flil' is unknown (known: fill, fill_rate"},
      {"fill=2", "'fill' has a bad value '2' (expected 0 or 1)"},
      {"latency=-1", "'latency' has a bad value '-1'"},
      {"latency=abc", "'latency' has a bad value 'abc'"},
      {"latency=nan", "'latency' has a bad value 'nan'"},
      {"latency=0.5s", "'latency' has a bad value '0.5s'"},
      {"fill_rate=1.5", "'fill_rate' has a bad value '1.5'"},
      {"video=maybe", "'video' has a bad value 'maybe' (expected finished, skipped or failed)"},
      {"seed=-3", "'seed' has a bad value '-3'"},
      {"fail=", "'fail' has a bad value ''"},
      {"online", "'online' has no value"},
      {"fill=1,,seed=2", "empty entry"},
      {"fill=1,", "empty entry"},
      {"seed=1,seed=2", "'seed' is given twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(parse_ads_settings(c.text, &error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  // The caller may pass null when only the outcome matters.
  EXPECT_FALSE(parse_ads_settings("x=1", nullptr));
}

}  // namespace
}  // namespace bw
