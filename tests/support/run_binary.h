// Runs the built game binary the way a developer runs it, for tests of the command line.
#pragma once

#include <string>

namespace bw::test {

struct BinaryRun {
  int code = -1;    // the exit code; -1 when it did not exit normally
  std::string out;  // standard output and standard error together
};

// `bunnyworks ARGS`, after an optional environment prefix ("SDL_AUDIODRIVER=dummy").
BinaryRun run_bunnyworks(const std::string& args, const std::string& env = "");

// How often `part` stands in `text`.
int occurrences(const std::string& text, const std::string& part);

}  // namespace bw::test
