// AdsManager: the single owner of the ad objects. It survives scene changes, initialises the
// ads SDK and the video-ads service once, and loads, shows and reloads the banner, the
// interstitial and the SDK's shared rewarded video. Every request it sends is child-directed.
#pragma once

#include <memory>
#include <vector>

#include "platform/ads.h"
#include "platform/reflect.h"

namespace bw {

class MobileAds;
class VideoAds;

// All its state is class-level (see AdClassValues for its lifetime); the component itself has
// no fields.
class AdsManager : public Component {
 public:
  BW_CLASS(AdsManager, Component);
  // The surviving manager; a handle, so it reads as unset once that manager is gone.
  static inline Ref<AdsManager> instance;
  // The ads SDK's single shared rewarded video, once the manager has started.
  static inline std::shared_ptr<RewardedVideo> rewardBasedVideo;

  static void bind(Binder<AdsManager>& b);

  // A second manager destroys its own object; the first becomes `instance` and survives.
  void awake() override;
  // Runs once per process: only the surviving manager gets this far.
  void start() override;

  // Each replaces the current banner (hidden first) with a new one, loaded at once.
  void Banner_Top_Smart();
  void Banner_Bottom_Smart();
  void Banner_Top_Left();
  void Banner_Top_Right();
  void Banner_Top_Center();
  void Banner_Bottom_Left();
  void Banner_Bottom_Center();
  void Banner_Bottom_Right();
  // A standard top-left banner, loaded and hidden at once, without hiding the previous one.
  void Banner_Default();
  void Hide_Banner();

  void Load_Interstitial();
  // Shows a loaded interstitial and starts loading the next one; otherwise nothing.
  void show_interstatial();
  void Load_RewardBasedVideo();
  // Shows a loaded rewarded video and requests the next one; otherwise nothing.
  void Show_Rewarded_Video();
  bool is_reward_loaded() const;
  // Shows the video-ads service's default placement when it is ready, outcome unobserved.
  void Show_Video_Ad();

  // The interstitial's events.
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const AdFailure& failure);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();
  // The shared rewarded video's events.
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const AdFailure& failure);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const Reward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();

  static void clear_class_values();

 private:
  MobileAds& sdk() const;
  VideoAds& video_ads() const;
  void replace_banner(AdSize size, AdPosition position);
  // Subscribes a handler of the surviving manager; it is never called once that manager is
  // gone.
  template <class... Args>
  Subscription attach(Event<Args...>& event, void (AdsManager::*handler)(const Args&...));

  // True once start has initialised the ads SDK: before that every operation does nothing.
  static inline bool initialised = false;
  static inline std::shared_ptr<BannerView> bannerView;
  static inline std::shared_ptr<InterstitialAd> interstitial;
  // The handlers stay attached to every interstitial until it is gone, so a shown one that has
  // been replaced still reports its closing.
  static inline std::vector<Subscription> interstitial_handlers;
  static inline std::vector<Subscription> rewarded_handlers;
};

}  // namespace bw
