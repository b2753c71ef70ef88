/*
 * Counts recorded bursts by object name and runs a burst: play() stamps the clock and records it
 * with the Particles service, and is_playing() is worked out from that stamp, so nothing needs a
 * step per frame.
 */
#include "platform/particles.h"

#include <algorithm>

namespace bw {

int Particles::count_played(std::string_view object) const {
  return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                        [&](const auto& p) { return p.object == object; }));
}

void ParticleSystem::bind(Binder<ParticleSystem>& b) {
  b.field("duration", &ParticleSystem::duration)
      .field("color", &ParticleSystem::color)
      .field("count", &ParticleSystem::count);
}

void ParticleSystem::play() {
  if (!object().active_in_hierarchy()) return;
  started_ = engine().clock().time();
  stopped_ = false;
  engine().service<Particles>().record({started_, name(), transform().position()});
}

void ParticleSystem::stop() { stopped_ = true; }

bool ParticleSystem::is_playing() const {
  // With duration 1, a burst started at time 5 plays until just before 6.
  return !stopped_ && engine().clock().time() < started_ + duration;
}

void register_particle_classes(Registry& registry) { registry.add<ParticleSystem>(); }

}  // namespace bw
