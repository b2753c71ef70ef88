// Helpers shared by the ads tests: a test world whose ads service is the local one, the ad
// objects of a first scene, and looks at the service's call record.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads_service.h"
#include "platform/app.h"
#include "support/test_world.h"

namespace bw::test {

// The manager first, so that it has started when the facade asks for its banner.
inline constexpr std::string_view kAdObjects = R"({ "objects": [
  { "name": "AdsManager", "components": [ { "type": "AdsManager" } ] },
  { "name": "TarvelAds",
    "components": [ { "type": "TarvelAds", "AndroidAppID": "app-a", "AndroidBannerID": "banner-a",
                      "AndroidInterstatialID": "inter-a", "AndroidRewardedID": "rewarded-a",
                      "VideoAdsAndroidID": "video-a", "IOSAppID": "app-i",
                      "IOSBannerID": "banner-i", "IOSInterstatialID": "inter-i",
                      "IOSRewardedID": "rewarded-i", "VideoAdsIOS_ID": "video-i" } ] } ] })";

class AdsTest : public ::testing::Test {
 protected:
  LocalAds& ads() { return world_.engine().service<AdsService>().local(); }
  void configure(const LocalAdsSettings& settings) {
    world_.engine().service<AdsService>().configure(settings);
  }
  void set_online(bool online) { world_.engine().service<App>().set_internet_reachable(online); }
  // The facade and the manager, as the first scene holds them; nothing has started yet.
  void add_ad_objects() {
    SceneLoadResult result = world_.load_text(kAdObjects, "ads.json");
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
  }
  // The arguments of every recorded call of this kind, in order.
  std::vector<std::string> args_of(std::string_view what) {
    std::vector<std::string> out;
    for (const AdsCall& call : ads().calls())
      if (call.what == what) out.push_back(call.args);
    return out;
  }
  // Every load the game sent carried the child-directed tag.
  void expect_every_load_child_directed() {
    for (const AdsCall& call : ads().calls()) {
      if (call.what.ends_with(".load")) {
        EXPECT_NE(call.args.find("child_directed=1"), std::string::npos)
            << call.what << " " << call.args;
      }
    }
  }

  // The level of the first captured log line with exactly this text.
  static std::optional<LogLevel> level_of(std::string_view text) {
    for (const LogEntry& e : Log::captured())
      if (e.text == text) return e.level;
    return std::nullopt;
  }

  TestWorld world_;
};

inline constexpr std::string_view kVideoFailed =
    "---------------------------------Video failed to show-------------------------------------";
inline constexpr std::string_view kVideoSkipped =
    "------------------------Video was skipped - Do NOT reward the player"
    "-------------------------------";
inline constexpr std::string_view kVideoCompleted =
    "-----------------------------Video completed - Offer a reward to the player"
    "-----------------------";

// What a video-ads result does to a rewarded unlock button: its log line and level, and
// whether the level opens. Both unlock buttons are held to these cases.
struct RewardedResultCase {
  const char* name;
  ShowResult result;
  std::string_view line;
  LogLevel level;
  bool unlocked;
};

inline const std::vector<RewardedResultCase> kRewardedResults = {
    {"finished", ShowResult::finished, kVideoCompleted, LogLevel::info, true},
    {"skipped", ShowResult::skipped, kVideoSkipped, LogLevel::warning, false},
    {"failed", ShowResult::failed, kVideoFailed, LogLevel::error, false},
};

inline std::string rewarded_result_name(const ::testing::TestParamInfo<RewardedResultCase>& info) {
  return info.param.name;
}

}  // namespace bw::test
