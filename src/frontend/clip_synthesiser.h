// Synthesised sounds made ahead on a thread of their own: the sounds a scene that may come next
// plays as it starts are asked for while the current one plays, so that starting them takes
// the ready samples instead of synthesising seconds of music in one frame.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/detail/asset_manifest.h"

namespace bw {

// The interleaved 16-bit samples of a synthesised sound, `channels` copies of each. Either
// thread.
std::vector<int16_t> synthesised_samples(const SoundDefinition& sound, int rate, int channels);

class ClipSynthesiser {
 public:
  ClipSynthesiser(int rate, int channels) : rate_(rate), channels_(channels) {}
  ~ClipSynthesiser();
  ClipSynthesiser(const ClipSynthesiser&) = delete;
  ClipSynthesiser& operator=(const ClipSynthesiser&) = delete;

  // Synthesises `sound` in the background under `name`, once: `soon`, before the sounds
  // waiting (one asked for before is moved up), else after them.
  void add(const std::string& name, const SoundDefinition& sound, bool soon);
  // The samples made for `name`, waiting for them while they are being made; false (and the
  // sound no longer made here) when it was not begun, never added or taken before.
  bool take(const std::string& name, std::vector<int16_t>& samples);
  // Waits until every sound added has been made.
  void wait_all();

 private:
  void run();

  const int rate_;
  const int channels_;
  std::mutex mutex_;
  std::condition_variable wake_, made_;
  std::deque<std::pair<std::string, SoundDefinition>> todo_;
  std::string making_;  // the sound under way, or empty
  std::map<std::string, std::vector<int16_t>, std::less<>> done_;
  bool stopping_ = false;
  std::thread thread_;  // started by the first sound
};

}  // namespace bw
