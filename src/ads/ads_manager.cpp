/*
 * Keeps one banner, one interstitial and the SDK's shared rewarded video requested, using the
 * identifiers that TarvelAds publishes. The first manager to wake takes the static handle and
 * survives scene changes; its start then initialises the SDK, sets `initialised`, which the load
 * operations check, and sends the first requests. Showing an interstitial or a rewarded video is
 * followed at once by a request for the next one. SDK events come back through subscriptions that
 * reach the manager by handle. The state is static, so clearing it affects the whole process, and
 * the identifiers must be filled before start reads them.
 */
#include "ads/ads_manager.h"

#include <array>
#include <charconv>

#include "ads/ad_class_values.h"
#include "ads/tarvel_ads.h"
#include "platform/ads_service.h"
#include "platform/app.h"
#include "platform/log.h"

namespace bw {
namespace {

constexpr AdRequest kChildDirected{.child_directed = true};

// A double as plain text in its shortest exact form ("1", "2.5").
std::string number_text(double value) {
  // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
  // so 32 are enough. to_chars writes no terminating zero, which is why the string is built from
  // the pointer range.
  std::array<char, 32> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return ec == std::errc() ? std::string(buffer.data(), end) : std::string("?");
}

}  // namespace

void AdsManager::bind(Binder<AdsManager>& b) {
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
  // A duplicate leaves before it touches the static state, so the first manager's ads and handlers
  // stay as they are.
  if (instance && instance.get() != this) {
    engine().destroy(object());
    return;
  }
  // A manager that finds no instance starts the process's ad state afresh.
  clear_class_values();
  AdClassValues::tie_to(engine());
  // Has to follow clear_class_values, which resets this handle too.
  instance = Ref<AdsManager>(this);
  engine().keep_across_scenes(object());
}

void AdsManager::start() {
  sdk().initialize(TarvelAds::app_id);
  // Set before the calls below, because Banner_Default, Load_Interstitial and
  // Load_RewardBasedVideo each return at once while it is false.
  initialised = true;
  // Creates the first banner. replace_banner needs one to exist, so the eight placement operations
  // have no effect until this has run.
  Banner_Default();
  video_ads().initialize(TarvelAds::video_ad_id, false);
  Load_Interstitial();
  // Taken before the load call, which does nothing while this pointer is null.
  rewardBasedVideo = sdk().rewarded_video();
  Load_RewardBasedVideo();
}

MobileAds& AdsManager::sdk() const { return engine().service<AdsService>().mobile_ads(); }
VideoAds& AdsManager::video_ads() const { return engine().service<AdsService>().video_ads(); }

template <class... Args>
Subscription AdsManager::attach(Event<Args...>& event,
                                void (AdsManager::*handler)(const Args&...)) {
  // Captures a handle instead of `this`: an event raised after the manager is destroyed gets null
  // from the handle and calls nothing. The caller stores the returned subscription in the list
  // that belongs to the ad.
  return event.subscribe([self = Ref<AdsManager>(this), handler](const Args&... args) {
    if (AdsManager* manager = self.get()) (manager->*handler)(args...);
  });
}

void AdsManager::replace_banner(AdSize size, AdPosition position) {
  if (!initialised || !bannerView) return;
  // The old banner is hidden while the pointer still refers to it; after the next line this class
  // can no longer reach it.
  bannerView->hide();
  bannerView = sdk().create_banner(TarvelAds::banner_id, size, position);
  bannerView->load(kChildDirected);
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

void AdsManager::Banner_Default() {
  if (!initialised) return;
  bannerView = sdk().create_banner(TarvelAds::banner_id, AdSize::standard, AdPosition::top_left);
  bannerView->load(kChildDirected);
  bannerView->hide();
}

void AdsManager::Hide_Banner() {
  if (bannerView) bannerView->hide();
}

void AdsManager::Load_Interstitial() {
  if (!initialised) return;
  // Drops the subscriptions whose interstitial is gone. Each call adds five more, so without this
  // the list would grow with every reload.
  std::erase_if(interstitial_handlers, [](const Subscription& s) { return !s.attached(); });
  interstitial = sdk().create_interstitial(TarvelAds::interstatial_id);
  // The handlers are attached before load is called, so a result reported during that call is not
  // missed.
  interstitial_handlers.push_back(attach(interstitial->loaded(), &AdsManager::HandleOnAdLoaded));
  interstitial_handlers.push_back(
      attach(interstitial->failed_to_load(), &AdsManager::HandleOnAdFailedToLoad));
  interstitial_handlers.push_back(attach(interstitial->opening(), &AdsManager::HandleOnAdOpened));
  interstitial_handlers.push_back(attach(interstitial->closed(), &AdsManager::HandleOnAdClosed));
  interstitial_handlers.push_back(
      attach(interstitial->leaving_application(), &AdsManager::HandleOnAdLeavingApplication));
  interstitial->load(kChildDirected);
}

void AdsManager::show_interstatial() {
  if (!interstitial || !interstitial->is_loaded()) return;
  interstitial->show();
  // Comes after show because it puts a new, still unloaded ad in `interstitial`. A second call
  // therefore does nothing until that one has loaded.
  Load_Interstitial();
}

void AdsManager::Load_RewardBasedVideo() {
  if (!initialised || !rewardBasedVideo) return;
  rewardBasedVideo->load(kChildDirected, TarvelAds::rewarded_id);
  // The rewarded video is one shared object, so the handlers from the first call serve every later
  // load. Attaching them again would run each handler twice per event.
  if (!rewarded_handlers.empty()) return;
  RewardedVideo& video = *rewardBasedVideo;
  rewarded_handlers.push_back(attach(video.loaded(), &AdsManager::HandleRewardBasedVideoLoaded));
  rewarded_handlers.push_back(
      attach(video.failed_to_load(), &AdsManager::HandleRewardBasedVideoFailedToLoad));
  rewarded_handlers.push_back(attach(video.opening(), &AdsManager::HandleRewardBasedVideoOpened));
  rewarded_handlers.push_back(attach(video.started(), &AdsManager::HandleRewardBasedVideoStarted));
  rewarded_handlers.push_back(
      attach(video.rewarded(), &AdsManager::HandleRewardBasedVideoRewarded));
  rewarded_handlers.push_back(attach(video.closed(), &AdsManager::HandleRewardBasedVideoClosed));
  rewarded_handlers.push_back(
      attach(video.left_application(), &AdsManager::HandleRewardBasedVideoLeftApplication));
}

void AdsManager::Show_Rewarded_Video() {
  // The check covers a null pointer as well as a video that is not loaded, so the dereference
  // below needs no test of its own.
  if (!is_reward_loaded()) return;
  rewardBasedVideo->show();
  Load_RewardBasedVideo();
}

bool AdsManager::is_reward_loaded() const {
  return rewardBasedVideo && rewardBasedVideo->is_loaded();
}

void AdsManager::Show_Video_Ad() {
  if (!initialised) return;
  VideoAds& video = video_ads();
  if (video.is_ready("")) video.show("");
}

void AdsManager::HandleOnAdLoaded() { Log::info("HandleAdLoaded event received"); }

void AdsManager::HandleOnAdFailedToLoad(const AdFailure& failure) {
  Log::info("HandleFailedToReceiveAd event received with message: " + failure.message);
  // Without a connection no new request is sent, so an offline device does not go from one failed
  // load straight to the next.
  if (!engine().service<App>().internet_reachable()) return;
  Log::info("Internet connected");
  // Creates a new interstitial with its own handlers instead of loading the failed one again.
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
  // When the event calls this, the handlers are already attached, so it only sends another load.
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
  // An amount of 2.5 with the type "coins" ends the line with "received for 2.5 coins".
  Log::info("HandleRewardBasedVideoRewarded event received for " + number_text(reward.amount) +
            " " + reward.type);
}

void AdsManager::HandleRewardBasedVideoClosed() {
  Log::info("HandleRewardBasedVideoClosed event received");
}
void AdsManager::HandleRewardBasedVideoLeftApplication() {
  Log::info("HandleRewardBasedVideoLeftApplication event received");
}

// Runs when a first manager wakes and when AdClassValues is destroyed. With `instance` unset the
// next manager to wake counts as the first, and with `initialised` false nothing is loaded until
// that manager's start has run.
void AdsManager::clear_class_values() {
  instance = nullptr;
  rewardBasedVideo.reset();
  initialised = false;
  bannerView.reset();
  interstitial.reset();
  interstitial_handlers.clear();
  rewarded_handlers.clear();
}

}  // namespace bw
