// Factory8Manager: factory scene 8, where twenty goods are dragged onto their places; the drop
// zones count the placements here and the twentieth opens the market.
#pragma once

#include <cstdint>

#include "common/links.h"
#include "common/sound_ops.h"
#include "platform/reflect.h"

namespace bw {

class Factory8Manager : public SoundComponent, public GoodsPlacement {
 public:
  BW_CLASS(Factory8Manager, SoundComponent);
  // The goods that have reached their places so far; the drop zones add to it.
  int32_t _CountTotal = 0;
  Ref<SceneObject> _Nextbtn;  // inactive until the scene is complete

  static void bind(Binder<Factory8Manager>& b);

  void start() override;
  // Counts a good its drop zones placed; the twentieth completes the scene with praise.
  void good_placed() override;

  // The scene is complete: shows the next button, opens the market for good, praises.
  void ActiveNext();
  // Goes on to the level selection, where the market button is now open.
  void OnClickNext();
};

}  // namespace bw
