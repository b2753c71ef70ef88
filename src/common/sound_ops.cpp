/*
 * Finds scene objects by name and plays or stops what they carry, doing nothing when the object or
 * its component is missing. The random helpers only build a name and pass it on, so a number
 * without a matching object is silent.
 */
#include "common/sound_ops.h"

#include <string>
#include <vector>

#include "common/keys.h"
#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/prefs.h"

namespace bw {

void play_named_sound(Engine& engine, std::string_view name) {
  if (SceneObject* o = engine.find(name))
    if (auto* source = o->get_component<AudioSource>()) source->play();
}

void stop_named_sound(Engine& engine, std::string_view name) {
  if (SceneObject* o = engine.find(name))
    if (auto* source = o->get_component<AudioSource>()) source->stop();
}

void play_named_particles(Engine& engine, std::string_view name) {
  if (SceneObject* o = engine.find(name))
    if (auto* particles = o->get_component<ParticleSystem>()) particles->play();
}

void check_sound(Engine& engine) {
  const bool off = engine.prefs().get(keys::kSoundOff) == 1;
  std::vector<AudioSource*> sources;
  // Acts once on the sources found now, so a source that becomes active later needs another call.
  engine.find_components(sources);
  for (AudioSource* s : sources) s->set_enabled(!off);
}

void play_praise(Engine& engine, int last) {
  // The upper bound is exclusive: `last` 8 gives range(1, 9), so "Sound1" to "Sound8".
  play_named_sound(engine, "Sound" + std::to_string(engine.random().range(1, last + 1)));
  play_named_particles(engine, "LevelComplPart");
}

void play_random_sound(Engine& engine) {
  play_named_sound(engine, "random" + std::to_string(engine.random().range(1, 15)));
}

}  // namespace bw
