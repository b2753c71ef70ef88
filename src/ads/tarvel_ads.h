// The ad facade: class-level operations that scenes call; they forward to the single
// AdsManager and do nothing while there is none.
#pragma once

#include <cstdint>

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
  static void ShowBanner(BannerPosition pos);
  static void Show_Interstatial();
  static void Hide_Banner();
  static void Show_Video_Ad();
};

}  // namespace bw
