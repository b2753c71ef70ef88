// Runs the built game binary the way a developer runs it, for tests of the command line.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace bw::test {

struct BinaryRun {
  int code = -1;    // the exit code; -1 when it did not exit normally
  std::string out;  // standard output and standard error together
};

// `bunnyworks ARGS`, after an optional environment prefix ("SDL_AUDIODRIVER=dummy"). Under the
// leak checker, the buffer that SDL's desktop-bus library keeps is not reported.
BinaryRun run_bunnyworks(const std::string& args, const std::string& env = "");

// Plays `scene` from `scenes_dir` headless with an input script given as text, with an empty
// store; also returns the hierarchy that the run dumped at its end.
struct ScriptedRun {
  BinaryRun run;
  std::string scene_dump;
};
ScriptedRun run_scene_script(const std::string& scenes_dir, const std::string& scene,
                             const std::string& script);

// Whether a scripted run went well into `scene`: exit code 0, no error or warning in its log,
// and the hierarchy dumped at its end is that scene's.
::testing::AssertionResult ended_well_in(const ScriptedRun& played, const std::string& scene);

// How often `part` stands in `text`.
int occurrences(const std::string& text, const std::string& part);

}  // namespace bw::test
