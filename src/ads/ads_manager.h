// AdsManager: the single owner of the ad objects. It survives scene changes, initialises the
// ads SDK and the video-ads service once, and loads, shows and reloads the banner, the
// interstitial and the SDK's shared rewarded video. Every request it sends is child-directed.
#pragma once

#include "common/session.h"
#include "platform/ads.h"
#include "platform/reflect.h"

namespace bw {

class MobileAds;
class VideoAds;

// All its state is class-level, kept in the engine's Session (`Session::ads`: the surviving
// manager, and the shared rewarded video once it has started); the component has no fields.
class AdsManager : public Component {
 public:
  BW_CLASS(AdsManager, Component);
  // The surviving manager of this engine, unset until the first one is created.
  static Ref<AdsManager>& instance(Engine& engine) { return session(engine).ads.instance; }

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

 private:
  MobileAds& sdk() const;
  VideoAds& video_ads() const;
  void replace_banner(AdSize size, AdPosition position);
  // Subscribes a handler of the surviving manager; it is never called once that manager is
  // gone.
  template <class... Args>
  Subscription attach(Event<Args...>& event, void (AdsManager::*handler)(const Args&...));
  Session::Ads& state() const { return session(engine()).ads; }
  const Session::AdIds& ids() const { return session(engine()).ad_ids; }
};

}  // namespace bw
