// Sound through the SDL mixer: clips from sound files or synthesised from their definition,
// one channel per sound, mixed with headroom and limited (frontend/limiter.h), the listener
// volume as the master volume.
#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/detail/asset_manifest.h"

namespace bw {

class MixerOutput final : public AudioOutput {
 public:
  // Opens the audio device. Without one, writes one warning line and returns null: the game
  // then runs silent.
  static std::unique_ptr<MixerOutput> open(const AssetManifest& assets);
  ~MixerOutput() override;
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  void play(ComponentId source, AudioClip clip, float volume, bool loop) override;
  void stop(ComponentId source) override;
  void set_listener_volume(float volume) override;
  void set_paused(bool paused) override;

  // Whether a sound that `source` started still sounds.
  bool playing(ComponentId source) const;
  float listener_volume() const;  // as the mixer has it, 0 to 1

 private:
  struct Impl;
  explicit MixerOutput(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace bw
