// `bunnyworks play`: options, and the headless run of a scene with scripted input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bw {

struct PlayOptions {
  bool headless = false;
  std::vector<std::string> scene_dirs;
  std::string scene = "MainMenu";
  uint64_t seed = 0;
  std::string prefs;  // empty: the user's store; ":memory:" for none
  std::string script;
  std::optional<double> seconds;
  double step = 1.0 / 60.0;
  bool dump_prefs = false;
  std::string dump_scene;
  bool quiet_per_frame = false;
  std::string ads;         // local ads service settings
  std::string screenshot;  // window: render to this PNG after `seconds`
};

// Runs headless; prints the log to stdout. Returns the process exit code.
int run_headless(const PlayOptions& options);

// The default scene folder: assets/scenes of the source tree or beside the executable.
std::string default_scene_dir();

}  // namespace bw
