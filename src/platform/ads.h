// The mobile ads SDK and the video-ads service, as the game sees them. Everything here runs on
// the frame thread: events are delivered there only, never from inside a call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/event.h"

namespace bw {

// The mobile ads SDK.

enum class AdSize { standard, smart };  // smart: as wide as the screen
enum class AdPosition { top, bottom, top_left, top_right, bottom_left, bottom_right };

struct AdRequest {
  bool child_directed = false;  // the request is tagged for child-directed treatment
};

struct AdFailure {
  std::string message;  // the SDK's own text
};

struct Reward {
  std::string type;
  double amount = 0;
};

// A banner strip. The SDK shows it by itself once it has loaded, until it is hidden.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual void hide() = 0;
};

// A full-screen ad; a show uses up the loaded ad.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  // A load while one is under way or done changes nothing.
  virtual void load(const AdRequest& request) = 0;
  virtual bool is_loaded() const = 0;
  // Does nothing unless loaded.
  virtual void show() = 0;

  Event<>& loaded() { return loaded_; }
  Event<AdFailure>& failed_to_load() { return failed_to_load_; }
  Event<>& opening() { return opening_; }
  Event<>& closed() { return closed_; }
  Event<>& leaving_application() { return leaving_application_; }

 protected:
  Signal<> loaded_;
  Signal<AdFailure> failed_to_load_;
  Signal<> opening_;
  Signal<> closed_;
  Signal<> leaving_application_;
};

// The SDK's single shared rewarded video: every user loads, shows and listens to the same one.
class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  // A load while one is under way joins it; a load while loaded keeps the loaded video.
  virtual void load(const AdRequest& request, std::string_view ad_unit_id) = 0;
  virtual bool is_loaded() const = 0;
  // Does nothing unless loaded.
  virtual void show() = 0;

  Event<>& loaded() { return loaded_; }
  Event<AdFailure>& failed_to_load() { return failed_to_load_; }
  Event<>& opening() { return opening_; }
  Event<>& started() { return started_; }
  Event<Reward>& rewarded() { return rewarded_; }
  Event<>& closed() { return closed_; }
  Event<>& left_application() { return left_application_; }

 protected:
  Signal<> loaded_;
  Signal<AdFailure> failed_to_load_;
  Signal<> opening_;
  Signal<> started_;
  Signal<Reward> rewarded_;
  Signal<> closed_;
  Signal<> left_application_;
};

// Ad objects are shared with the SDK, which keeps one alive while it is loading or on screen
// (a shown interstitial that the game lets go still reports its closing).
class MobileAds {
 public:
  virtual ~MobileAds() = default;
  virtual void initialize(std::string_view app_id) = 0;
  virtual std::shared_ptr<BannerView> create_banner(std::string_view ad_unit_id, AdSize size,
                                                    AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> create_interstitial(std::string_view ad_unit_id) = 0;
  virtual std::shared_ptr<RewardedVideo> rewarded_video() = 0;
};

// The video-ads service. An empty placement name means the default placement.

enum class ShowResult : int32_t { failed = 0, skipped = 1, finished = 2 };

class VideoAds {
 public:
  using ResultHandler = std::function<void(ShowResult)>;

  virtual ~VideoAds() = default;
  virtual void initialize(std::string_view game_id, bool test_mode) = 0;
  virtual bool is_ready(std::string_view placement) const = 0;
  // Shows without observing the outcome.
  virtual void show(std::string_view placement) = 0;
  // The handler gets the outcome once, unless the token is let go first.
  [[nodiscard]] virtual Subscription show(std::string_view placement, ResultHandler on_result) = 0;
};

}  // namespace bw
