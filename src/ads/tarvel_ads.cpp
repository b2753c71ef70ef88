#include "ads/tarvel_ads.h"

namespace bw {

// Forwarding to the ads manager arrives with it; until then there is no manager to forward to.
void TarvelAds::ShowBanner(BannerPosition) {}
void TarvelAds::Show_Interstatial() {}
void TarvelAds::Hide_Banner() {}
void TarvelAds::Show_Video_Ad() {}

}  // namespace bw
