/*
 * Pops a halo up behind the level button named in the session, then shrinks it away. start takes
 * the name and empties it at once, even when no such button is found; Pop then runs for about 2.2
 * s (0.3 + 1.6 + 0.3).
 */
#include "shell/level_pop_in.h"

#include "common/sound_ops.h"
#include "platform/engine.h"
#include "platform/tween.h"

namespace bw {

namespace {

constexpr float kPopSeconds = 0.6f;
// Counted from the start of the pop, so the halo stands at full size for 1.6 - 0.6 = 1 s.
constexpr double kShownSeconds = 1.6;

}  // namespace

void LevelPopIn::start() {
  std::string& opened = session(engine()).opened_level;
  if (opened.empty()) return;
  SceneObject* button = engine().find(opened);
  opened.clear();
  if (button && _Halo) start_sequence(Pop(button->ref()));
}

Sequence LevelPopIn::Pop(Ref<SceneObject> button) {
  co_await wait(0.3);
  if (!button || !_Halo) co_return;
  const Vec3 at = button->transform().position();
  const Vec3 size = _Halo->transform().local_scale();
  _Halo->transform().set_position({at.x, at.y, at.z + 0.5f});  // behind the button
  _Halo->transform().set_local_scale({0, 0, size.z});
  _Halo->set_active(true);
  scale_to(*_Halo, size, kPopSeconds, EaseType::easeOutBack);
  if (SceneObject* burst = engine().find(_Particle)) burst->transform().set_position(at);
  play_named_particles(engine(), _Particle);
  play_named_sound(engine(), _Sound);
  co_await wait(kShownSeconds);
  scale_to(*_Halo, {0, 0, size.z}, 0.3f, EaseType::easeInBack);
  co_await wait(0.3);
  _Halo->set_active(false);
  _Halo->transform().set_local_scale(size);
}

}  // namespace bw
