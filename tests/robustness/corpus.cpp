/*
 * Finds seed inputs under the source tree and loads them into memory as name and text pairs. Paths
 * are resolved against the parent of the assets folder, and names stay relative to the tree, so
 * they are the same on every machine.
 */
#include "robustness/corpus.h"

#include <algorithm>
#include <filesystem>

#include "platform/detail/text_file.h"

namespace bw::robust {

namespace fs = std::filesystem;

std::string source_path(const std::string& relative) {
  // The macro must not end in a slash: "/src/assets" gives "/src", but "/src/assets/" would give
  // "/src/assets".
  return (fs::path(BW_ASSETS_DIR).parent_path() / relative).string();
}

std::vector<std::string> scene_dirs() { return {"assets/scenes", "tests/fixtures/scenes"}; }

std::vector<SeedInput> seed_files(const std::string& dir, const std::string& extension) {
  std::vector<SeedInput> out;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(source_path(dir), ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
    if (auto text = read_text_file(entry.path().string()))
      out.push_back({dir + "/" + entry.path().filename().string(), std::move(*text)});
  }
  // Directory order is unspecified; sorting keeps the order of runs repeatable.
  std::sort(out.begin(), out.end(),
            [](const SeedInput& a, const SeedInput& b) { return a.name < b.name; });
  return out;
}

std::vector<SeedInput> seed_files(const std::vector<std::string>& dirs,
                                  const std::string& extension) {
  std::vector<SeedInput> out;
  for (const std::string& dir : dirs) {
    std::vector<SeedInput> more = seed_files(dir, extension);
    out.insert(out.end(), std::make_move_iterator(more.begin()),
               std::make_move_iterator(more.end()));
  }
  return out;
}

}  // namespace bw::robust
