/*
 * Keeps a log of started sounds, reports starts and ends to an optional sink, and passes playback
 * on to an optional output. A source's play or play_one_shot works out in game time when the sound
 * will end, has Audio record it, then hands it to the output. Nothing comes back from the output:
 * is_playing and the sink's end events rest on clip lengths and the clock, so they are the same
 * with no output set.
 */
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
  if (output) {
    // Volume and pause changes made while no output was set reached nobody, so a new one is
    // brought up to date here.
    output->set_listener_volume(listener_volume_);
    output->set_paused(paused_);
  }
}

void Audio::set_paused(bool paused) {
  paused_ = paused;
  if (output_) output_->set_paused(paused);
}

int Audio::count_played(std::string_view object) const {
  return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                        [&](const PlayedSound& p) { return p.object == object; }));
}

void Audio::set_sound_sink(std::function<void(const SoundEvent&)> sink) {
  sink_ = std::move(sink);
  // These were announced to the old sink; the new one must not hear ends without their starts.
  sounding_.clear();
}

void Audio::tell(const Sounding& s, bool start, double time) const {
  sink_({time, start, s.object, s.clip, s.volume});
}

void Audio::pass_time(double now) {
  if (!sink_) return;
  // Ends in the order they came, each at its own time.
  for (;;) {
    // Of equal end times min_element gives the first, so ties are told in the order they started.
    // A loop's end is infinite and is not reached here.
    auto first =
        std::min_element(sounding_.begin(), sounding_.end(),
                         [](const Sounding& a, const Sounding& b) { return a.until < b.until; });
    if (first == sounding_.end() || first->until > now) return;
    tell(*first, false, first->until);
    sounding_.erase(first);
  }
}

void Audio::record(const AudioSource& source, AudioClip clip, bool one_shot, float volume) {
  const double now = engine_.clock().time();
  if (recording_) played_.push_back({now, source.name(), clip.name(), one_shot, listener_volume_});
  if (!sink_) return;
  // Ends that are already due go out before the new start, which keeps the sink's events in time
  // order.
  pass_time(now);
  if (!one_shot) stopped(source);  // a source plays one sound of its own at a time
  const bool loop = !one_shot && source.loop;
  sounding_.push_back({source.handle(), one_shot,
                       loop ? std::numeric_limits<double>::infinity() : now + clip.length(),
                       source.name(), clip.name(), volume * listener_volume_});
  tell(sounding_.back(), true, now);
}

void Audio::stopped(const AudioSource& source) {
  if (!sink_) return;
  const double now = engine_.clock().time();
  // A sound that has run out by now is told at its own end, not as stopped now.
  pass_time(now);
  std::erase_if(sounding_, [&](const Sounding& s) {
    if (s.one_shot || s.source != source.handle()) return false;
    tell(s, false, now);
    return true;
  });
}

void Audio::component_removed(Component& c) {
  // A scene that goes lets its sounds that are not loops play on (AudioSource::on_disable).
  if (output_ && !engine_.unloading_scene() && dynamic_cast<AudioSource*>(&c))
    output_->stop(c.handle());
}

void AudioSource::bind(Binder<AudioSource>& b) {
  b.field("clip", &AudioSource::clip)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("loop", &AudioSource::loop)
      .field("volume", &AudioSource::volume)
      .op("Play", &AudioSource::play)
      .op("Stop", &AudioSource::stop);
}

void AudioSource::play() {
  if (!active_and_enabled() || !clip) return;
  Audio& audio = engine().service<Audio>();
  double now = engine().clock().time();
  playing_until_ = loop ? std::numeric_limits<double>::infinity() : now + clip.length();
  audio.record(*this, clip, false, volume);
  if (audio.output()) audio.output()->play(handle(), clip, volume, loop);
}

void AudioSource::play_one_shot(AudioClip one, float volume_scale) {
  if (!active_and_enabled() || !one) return;
  Audio& audio = engine().service<Audio>();
  // One-shots overlap, so the latest end counts: a 0.2 s clip started during a 1 s one does not
  // shorten it.
  one_shot_until_ = std::max(one_shot_until_, engine().clock().time() + one.length());
  audio.record(*this, one, true, volume * volume_scale);
  // The empty id keeps a one-shot apart from the source's own sound, which stop() addresses by
  // handle.
  if (audio.output()) audio.output()->play({}, one, volume * volume_scale, false);
}

void AudioSource::stop() {
  // Earlier than any game time. one_shot_until_ is left alone, so is_playing stays true while a
  // one-shot runs on.
  playing_until_ = -1;
  Audio* audio = engine().find_service<Audio>();
  if (!audio) return;
  audio->stopped(*this);
  if (audio->output()) audio->output()->stop(handle());
}

bool AudioSource::is_playing() const {
  double now = engine().clock().time();
  return now < playing_until_ || now < one_shot_until_;
}

void AudioSource::on_enable() {
  if (playOnAwake) play();
}

void AudioSource::on_disable() {
  if (!engine().unloading_scene() || playing_loop()) stop();
}

void register_audio_classes(Registry& registry) { registry.add<AudioSource>(); }

}  // namespace bw
