#include "effects/looping_tween.h"

namespace bw {

void play_looping_tween(SceneObject& object, const LoopingTweenSpec& spec) {
  Transform& t = object.transform();
  // A turn about the object's own z axis: z is the innermost of its angles.
  if (spec.turn_z != 0) {
    Vec3 e = t.local_euler_angles();
    t.set_local_euler_angles({e.x, e.y, e.z + spec.turn_z});
  }
  TweenRequest r{.kind = spec.kind,
                 .x = spec.x,
                 .y = spec.y,
                 .z = spec.z,
                 .time = spec.time,
                 .speed = spec.speed,
                 .ease = spec.ease,
                 .loop = spec.loop};
  if (spec.from_start) {
    Vec3 p = t.position();
    r.x = p.x + spec.x.value_or(0);
    r.y = p.y + spec.y.value_or(0);
  }
  if (spec.on_complete) r.on_complete = spec.on_complete;
  add_tween(object, r);
}

}  // namespace bw
