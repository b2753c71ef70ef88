// The class-level values of the game's classes: one set per engine, holding what a fresh
// process starts with. They outlive scene loads as class-level values do, and a new engine (a
// test, a bot seed) starts with a new set. A class-level operation reaches the set of the
// engine that runs its caller, which hands it in (docs/architecture.md).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "platform/input.h"

namespace bw {

class AdsManager;
class BgSoundController;

class Session : public Service {
 public:
  explicit Session(Engine&) {}

  // `MarketManager::_ActiveLevel`: the chosen market level, set by the level buttons.
  int32_t market_level = 5;

  // `TarvelAds`' identifiers of the running platform, empty until a facade is created.
  struct AdIds {
    std::string app_id, banner_id, interstatial_id, rewarded_id, video_ad_id;
  } ad_ids;

  // `AdsManager`'s state: the surviving manager and the ad objects it owns.
  struct Ads {
    Ref<AdsManager> instance;  // a handle, so it reads as unset once that manager is gone
    std::shared_ptr<RewardedVideo> rewardBasedVideo;
    bool initialised = false;  // the ads SDK was initialised: until then nothing is sent
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    // Attached to every interstitial until it is gone, so a replaced one still reports closing.
    std::vector<Subscription> interstitial_handlers;
    std::vector<Subscription> rewarded_handlers;
    // How a lower folder asks for an interstitial (common/links.h): set by the manager.
    void (*show_interstitial)(Engine&) = nullptr;
  } ads;

  // The surviving sound switch (`SoundHalper::_Instance`) and music player
  // (`BgSoundController::instance`).
  Ref<SceneObject> sound_halper;
  Ref<BgSoundController> bg_sound;

  // `TweenMoveHelper::playTweenForOnce`: unclaimed until the first play-once helper starts.
  bool playTweenForOnce = true;

  // `Utility`'s last results, shared by every caller.
  struct PointerResults {
    bool status = false;  // the last tap test
    TouchPhase touchPhase = TouchPhase::Began;
    Vec2 vector2D_getPositonVector2;       // the last single-touch world position
    Vec2 vector2D_getDeltaPositonVector2;  // the last single-touch movement
  } utility;

  // The key of the level button a pay-out opened ("b-2"), for the next level selection to
  // show; empty when there is nothing to show.
  std::string opened_level;
};

inline Session& session(Engine& engine) { return engine.service<Session>(); }

}  // namespace bw
