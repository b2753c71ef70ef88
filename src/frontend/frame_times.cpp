/*
 * Keeps one timing per drawn round in memory and writes them all in the destructor, so the file
 * work stays out of the measured rounds.
 */
#include "frontend/frame_times.h"

#include <cstdio>
#include <cstdlib>

#include "platform/log.h"

namespace bw {

FrameTimes::FrameTimes() {
  const char* path = std::getenv("BW_FRAME_TIMES");
  if (!path || !*path) return;
  path_ = path;
  rounds_.reserve(1 << 16);  // about 18 minutes at 60 pictures a second without growing
}

void FrameTimes::picture_drawn(std::string_view scene) {
  if (!on()) return;
  const float ms = std::chrono::duration<float, std::milli>(Clock::now() - start_).count();
  // A name is added only when the scene changes, so returning to a scene adds it again: A, B, A
  // gives indices 0, 1, 2.
  if (scenes_.empty() || scenes_.back() != scene) scenes_.emplace_back(scene);
  rounds_.push_back({ms, static_cast<uint32_t>(scenes_.size() - 1)});
}

FrameTimes::~FrameTimes() {
  if (!on()) return;
  std::FILE* f = std::fopen(path_.c_str(), "w");
  if (!f) {
    Log::warning("BW_FRAME_TIMES: cannot write " + path_);
    return;
  }
  for (const Round& r : rounds_) std::fprintf(f, "%.3f %s\n", r.ms, scenes_[r.scene].c_str());
  std::fclose(f);
}

}  // namespace bw
