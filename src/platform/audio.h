// Audio sources, the global listener volume, and the output backend they play through.
#pragma once

#include <functional>
#include <limits>
#include <string_view>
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
  // Every sound holds where it is, and goes on from there when unpaused.
  virtual void set_paused(bool paused) = 0;
};

// A sound that was started, kept for tests and the headless runner.
struct PlayedSound {
  double time;
  std::string object;  // the source's object
  std::string clip;
  bool one_shot;
  float listener_volume;  // 0 means it was started but not heard
};

// A sound starting or stopping (at its end, by stop(), or when its source is disabled or gone).
struct SoundEvent {
  double time;
  bool start;
  std::string_view object;  // the source's object
  std::string_view clip;
  float volume;  // the source's volume times the listener volume, when it started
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
  // Told of each sound as it starts and stops (the runner's --sound-log). Ends are noticed when
  // `pass_time` reaches them.
  void set_sound_sink(std::function<void(const SoundEvent&)> sink);
  void pass_time(double now);
  // The engine pauses the output while it holds the game (a full-screen ad on screen); the
  // listener volume and the sources' enabled flags are left as they are.
  void set_paused(bool paused);
  bool paused() const { return paused_; }

  void record(const AudioSource& source, AudioClip clip, bool one_shot, float volume);
  // The source's own sound (not its one-shots) was stopped.
  void stopped(const AudioSource& source);
  void component_removed(Component& c) override;

 private:
  struct Sounding {
    ComponentId source;
    bool one_shot;
    double until;
    std::string object, clip;
    float volume;
  };
  void tell(const Sounding& s, bool start, double time) const;
  Engine& engine_;
  AudioOutput* output_ = nullptr;
  float listener_volume_ = 1;
  std::vector<PlayedSound> played_;
  bool recording_ = true;
  std::function<void(const SoundEvent&)> sink_;
  std::vector<Sounding> sounding_;  // only while a sink listens
  bool paused_ = false;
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
  // Stops the source's sound; when its scene is going, a sound that is not a loop plays on to
  // its end (a button's click that loads the next scene is heard in full).
  void on_disable() override;
  bool playing_loop() const { return playing_until_ == std::numeric_limits<double>::infinity(); }

 private:
  double playing_until_ = -1;  // game time; infinite while looping
  double one_shot_until_ = -1;
};

void register_audio_classes(Registry& registry);

}  // namespace bw
