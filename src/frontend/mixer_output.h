// Sound through the SDL mixer: clips from sound files or synthesised from their definition,
// one channel per sound, mixed with headroom and limited (frontend/limiter.h), the listener
// volume as the master volume.
#pragma once

#include <memory>
#include <string>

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

  // Synthesises the clip in the background before the others waiting (sound files are left),
  // for a scene that may start it soon; playing it then takes the samples, waiting if they are
  // still being made.
  void prepare(const std::string& clip);
  // Waits until every clip asked for is made.
  void wait_prepared();
  // Synthesises every other clip in the background, after those asked for: a sound that a
  // scene's first frame does not start (music a menu's object switches to later) is ready too.
  void prepare_all();

  // Whether a sound that `source` started still sounds.
  bool playing(ComponentId source) const;
  float listener_volume() const;  // as the mixer has it, 0 to 1

 private:
  struct Impl;
  explicit MixerOutput(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace bw
