// The game's sounds as events for the page's Web Audio: which sound a source started or stopped,
// and the listener's volume, gathered over a call of the page and cleared by it. Synthesised
// sounds are rendered here by the desktop's own synthesiser, so the page plays the same samples.
// Each event is kEventFloats floats: op (1 play, 2 stop, 3 listener volume, 4 pause), source (its
// slot; 0 for a one-shot, which belongs to none), sound id, volume (for a pause: 1 held, 0 going
// on), loop. A play on a source first stops what that source plays; one made while held starts
// held.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/detail/asset_manifest.h"

namespace bw {

class SoundEvents final : public AudioOutput {
 public:
  static constexpr int kEventFloats = 5;
  enum Op { play_op = 1, stop_op = 2, volume_op = 3, pause_op = 4 };

  explicit SoundEvents(const AssetManifest& assets);

  void play(ComponentId source, AudioClip clip, float volume, bool loop) override;
  void stop(ComponentId source) override;
  void set_listener_volume(float volume) override;
  void set_paused(bool paused) override;

  const float* events() const { return events_.data(); }
  int count() const { return static_cast<int>(events_.size() / kEventFloats); }
  void clear() { events_.clear(); }

  int sound_count() const { return static_cast<int>(names_.size()); }
  const std::string& sound_name(int id) const { return names_.at(id); }
  // The sound's file in the site; "" for a synthesised sound.
  const std::string& sound_file(int id) const { return files_.at(id); }
  // Mono samples of a synthesised sound at `sample_rate`; empty for a file or a bad id.
  const std::vector<float>& render(int id, int sample_rate);

 private:
  void add(Op op, float source, float sound, float volume, float loop);

  const AssetManifest& assets_;
  std::vector<std::string> names_, files_;
  std::map<std::string, int, std::less<>> ids_;
  std::set<std::string, std::less<>> unknown_;  // warned about once each
  std::vector<float> events_;
  std::vector<float> samples_;
};

}  // namespace bw
