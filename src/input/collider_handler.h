// ColliderHandler: the drop zone. In the market it sits on each good of the table and hands the
// good to the customer it is dragged onto; elsewhere (factory scene 8) it sits on a place holder
// and pulls the matching good onto it, counting the placement.
#pragma once

#include <cstdint>

#include "common/sound_ops.h"
#include "platform/physics.h"
#include "platform/reflect.h"

namespace bw {

class ColliderHandler : public SoundComponent {
 public:
  // Of the sound operations, binds SoundPlay and ParticlePlay only.
  BW_CLASS(ColliderHandler, Component);
  int32_t ItemId = 0;  // in the market: the good's number, as in its name "it-N"
  Vec3 _oldPos;        // world position at start; the market good comes back here

  static void bind(Binder<ColliderHandler>& b);

  void start() override;
  void on_trigger_enter(Collider& other) override;

  // Back on the table at _oldPos with a fresh Drag and a trigger box collider.
  void ResetDragObject(Ref<SceneObject> _Obj);

 private:
  Sequence MarketTrigger(Ref<SceneObject> other);
  void PlaceGood(SceneObject& good);

  // The handed-over good's collider, so that the one put back covers the same area.
  Vec3 collider_size_{1, 1, 1};
  Vec3 collider_center_;
};

}  // namespace bw
