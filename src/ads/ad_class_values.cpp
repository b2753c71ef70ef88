/*
 * Empties the ad classes' static values when the service that ties them is destroyed.
 */
#include "ads/ad_class_values.h"

#include "ads/ads_manager.h"
#include "ads/tarvel_ads.h"

namespace bw {

AdClassValues::~AdClassValues() {
  TarvelAds::clear_class_values();
  AdsManager::clear_class_values();
}

}  // namespace bw
