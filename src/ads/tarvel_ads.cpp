/*
 * Publishes the ad identifiers in the Session when the component awakes, asks for the smart top
 * banner when it starts, and passes later requests on to the surviving AdsManager. The manager is
 * looked up afresh for each call, so no pointer to it is kept here. RewardedUnlock reads
 * rewarded_id from the Session at each request, so awake has to run before the first of them.
 */
#include "ads/tarvel_ads.h"

#include "ads/ads_manager.h"
#include "platform/log.h"

namespace bw {

void TarvelAds::bind(Binder<TarvelAds>& b) {
  // The strings are the names scene data uses for these members, so their odd spellings must stay
  // in step with it.
  b.field("AndroidAppID", &TarvelAds::AndroidAppID)
      .field("AndroidBannerID", &TarvelAds::AndroidBannerID)
      .field("AndroidInterstatialID", &TarvelAds::AndroidInterstatialID)
      .field("AndroidRewardedID", &TarvelAds::AndroidRewardedID)
      .field("IOSAppID", &TarvelAds::IOSAppID)
      .field("IOSBannerID", &TarvelAds::IOSBannerID)
      .field("IOSInterstatialID", &TarvelAds::IOSInterstatialID)
      .field("IOSRewardedID", &TarvelAds::IOSRewardedID)
      .field("VideoAdsAndroidID", &TarvelAds::VideoAdsAndroidID)
      .field("VideoAdsIOS_ID", &TarvelAds::VideoAdsIOS_ID)
      .op("Show_Rewarded_Video", &TarvelAds::Show_Rewarded_Video);
}

namespace {
// The engine's surviving manager: the single one that a search of the scene would find, since
// every later one destroys itself when created.
AdsManager* manager_of(Engine& engine) { return AdsManager::instance(engine).get(); }
}  // namespace

void TarvelAds::awake() {
  // The whole set is replaced at once, so when a second TarvelAds awakes, its identifiers take the
  // place of the first one's, empty fields included.
  session(engine()).ad_ids = {.app_id = AndroidAppID,
                              .banner_id = AndroidBannerID,
                              .interstatial_id = AndroidInterstatialID,
                              .rewarded_id = AndroidRewardedID,
                              .video_ad_id = VideoAdsAndroidID};
}

void TarvelAds::start() { ShowBanner(engine(), BannerPosition::TopSmart); }

void TarvelAds::ShowBanner(Engine& engine, BannerPosition pos) {
  AdsManager* manager = manager_of(engine);
  if (!manager) return;
  // Each case returns, so the log line below the switch is reached only by a number outside the
  // enum. For example, 3 is TopCcenter and calls Banner_Top_Center, while 8 writes the log line
  // and requests no banner.
  switch (pos) {
    case BannerPosition::TopSmart:
      return manager->Banner_Top_Smart();
    case BannerPosition::BottomSmart:
      return manager->Banner_Bottom_Smart();
    case BannerPosition::TopLeft:
      return manager->Banner_Top_Left();
    case BannerPosition::TopCcenter:
      return manager->Banner_Top_Center();
    case BannerPosition::TopRight:
      return manager->Banner_Top_Right();
    case BannerPosition::BottomLeft:
      return manager->Banner_Bottom_Left();
    case BannerPosition::BottomRight:
      return manager->Banner_Bottom_Right();
    case BannerPosition::BottomCenter:
      return manager->Banner_Bottom_Center();
  }
  Log::info("Default Banner");
}

void TarvelAds::Show_Interstatial(Engine& engine) {
  if (AdsManager* manager = manager_of(engine)) manager->show_interstatial();
}

void TarvelAds::Hide_Banner(Engine& engine) {
  if (AdsManager* manager = manager_of(engine)) manager->Hide_Banner();
}

void TarvelAds::Show_Video_Ad(Engine& engine) {
  if (AdsManager* manager = manager_of(engine)) manager->Show_Video_Ad();
}

// Not static like its neighbours: it is bound as an operation on the component, and so takes the
// engine from the component instead of from an argument.
void TarvelAds::Show_Rewarded_Video() {
  if (AdsManager* manager = manager_of(engine())) manager->Show_Rewarded_Video();
}

}  // namespace bw
