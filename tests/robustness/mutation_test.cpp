// Every reader of outside data over its seed inputs and a bounded number of deterministic
// mutations of each: none may crash, hang, trip a sanitizer or break its own promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/detail/text_file.h"
#include "platform/log.h"
#include "robustness/corpus.h"
#include "robustness/input_guard.h"
#include "robustness/mutator.h"
#include "robustness/robust_targets.h"

namespace bw::robust {
namespace {

using Target = std::string (*)(std::string_view);

struct NamedTarget {
  std::string_view name;
  Target run;
};

constexpr NamedTarget kTargets[] = {{"scene", scene_text},
                                    {"script", input_script},
                                    {"ads", ads_settings},
                                    {"manifest", asset_manifest},
                                    {"store", store_file}};

// FNV-1a: each seed file's mutations depend on its name only, not on the other files.
uint64_t name_seed(std::string_view name) {
  uint64_t h = 14695981039346656037ULL;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return h;
}

// Runs each seed as it is and `per_seed` mutations of it; stops after a few failures.
// BW_ROBUST_MUTATIONS=N asks for N per seed instead, for a longer search by hand.
void run_mutations(const NamedTarget& target, const std::vector<SeedInput>& seeds, int per_seed) {
  ASSERT_FALSE(seeds.empty()) << "no seed inputs for " << target.name;
  if (const char* count = std::getenv("BW_ROBUST_MUTATIONS")) per_seed = std::atoi(count);
  int failures = 0;
  for (const SeedInput& seed : seeds) {
    Mutator mutator(name_seed(seed.name));
    for (int i = -1; i < per_seed && failures < 5; ++i) {
      std::string what = "as it is";
      const std::string text = i < 0 ? seed.text : mutator.mutate(seed.text, what);
      const std::string label = seed.name + " #" + std::to_string(i + 1) + " (" + what + ")";
      InputGuard guard(target.name, label, text);
      std::string problem;
      try {
        problem = target.run(text);
      } catch (const std::exception& e) {
        problem = std::string("an exception escaped: ") + e.what();
      }
      Log::clear_captured();  // the log of thousands of runs is not needed
      if (problem.empty() && guard.sanitizer_reports() == 0) continue;
      ++failures;
      ADD_FAILURE() << target.name << ": "
                    << (problem.empty() ? "undefined behaviour reported" : problem) << "\n"
                    << guard.save();
    }
  }
}

TEST(RobustMutations, SceneFiles) {
  std::vector<std::string> dirs = scene_dirs();
  dirs.push_back("tests/robustness/corpus/scenes");
  // About 1800 in all, however many scene files there are, so the suite stays quick.
  const std::vector<SeedInput> seeds = seed_files(dirs, ".json");
  run_mutations(kTargets[0], seeds, std::max<int>(10, 1800 / std::max<size_t>(1, seeds.size())));
}

TEST(RobustMutations, InputScripts) {
  run_mutations(kTargets[1], seed_files("tests/robustness/corpus/scripts", ".txt"), 1000);
}

TEST(RobustMutations, AdsSettings) {
  run_mutations(kTargets[2], seed_files("tests/robustness/corpus/ads", ".txt"), 1000);
}

TEST(RobustMutations, AssetManifests) {
  run_mutations(
      kTargets[3],
      seed_files({"assets/sprites", "assets/sounds", "tests/robustness/corpus/manifests"}, ".json"),
      100);
}

TEST(RobustMutations, StoreFiles) {
  run_mutations(kTargets[4], seed_files("tests/robustness/corpus/store", ".sqlite"), 150);
}

// BW_ROBUST_REPLAY=TARGET:FILE runs one saved input (the failure messages print the line).
TEST(RobustReplay, SavedInput) {
  const char* replay = std::getenv("BW_ROBUST_REPLAY");
  if (!replay) GTEST_SKIP() << "set BW_ROBUST_REPLAY=TARGET:FILE to replay a saved input";
  const std::string_view spec(replay);
  const size_t colon = spec.find(':');
  ASSERT_NE(colon, std::string_view::npos) << "write TARGET:FILE";
  const std::string_view name = spec.substr(0, colon);
  const std::optional<std::string> text = read_text_file(std::string(spec.substr(colon + 1)));
  ASSERT_TRUE(text) << "cannot read " << spec.substr(colon + 1);
  for (const NamedTarget& target : kTargets) {
    if (target.name != name) continue;
    InputGuard guard(target.name, std::string(spec), *text);
    EXPECT_EQ(target.run(*text), "");
    EXPECT_EQ(guard.sanitizer_reports(), 0);
    return;
  }
  FAIL() << "unknown target '" << name << "' (scene, script, ads, manifest or store)";
}

}  // namespace
}  // namespace bw::robust
