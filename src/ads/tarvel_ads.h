// The ad facade: it publishes the ad identifiers of the scene data in the engine's Session and
// offers the class-level operations that scenes call, each given the caller's engine; they
// forward to that engine's single AdsManager and do nothing while there is none.
#pragma once

#include <cstdint>
#include <string>

#include "platform/reflect.h"

namespace bw {

enum class BannerPosition : int32_t {
  TopSmart = 0,
  BottomSmart = 1,
  TopLeft = 2,
  TopCcenter = 3,
  TopRight = 4,
  BottomLeft = 5,
  BottomRight = 6,
  BottomCenter = 7,
};

class TarvelAds : public Component {
 public:
  BW_CLASS(TarvelAds, Component);
  // Scene data: the ads SDK's application and ad unit identifiers and the video-ads service's
  // game identifier, for each platform.
  std::string AndroidAppID, AndroidBannerID, AndroidInterstatialID, AndroidRewardedID;
  std::string IOSAppID, IOSBannerID, IOSInterstatialID, IOSRewardedID;
  std::string VideoAdsAndroidID, VideoAdsIOS_ID;

  static void bind(Binder<TarvelAds>& b);

  // Copies the Android set: this build runs the Android configuration.
  void awake() override;
  void start() override;

  static void ShowBanner(Engine& engine, BannerPosition pos);
  static void Show_Interstatial(Engine& engine);
  static void Hide_Banner(Engine& engine);
  static void Show_Video_Ad(Engine& engine);
  // For UI bindings in scene data.
  void Show_Rewarded_Video();
};

}  // namespace bw
