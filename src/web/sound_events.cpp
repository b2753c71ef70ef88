/*
 * Gives each manifest sound an id, its index in names_ and files_, and appends play, stop, volume
 * and pause calls as five-float events that stay until clear(). Samples are made only on request,
 * by render().
 */
#include "web/sound_events.h"

#include "frontend/synth.h"
#include "platform/log.h"

namespace bw {

SoundEvents::SoundEvents(const AssetManifest& assets) : assets_(assets) {
  for (const auto& [name, sound] : assets.sounds) {
    // Taken before the push, so the first sound gets id 0 and the id indexes both vectors.
    ids_.emplace(name, static_cast<int>(names_.size()));
    names_.push_back(name);
    files_.push_back(sound.file.empty() ? "" : "assets/sounds/" + sound.file);
  }
}

void SoundEvents::add(Op op, float source, float sound, float volume, float loop) {
  events_.insert(events_.end(), {static_cast<float>(op), source, sound, volume, loop});
}

// A source's slot names it to the page; slot 0 is no source (a one-shot).
void SoundEvents::play(ComponentId source, AudioClip clip, float volume, bool loop) {
  if (!clip) return;
  auto it = ids_.find(clip.name());
  if (it == ids_.end()) {
    if (unknown_.insert(clip.name()).second)
      Log::warning("sound '" + clip.name() + "' is not in sounds.json: it stays silent");
    return;
  }
  add(play_op, static_cast<float>(source.slot), static_cast<float>(it->second), volume,
      loop ? 1 : 0);
}

void SoundEvents::stop(ComponentId source) {
  // The -1 cannot be mistaken for a sound, since ids start at 0.
  if (source.slot != 0) add(stop_op, static_cast<float>(source.slot), -1, 0, 0);
}

void SoundEvents::set_listener_volume(float volume) { add(volume_op, 0, -1, volume, 0); }

void SoundEvents::set_paused(bool paused) { add(pause_op, 0, -1, paused ? 1 : 0, 0); }

// The result refers to samples_, which the next call overwrites, so use or copy it before then.
const std::vector<float>& SoundEvents::render(int id, int sample_rate) {
  samples_.clear();
  if (id < 0 || id >= sound_count()) return samples_;
  if (const SoundDefinition* def = assets_.sound(names_[id]); def && def->file.empty())
    samples_ = synthesise(*def, sample_rate);
  return samples_;
}

}  // namespace bw
