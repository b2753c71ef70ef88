// Particle effects: played by name from the game; drawn by the window, recorded headless.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/reflect.h"

namespace bw {

struct PlayedParticles {
  double time;
  std::string object;
  Vec3 position;
};

class Particles : public Service {
 public:
  explicit Particles(Engine&) {}
  const std::vector<PlayedParticles>& played() const { return played_; }
  void clear_played() { played_.clear(); }
  int count_played(std::string_view object) const;
  void record(PlayedParticles p) { played_.push_back(std::move(p)); }

 private:
  std::vector<PlayedParticles> played_;
};

class ParticleSystem : public Component {
 public:
  BW_CLASS(ParticleSystem, Component);
  float duration = 1;  // seconds a burst lasts
  Color color{1, 0.9f, 0.3f, 1};
  int count = 24;  // particles in a burst

  static void bind(Binder<ParticleSystem>& b);

  void play();
  void stop();
  bool is_playing() const;
  double started_at() const { return started_; }

 private:
  double started_ = -1e9;
  bool stopped_ = true;
};

void register_particle_classes(Registry& registry);

}  // namespace bw
