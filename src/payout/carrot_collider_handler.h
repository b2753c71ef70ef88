// The carrot box: counts the carrots dragged into it and closes the pop-up at the asked number.
#pragma once

#include <string_view>

#include "common/sound_ops.h"

namespace bw {

class CarrotColliderHandler : public SoundComponent {
 public:
  // Of the sound operations, binds SoundPlay and ParticlePlay only.
  BW_CLASS(CarrotColliderHandler, Component);
  // Scene data: the carrots shown in the box, in order; copied with the pop-up in play.
  PoolList<Ref<SceneObject>> _Carrot;

  static void bind(Binder<CarrotColliderHandler>& b);
  void on_trigger_enter(Collider& other) override;

  // "CaritDrag" followed by a number from 1 to 7.
  static bool is_carrot_name(std::string_view name);
};

}  // namespace bw
