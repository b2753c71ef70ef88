// The engine's advertising backends: the mobile ads SDK and the video-ads service. Both are
// served by the local replacement (LocalAds); bindings of the real services would take its
// place behind the same two interfaces.
#pragma once

#include <memory>

#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/local_ads.h"

namespace bw {

// Connectivity belongs to the platform: the local backend's online flag follows
// App::internet_reachable(), copied before every delivery of events (frame start) and whenever
// the game reaches a backend through this service. Set reachability on the App, not here.
class AdsService : public Service {
 public:
  explicit AdsService(Engine& engine);
  ~AdsService() override;

  MobileAds& mobile_ads();
  VideoAds& video_ads();
  // The local backend itself: its call record, settings and full-screen state.
  LocalAds& local();

  // Starts a new local backend with these settings; the ad objects of the old one go quiet.
  // Meant for start-up, before the game's first ad request. The settings' `online` becomes the
  // platform's reachability, so the two never disagree.
  void configure(const LocalAdsSettings& settings);

  // A full-screen ad is on screen: the engine holds the game under it.
  bool holds_game() const { return local_->showing_fullscreen(); }

  // Events reach the game here only: on the frame thread, at the start of a frame.
  void frame_start();

 private:
  void start_backend(const LocalAdsSettings& settings);
  void follow_reachability();

  Engine& engine_;
  std::unique_ptr<LocalAds> local_;
};

}  // namespace bw
