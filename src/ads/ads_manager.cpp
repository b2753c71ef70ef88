/*
 * Runs the game's banner, interstitial, rewarded and video ads through the engine's ads service.
 * One manager survives scene changes, and the ad objects, their subscriptions and the initialised
 * flag sit in the session's ad state rather than in the component. Awake claims or refuses the
 * manager's place, then start initialises the ad services and makes the first requests. Showing an
 * interstitial or rewarded video at once requests its successor, and a failed load can lead back
 * to the same load method.
 */
#include "ads/ads_manager.h"

#include <array>
#include <charconv>

#include "ads/tarvel_ads.h"
#include "platform/ads_service.h"
#include "platform/app.h"
#include "platform/log.h"

namespace bw {
namespace {

// Passed with each banner, interstitial and rewarded load below, so those requests carry the same
// child-directed flag.
constexpr AdRequest kChildDirected{.child_directed = true};

// A double as plain text in its shortest exact form ("1", "2.5").
std::string number_text(double value) {
  // The shortest form of a double needs at most 24 characters, so 32 leave room. to_chars writes
  // no terminating zero, which is why the string is built from the range up to end.
  std::array<char, 32> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return ec == std::errc() ? std::string(buffer.data(), end) : std::string("?");
}

}  // namespace

void AdsManager::bind(Binder<AdsManager>& b) {
  // The bound name is a string separate from the method pointer, so renaming a method leaves the
  // name that callers use unchanged. The event handlers are not bound; they run through
  // subscriptions.
  b.op("Banner_Top_Smart", &AdsManager::Banner_Top_Smart)
      .op("Banner_Bottom_Smart", &AdsManager::Banner_Bottom_Smart)
      .op("Banner_Top_Left", &AdsManager::Banner_Top_Left)
      .op("Banner_Top_Right", &AdsManager::Banner_Top_Right)
      .op("Banner_Top_Center", &AdsManager::Banner_Top_Center)
      .op("Banner_Bottom_Left", &AdsManager::Banner_Bottom_Left)
      .op("Banner_Bottom_Center", &AdsManager::Banner_Bottom_Center)
      .op("Banner_Bottom_Right", &AdsManager::Banner_Bottom_Right)
      .op("Banner_Default", &AdsManager::Banner_Default)
      .op("Hide_Banner", &AdsManager::Hide_Banner)
      .op("Load_Interstitial", &AdsManager::Load_Interstitial)
      .op("show_interstatial", &AdsManager::show_interstatial)
      .op("Load_RewardBasedVideo", &AdsManager::Load_RewardBasedVideo)
      .op("Show_Rewarded_Video", &AdsManager::Show_Rewarded_Video)
      .op("Show_Video_Ad", &AdsManager::Show_Video_Ad);
}

void AdsManager::awake() {
  Session::Ads& ads = state();
  // A second manager, such as one in a scene loaded later, destroys its own object and returns
  // before the reset below, so the survivor's ads and subscriptions stay intact.
  if (ads.instance && ads.instance.get() != this) {
    engine().destroy(object());
    return;
  }
  // A manager that finds none surviving starts the ad state afresh.
  ads = {};
  // These fields are set after the reset, which would otherwise wipe them.
  ads.instance = Ref<AdsManager>(this);
  ads.show_interstitial = &TarvelAds::Show_Interstatial;
  engine().keep_across_scenes(object());
}

void AdsManager::start() {
  Session::Ads& ads = state();
  sdk().initialize(ids().app_id);
  // Must be set before the calls below: Banner_Default and both load methods return without doing
  // anything while it is false.
  ads.initialised = true;
  Banner_Default();
  video_ads().initialize(ids().video_ad_id, false);
  Load_Interstitial();
  // Fetched before Load_RewardBasedVideo, which gives up when this is null.
  ads.rewardBasedVideo = sdk().rewarded_video();
  Load_RewardBasedVideo();
}

MobileAds& AdsManager::sdk() const { return engine().service<AdsService>().mobile_ads(); }
VideoAds& AdsManager::video_ads() const { return engine().service<AdsService>().video_ads(); }

// Subscribes a member function through a Ref instead of a raw pointer. The Ref is resolved when
// the event arrives, so an event that comes after the manager has gone is dropped. The caller must
// store the returned Subscription.
template <class... Args>
Subscription AdsManager::attach(Event<Args...>& event,
                                void (AdsManager::*handler)(const Args&...)) {
  return event.subscribe([self = Ref<AdsManager>(this), handler](const Args&... args) {
    if (AdsManager* manager = self.get()) (manager->*handler)(args...);
  });
}

// Swaps the current banner for one of another size or place. It needs a banner to exist already,
// so it does nothing before Banner_Default has run. The old banner is hidden before its reference
// is overwritten, since afterwards it can't be reached from here.
void AdsManager::replace_banner(AdSize size, AdPosition position) {
  Session::Ads& ads = state();
  if (!ads.initialised || !ads.bannerView) return;
  ads.bannerView->hide();
  ads.bannerView = sdk().create_banner(ids().banner_id, size, position);
  ads.bannerView->load(kChildDirected);
}

void AdsManager::Banner_Top_Smart() { replace_banner(AdSize::smart, AdPosition::top); }
void AdsManager::Banner_Bottom_Smart() { replace_banner(AdSize::smart, AdPosition::bottom); }
void AdsManager::Banner_Top_Left() { replace_banner(AdSize::standard, AdPosition::top_left); }
void AdsManager::Banner_Top_Right() { replace_banner(AdSize::standard, AdPosition::top_right); }
void AdsManager::Banner_Top_Center() { replace_banner(AdSize::standard, AdPosition::top); }
void AdsManager::Banner_Bottom_Left() { replace_banner(AdSize::standard, AdPosition::bottom_left); }
void AdsManager::Banner_Bottom_Center() { replace_banner(AdSize::standard, AdPosition::bottom); }
void AdsManager::Banner_Bottom_Right() {
  replace_banner(AdSize::standard, AdPosition::bottom_right);
}

// Creates the first banner, loaded but hidden, which gives replace_banner something to replace. A
// banner made by replace_banner is not hidden after loading.
void AdsManager::Banner_Default() {
  Session::Ads& ads = state();
  if (!ads.initialised) return;
  ads.bannerView = sdk().create_banner(ids().banner_id, AdSize::standard, AdPosition::top_left);
  ads.bannerView->load(kChildDirected);
  ads.bannerView->hide();
}

// Keeps the banner object, so a later placement call still passes the check in replace_banner.
void AdsManager::Hide_Banner() {
  Session::Ads& ads = state();
  if (ads.bannerView) ads.bannerView->hide();
}

void AdsManager::Load_Interstitial() {
  Session::Ads& ads = state();
  if (!ads.initialised) return;
  // Each load adds five subscriptions for a new ad object. Dropping the detached ones first keeps
  // the list from growing with every load, while those still attached stay.
  std::erase_if(ads.interstitial_handlers, [](const Subscription& s) { return !s.attached(); });
  ads.interstitial = sdk().create_interstitial(ids().interstatial_id);
  ads.interstitial_handlers.push_back(
      attach(ads.interstitial->loaded(), &AdsManager::HandleOnAdLoaded));
  ads.interstitial_handlers.push_back(
      attach(ads.interstitial->failed_to_load(), &AdsManager::HandleOnAdFailedToLoad));
  ads.interstitial_handlers.push_back(
      attach(ads.interstitial->opening(), &AdsManager::HandleOnAdOpened));
  ads.interstitial_handlers.push_back(
      attach(ads.interstitial->closed(), &AdsManager::HandleOnAdClosed));
  ads.interstitial_handlers.push_back(
      attach(ads.interstitial->leaving_application(), &AdsManager::HandleOnAdLeavingApplication));
  // Loading comes after the handlers are attached, so an event raised during the call still
  // reaches them.
  ads.interstitial->load(kChildDirected);
}

void AdsManager::show_interstatial() {
  Session::Ads& ads = state();
  if (!ads.interstitial || !ads.interstitial->is_loaded()) return;
  ads.interstitial->show();
  // Replaces the ad just shown with a new one, so the next call finds nothing to show until that
  // one has loaded.
  Load_Interstitial();
}

void AdsManager::Load_RewardBasedVideo() {
  Session::Ads& ads = state();
  if (!ads.initialised || !ads.rewardBasedVideo) return;
  ads.rewardBasedVideo->load(kChildDirected, ids().rewarded_id);
  // Unlike interstitials, the same rewarded video object is loaded again each time, so its seven
  // handlers are attached once. Attaching them at every load would make one event run each handler
  // several times.
  if (!ads.rewarded_handlers.empty()) return;
  RewardedVideo& video = *ads.rewardBasedVideo;
  ads.rewarded_handlers.push_back(
      attach(video.loaded(), &AdsManager::HandleRewardBasedVideoLoaded));
  ads.rewarded_handlers.push_back(
      attach(video.failed_to_load(), &AdsManager::HandleRewardBasedVideoFailedToLoad));
  ads.rewarded_handlers.push_back(
      attach(video.opening(), &AdsManager::HandleRewardBasedVideoOpened));
  ads.rewarded_handlers.push_back(
      attach(video.started(), &AdsManager::HandleRewardBasedVideoStarted));
  ads.rewarded_handlers.push_back(
      attach(video.rewarded(), &AdsManager::HandleRewardBasedVideoRewarded));
  ads.rewarded_handlers.push_back(
      attach(video.closed(), &AdsManager::HandleRewardBasedVideoClosed));
  ads.rewarded_handlers.push_back(
      attach(video.left_application(), &AdsManager::HandleRewardBasedVideoLeftApplication));
}

void AdsManager::Show_Rewarded_Video() {
  Session::Ads& ads = state();
  // Also covers the null case, so the pointer can be used below.
  if (!is_reward_loaded()) return;
  ads.rewardBasedVideo->show();
  Load_RewardBasedVideo();
}

bool AdsManager::is_reward_loaded() const {
  Session::Ads& ads = state();
  return ads.rewardBasedVideo && ads.rewardBasedVideo->is_loaded();
}

void AdsManager::Show_Video_Ad() {
  Session::Ads& ads = state();
  if (!ads.initialised) return;
  VideoAds& video = video_ads();
  if (video.is_ready("")) video.show("");
}

void AdsManager::HandleOnAdLoaded() { Log::info("HandleAdLoaded event received"); }

void AdsManager::HandleOnAdFailedToLoad(const AdFailure& failure) {
  Log::info("HandleFailedToReceiveAd event received with message: " + failure.message);
  // Offline, the chain of retries ends here, and a new interstitial is requested only when
  // something calls Load_Interstitial again.
  if (!engine().service<App>().internet_reachable()) return;
  Log::info("Internet connected");
  Load_Interstitial();
}

void AdsManager::HandleOnAdOpened() { Log::info("HandleAdOpened event received"); }
void AdsManager::HandleOnAdClosed() { Log::info("HandleAdClosed event received"); }
void AdsManager::HandleOnAdLeavingApplication() {
  Log::info("HandleAdLeavingApplication event received");
}

void AdsManager::HandleRewardBasedVideoLoaded() {
  Log::info("HandleRewardBasedVideoLoaded event received");
}

void AdsManager::HandleRewardBasedVideoFailedToLoad(const AdFailure& failure) {
  Log::info("HandleRewardBasedVideoFailedToLoad event received with message: " + failure.message);
  // The handlers are already in place when this runs, so the call only issues another load.
  Load_RewardBasedVideo();
}

void AdsManager::HandleRewardBasedVideoOpened() {
  Log::info("HandleRewardBasedVideoOpened event received");
}
void AdsManager::HandleRewardBasedVideoStarted() {
  Log::info("HandleRewardBasedVideoStarted event received");
}

// The manager grants nothing itself: the unlock buttons do.
void AdsManager::HandleRewardBasedVideoRewarded(const Reward& reward) {
  // An amount of 2.5 and a type of "coins" end the line with "for 2.5 coins".
  Log::info("HandleRewardBasedVideoRewarded event received for " + number_text(reward.amount) +
            " " + reward.type);
}

void AdsManager::HandleRewardBasedVideoClosed() {
  Log::info("HandleRewardBasedVideoClosed event received");
}
void AdsManager::HandleRewardBasedVideoLeftApplication() {
  Log::info("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace bw
