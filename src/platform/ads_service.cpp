/*
 * Owns the local ads backend and keeps its online flag equal to the App's reachability. The
 * accessors and frame_start copy that flag first, so that calls from the game and delivered events
 * see the current state.
 */
#include "platform/ads_service.h"

#include "platform/app.h"

namespace bw {

AdsService::AdsService(Engine& engine) : engine_(engine) {
  LocalAdsSettings settings;
  settings.online = engine_.service<App>().internet_reachable();
  start_backend(settings);
}

AdsService::~AdsService() = default;

void AdsService::configure(const LocalAdsSettings& settings) {
  engine_.service<App>().set_internet_reachable(settings.online);
  start_backend(settings);
}

void AdsService::start_backend(const LocalAdsSettings& settings) {
  // Replaces the previous backend, so references handed out earlier by the accessors end here.
  local_ = std::make_unique<LocalAds>(settings);
  // Loads started before the first pump count their latency from now, not from zero.
  local_->pump(engine_.clock().platform_time());
}

void AdsService::follow_reachability() {
  const bool online = engine_.service<App>().internet_reachable();
  // Only a change is passed on, not the same value on every frame.
  if (local_->online() != online) local_->set_online(online);
}

MobileAds& AdsService::mobile_ads() {
  follow_reachability();
  return *local_;
}

VideoAds& AdsService::video_ads() {
  follow_reachability();
  return *local_;
}

LocalAds& AdsService::local() {
  follow_reachability();
  return *local_;
}

void AdsService::frame_start() {
  follow_reachability();
  local_->pump(engine_.clock().platform_time());
}

}  // namespace bw
