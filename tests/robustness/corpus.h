// The inputs the robustness tests start from: the game's and the fixtures' scene files, the
// asset manifests, and the saved inputs of tests/robustness/corpus (earlier failures and
// hand-written samples).
#pragma once

#include <string>
#include <vector>

namespace bw::robust {

struct SeedInput {
  std::string name;  // the file, relative to the source tree
  std::string text;
};

// Every file of `dir` (under the source tree) whose name ends in `extension`, by name.
std::vector<SeedInput> seed_files(const std::string& dir, const std::string& extension);
// The same from several folders, in order.
std::vector<SeedInput> seed_files(const std::vector<std::string>& dirs,
                                  const std::string& extension);

// The folders of the game's own scene files and of the test fixtures' scene files.
std::vector<std::string> scene_dirs();
// A path under the source tree.
std::string source_path(const std::string& relative);

}  // namespace bw::robust
