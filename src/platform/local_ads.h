// A local replacement for the mobile ads SDK and the video-ads service: it simulates loading,
// fill, failures, connectivity and show results, and records every call.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads.h"

namespace bw {

namespace detail {
struct LocalAdsCore;
}  // namespace detail

inline constexpr std::string_view kNoFillMessage = "No fill";
inline constexpr std::string_view kNetworkErrorMessage = "Network Error";

struct LocalAdsSettings {
  double latency = 0.5;           // seconds of platform time from a load to its result
  bool fill = true;               // false: every load fails with kNoFillMessage
  double fill_rate = 1;           // chance that a load fills, drawn from `seed`
  std::string fail_message = {};  // non-empty: every load fails with it
  bool online = true;             // false: loads fail with kNetworkErrorMessage, no video-ads
  ShowResult video_result = ShowResult::finished;  // what a video-ads show reports
  double display_time = 0;     // seconds a full-screen ad stays up; 0 = until the next pump
  bool player_closes = false;  // full-screen ads wait for close_fullscreen() and finish_video()
  std::string reward_type = "reward";
  double reward_amount = 1;
  uint64_t seed = 1;
};

// Parses "key=value,key=value" (e.g. "fill=1,latency=0.5,online=1,fail=no-network,video=skipped,
// seed=3"); empty text gives the defaults. On a bad string, returns nothing and sets `error` to
// a message that names the key or value at fault.
std::optional<LocalAdsSettings> parse_ads_settings(std::string_view text, std::string* error);

struct AdsCall {
  std::string what;  // e.g. "interstitial.load"
  std::string args;  // e.g. "interstitial=2 child_directed=1"
  double time;       // platform time of the last pump before the call
};

enum class FullscreenKind { none, interstitial, rewarded_video, video_ad };

struct BannerOnScreen {
  std::string ad_unit_id;
  AdSize size;
  AdPosition position;
  bool loaded = true;  // false: asked to load and not yet shown; its place is kept empty
};

class LocalAds final : public MobileAds, public VideoAds {
 public:
  explicit LocalAds(LocalAdsSettings settings = {});
  ~LocalAds() override;
  LocalAds(const LocalAds&) = delete;
  LocalAds& operator=(const LocalAds&) = delete;

  // Delivers every event that is due at `now_seconds` (platform time, which runs on under a
  // full-screen ad) and was queued before this call; events queued by its handlers wait for the
  // next pump. The engine calls it at the start of each frame, on the frame thread.
  void pump(double now_seconds);

  bool online() const;
  void set_online(bool online);

  // What the window draws over the game.
  bool showing_fullscreen() const { return fullscreen_kind() != FullscreenKind::none; }
  FullscreenKind fullscreen_kind() const;
  // True once a rewarded or video-ads video on screen has been watched to the end.
  bool fullscreen_finished() const;
  std::vector<BannerOnScreen> banners_on_screen() const;
  // The same into `out`, whose storage is kept: the window asks for them every picture.
  void banners_on_screen(std::vector<BannerOnScreen>& out) const;
  // The banners that keep a place on screen: every one asked to load and not hidden, shown or
  // still loading (or failed to), so that a banner replaced by hiding the old one and loading
  // a new one keeps its strip throughout. Into `out`, whose storage is kept.
  void banner_places(std::vector<BannerOnScreen>& out) const;
  // The player closes the full-screen ad (a video not watched to the end counts as skipped).
  void close_fullscreen();
  // The video on screen has played to the end (rewarded videos grant their reward now).
  void finish_video();
  // The player follows the interstitial or rewarded video on screen out of the game.
  void leave_application();

  // Every call that asks for something, in order; queries (is_loaded, is_ready) are not kept.
  const std::vector<AdsCall>& calls() const;
  int count(std::string_view what) const;
  const AdsCall* last(std::string_view what) const;  // null when there was none
  void clear_calls();

  // The mobile ads SDK.
  void initialize(std::string_view app_id) override;
  std::shared_ptr<BannerView> create_banner(std::string_view ad_unit_id, AdSize size,
                                            AdPosition position) override;
  std::shared_ptr<InterstitialAd> create_interstitial(std::string_view ad_unit_id) override;
  std::shared_ptr<RewardedVideo> rewarded_video() override;

  // The video-ads service: placements are ready once it is initialised, while online.
  void initialize(std::string_view game_id, bool test_mode) override;
  bool is_ready(std::string_view placement) const override;
  void show(std::string_view placement) override;
  [[nodiscard]] Subscription show(std::string_view placement, ResultHandler on_result) override;

 private:
  // Shared with the ad objects, which may outlive the service and then do nothing.
  std::shared_ptr<detail::LocalAdsCore> core_;
};

}  // namespace bw
