// Names the input under test while it runs, so that a crash, a sanitizer report, an uncaught
// exception or a hang prints which input it was and saves it to a file for replaying.
#pragma once

#include <string>
#include <string_view>

namespace bw::robust {

class InputGuard {
 public:
  // `target` is the replay name of the reader (scene, script, ads, manifest, store); `label` says
  // where the input came from (seed file, mutation number and kind).
  InputGuard(std::string_view target, std::string label, std::string_view text);
  ~InputGuard();
  InputGuard(const InputGuard&) = delete;
  InputGuard& operator=(const InputGuard&) = delete;

  // Undefined-behaviour reports since this guard began (they do not stop the process).
  int sanitizer_reports() const;
  // Saves the input and returns a line that says how to replay it.
  std::string save() const;

 private:
  int reports_at_start_;
};

// Seconds one input may run before it counts as a hang.
inline constexpr double kHangSeconds = 20;

}  // namespace bw::robust
