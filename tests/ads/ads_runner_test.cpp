// The first scene's ads through the game's own binary, with the local service's settings.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/run_binary.h"

namespace {

struct Outcome {
  int code;
  std::string out;
};

// The arguments go after the trailing space of the fixed part, so callers begin with their own
// option. Preferences stay in memory, so one run cannot see what another stored.
Outcome run(const std::string& args) {
  bw::test::BinaryRun r =
      bw::test::run_bunnyworks(std::string("play --headless --prefs :memory: ") + args);
  return {r.code, r.out};
}

int count(const std::string& out, const std::string& text) {
  int n = 0;
  // The search resumes one character past each hit, so overlapping matches count separately: "aa"
  // in "aaa" gives 2.
  for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
  return n;
}

TEST(AdsRunner, BadSettingsStopTheRunWithTheirMessage) {
  for (const char* bad : {"fill=maybe", "latency=-1", "colour=red", "online"}) {
    SCOPED_TRACE(bad);
    Outcome r = run(std::string("--seconds 0 --ads ") + bad);
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find("--ads: ads setting '"), std::string::npos) << r.out;
  }
}

TEST(AdsRunner, OfflineTheInterstitialFailsOnceAndIsNotRequestedAgain) {
  // Two seconds hold many 0.2 s latencies, so a single create shows that no retry happened, not
  // that time ran out.
  Outcome r = run("--seconds 2 --ads online=0,latency=0.2 --ads-log");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(count(r.out, "HandleFailedToReceiveAd event received with message: Network Error"), 1)
      << r.out;
  EXPECT_EQ(count(r.out, "Internet connected"), 0);
  EXPECT_EQ(count(r.out, " interstitial.create "), 1);
  EXPECT_GT(count(r.out, " rewarded.load "), 2) << "the rewarded video is asked for again";
  EXPECT_EQ(count(r.out, "child_directed=0"), 0);
}

TEST(AdsRunner, OnlineAFailedInterstitialIsRequestedAgain) {
  // The run outlasts one 0.2 s latency but not two. The first failure arrives and brings the
  // second create, whose own failure could come at 0.4 s at the earliest, so one failure and two
  // creates are expected.
  Outcome r = run("--seconds 0.3 --ads fail=no-network,latency=0.2 --ads-log");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(count(r.out, "HandleFailedToReceiveAd event received with message: no-network"), 1);
  EXPECT_EQ(count(r.out, "Internet connected"), 1);
  EXPECT_EQ(count(r.out, " interstitial.create "), 2);
}

}  // namespace
