/*
 * Gathers the register functions of the component modules behind one call, all filling the same
 * registry; a module that is not called here adds no classes through it.
 */
#include "platform/builtin_classes.h"

#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/sprite_collection.h"

namespace bw {

void register_builtin_classes(Registry& registry) {
  register_render_classes(registry);
  register_audio_classes(registry);
  register_particle_classes(registry);
  register_animator_classes(registry);
  register_physics_classes(registry);
  register_sprite_collection_classes(registry);
}

}  // namespace bw
