#include "frontend/clip_synthesiser.h"

#include <algorithm>
#include <cmath>

#include "frontend/synth.h"

namespace bw {

std::vector<int16_t> synthesised_samples(const SoundDefinition& sound, int rate, int channels) {
  const std::vector<float> mono = synthesise(sound, rate);
  std::vector<int16_t> samples(mono.size() * static_cast<size_t>(channels));
  // With two channels, mono sample 3 fills slots 6 and 7. Samples must stay within -1 to 1 to fit
  // 16 bits.
  for (size_t i = 0; i < mono.size(); ++i)
    std::fill_n(samples.begin() + static_cast<long>(i) * channels, channels,
                static_cast<int16_t>(std::lround(mono[i] * 32767)));
  return samples;
}

ClipSynthesiser::~ClipSynthesiser() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so the worker cannot miss it between its test and its sleep. Sounds still
    // waiting are dropped; one under way is finished before join returns.
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void ClipSynthesiser::add(const std::string& name, const SoundDefinition& sound, bool soon) {
  {
    std::lock_guard lock(mutex_);
    if (making_ == name || done_.count(name)) return;
    auto queued =
        std::find_if(todo_.begin(), todo_.end(), [&](const auto& t) { return t.first == name; });
    if (queued != todo_.end()) {
      // Moves the one entry to the front and keeps the rest in order: A, B, C with C wanted
      // becomes C, A, B.
      if (soon) std::rotate(todo_.begin(), queued, queued + 1);
      return;
    }
    if (soon)
      todo_.emplace_front(name, sound);
    else
      todo_.emplace_back(name, sound);
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  wake_.notify_one();
}

bool ClipSynthesiser::take(const std::string& name, std::vector<int16_t>& samples) {
  std::unique_lock lock(mutex_);
  // Not begun: the caller makes it at once rather than wait behind the others.
  auto queued =
      std::find_if(todo_.begin(), todo_.end(), [&](const auto& t) { return t.first == name; });
  if (queued != todo_.end()) {
    todo_.erase(queued);
    made_.notify_all();  // wait_all may be waiting for an empty list
    return false;
  }
  if (making_ != name && !done_.count(name)) return false;
  // The worker fills done_ before it clears making_, within one lock, so a sound under way is sure
  // to turn up here.
  made_.wait(lock, [&] { return done_.count(name) != 0; });
  auto it = done_.find(name);
  samples = std::move(it->second);
  done_.erase(it);
  return true;
}

void ClipSynthesiser::wait_all() {
  std::unique_lock lock(mutex_);
  made_.wait(lock, [&] { return todo_.empty() && making_.empty(); });
}

void ClipSynthesiser::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
    if (stopping_) return;
    auto [name, sound] = std::move(todo_.front());
    todo_.pop_front();
    making_ = name;
    lock.unlock();
    std::vector<int16_t> samples = synthesised_samples(sound, rate_, channels_);
    lock.lock();
    done_[name] = std::move(samples);
    making_.clear();
    made_.notify_all();
  }
}

}  // namespace bw
