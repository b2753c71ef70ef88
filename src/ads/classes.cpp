/*
 * Adds the four ads components to the caller's registry; their shared base RewardedUnlock is
 * absent, being abstract and never an object itself.
 */
#include "ads/classes.h"

#include "ads/ads_manager.h"
#include "ads/tarvel_ads.h"
#include "ads/tarvel_rewarded_canvas.h"
#include "ads/tarvel_rewarded_sprite.h"
#include "platform/reflect.h"

namespace bw {

void register_ads_classes(Registry& registry) {
  registry.add<TarvelAds>();
  registry.add<AdsManager>();
  registry.add<Tarvel_Rewarded_Canvas>();
  registry.add<Tarvel_Rewarded_Sprite>();
}

}  // namespace bw
