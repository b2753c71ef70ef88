#include "platform/audio.h"

#include <algorithm>
#include <limits>

namespace bw {
void Audio::set_listener_volume(float volume) {
  listener_volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (output_) output_->set_listener_volume(listener_volume_);
}

void Audio::set_output(AudioOutput* output) {
  output_ = output;
  if (output) output->set_listener_volume(listener_volume_);
}

int Audio::count_played(std::string_view object) const {
  return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                        [&](const PlayedSound& p) { return p.object == object; }));
}

void Audio::record(const AudioSource& source, AudioClip clip, bool one_shot) {
  if (recording_)
    played_.push_back(
        {engine_.clock().time(), source.name(), clip.name(), one_shot, listener_volume_});
}

void Audio::component_removed(Component& c) {
  if (output_ && dynamic_cast<AudioSource*>(&c)) output_->stop(c.handle());
}

void AudioSource::bind(Binder<AudioSource>& b) {
  b.field("clip", &AudioSource::clip)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("loop", &AudioSource::loop)
      .field("volume", &AudioSource::volume);
}

void AudioSource::play() {
  if (!active_and_enabled() || !clip) return;
  Audio& audio = engine().service<Audio>();
  double now = engine().clock().time();
  playing_until_ = loop ? std::numeric_limits<double>::infinity() : now + clip.length();
  audio.record(*this, clip, false);
  if (audio.output()) audio.output()->play(handle(), clip, volume, loop);
}

void AudioSource::play_one_shot(AudioClip one, float volume_scale) {
  if (!active_and_enabled() || !one) return;
  Audio& audio = engine().service<Audio>();
  one_shot_until_ = std::max(one_shot_until_, engine().clock().time() + one.length());
  audio.record(*this, one, true);
  if (audio.output()) audio.output()->play({}, one, volume * volume_scale, false);
}

void AudioSource::stop() {
  playing_until_ = -1;
  Audio* audio = engine().find_service<Audio>();
  if (audio && audio->output()) audio->output()->stop(handle());
}

bool AudioSource::is_playing() const {
  double now = engine().clock().time();
  return now < playing_until_ || now < one_shot_until_;
}

void AudioSource::on_enable() {
  if (playOnAwake) play();
}

void AudioSource::on_disable() { stop(); }

void register_audio_classes(Registry& registry) { registry.add<AudioSource>(); }

}  // namespace bw
