/*
 * Plays the shared flourish and binds its callers' operations by name. The tween put on "next"
 * names "nexteffect" as its completion call, aimed at the caller's object, so the bound name must
 * match that string.
 */
#include "effects/end_scene.h"

#include "common/sound_ops.h"

namespace bw {

void end_scene_flourish(Component& self, bool sparks) {
  Engine& engine = self.engine();
  // Without the button there is no tween and so no completion call, but the particles and sounds
  // still play.
  if (SceneObject* next = engine.find("next")) {
    add_tween(*next, {.kind = TweenKind::MoveTo,
                      .x = 8.91f,
                      .y = -1.14f,
                      .time = 1,
                      .ease = EaseType::easeOutBounce,
                      .on_complete = "nexteffect",
                      .on_complete_target = self.object().ref()});
  }
  if (sparks) {
    play_named_particles(engine, "subpar1");
    play_named_particles(engine, "subpar2");
  }
  play_named_sound(engine, "task5");
  play_named_sound(engine, "task4");
}

void Indi1::bind(Binder<Indi1>& b) {
  b.op("endscene", &Indi1::endscene).op("nexteffect", &Indi1::nexteffect).op("next", &Indi1::next);
}

void Indi1::nexteffect() {
  // Looked up afresh, since a second of bouncing has passed since the flourish found it.
  if (SceneObject* next = engine().find("next")) next->add_component<LeftArrowEffect>();
}

void scenefinish::bind(Binder<scenefinish>& b) {
  b.op("endscene", &scenefinish::endscene)
      .op("nexteffect", &scenefinish::nexteffect)
      .op("next", &scenefinish::next);
}

}  // namespace bw
