// Audio sources, the global listener volume, and the output backend they play through.
#pragma once

#include <vector>

#include "platform/asset.h"
#include "platform/engine.h"
#include "platform/reflect.h"

namespace bw {

class AudioSource;

// Where sounds go: the SDL mixer in a window; nowhere when headless.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void play(ComponentId source, AudioClip clip, float volume, bool loop) = 0;
  virtual void stop(ComponentId source) = 0;
  virtual void set_listener_volume(float volume) = 0;
};

// A sound that was started, kept for tests and the headless runner.
struct PlayedSound {
  double time;
  std::string object;  // the source's object
  std::string clip;
  bool one_shot;
  float listener_volume;  // 0 means it was started but not heard
};

class Audio : public Service {
 public:
  explicit Audio(Engine& engine) : engine_(engine) {}
  void set_output(AudioOutput* output);
  AudioOutput* output() const { return output_; }
  // The global listener volume (0 to 1): the engine's, it outlives scenes.
  float listener_volume() const { return listener_volume_; }
  void set_listener_volume(float volume);
  const std::vector<PlayedSound>& played() const { return played_; }
  void clear_played() { played_.clear(); }
  int count_played(std::string_view object) const;
  void set_recording(bool on) { recording_ = on; }

  void record(const AudioSource& source, AudioClip clip, bool one_shot);
  void component_removed(Component& c) override;

 private:
  Engine& engine_;
  AudioOutput* output_ = nullptr;
  float listener_volume_ = 1;
  std::vector<PlayedSound> played_;
  bool recording_ = true;
};

class AudioSource : public Component {
 public:
  BW_CLASS(AudioSource, Component);
  AudioClip clip;
  bool playOnAwake = false;
  bool loop = false;
  float volume = 1;

  static void bind(Binder<AudioSource>& b);

  // Plays `clip` from its start. A disabled source (or one on an inactive object) stays silent.
  void play();
  // Plays a clip once on top of what the source plays.
  void play_one_shot(AudioClip clip, float volume_scale = 1);
  void stop();
  bool is_playing() const;

  void on_enable() override;
  void on_disable() override;

 private:
  double playing_until_ = -1;  // game time; infinite while looping
  double one_shot_until_ = -1;
};

void register_audio_classes(Registry& registry);

}  // namespace bw
