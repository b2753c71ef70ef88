// The by-name sound and particle operations and the sound switch that every scene manager
// carries, written once. A manager derives from `SoundComponent`, which binds them.
#pragma once

#include <string_view>

#include "platform/engine.h"
#include "platform/reflect.h"

namespace bw {

// Plays the audio source of the active object of that name; nothing when either is missing.
void play_named_sound(Engine& engine, std::string_view name);
// Stops it likewise.
void stop_named_sound(Engine& engine, std::string_view name);
// Plays the particle effect of the active object of that name; nothing when missing.
void play_named_particles(Engine& engine, std::string_view name);
// "SoundOff" 1 disables every audio source of every active object; anything else enables them.
void check_sound(Engine& engine);
// Praise: "Sound" + a random integer from 1 to `last` and the particles "LevelComplPart".
void play_praise(Engine& engine, int last = 8);
// "random" + a random integer from 1 to 14.
void play_random_sound(Engine& engine);

// The three operations as members, for components that carry them.
class SoundOps {
 public:
  virtual ~SoundOps() = default;
  void CheckSound() { check_sound(ops_engine()); }
  void SoundPlay(std::string_view name) { play_named_sound(ops_engine(), name); }
  void ParticlePlay(std::string_view name) { play_named_particles(ops_engine(), name); }

 protected:
  virtual Engine& ops_engine() = 0;
};

// A component that carries the sound operations and, as its bound base, binds all three; a
// class that offers only some of them by name binds those itself and names Component instead.
class SoundComponent : public Component, public SoundOps {
 public:
  BW_CLASS(SoundComponent, Component);
  static void bind(Binder<SoundComponent>& b) {
    b.op("CheckSound", &SoundComponent::CheckSound)
        .op("SoundPlay", &SoundComponent::SoundPlay)
        .op("ParticlePlay", &SoundComponent::ParticlePlay);
  }

 protected:
  Engine& ops_engine() override { return engine(); }
};

}  // namespace bw
