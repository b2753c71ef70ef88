// Every real scene file (the game's and the fixtures', except those made to fail) loads and
// runs a few seconds without an error line; and again with a store whose values are damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/keys.h"
#include "platform/log.h"
#include "robustness/corpus.h"
#include "robustness/input_guard.h"
#include "support/test_world.h"

namespace bw::robust {
namespace {

namespace fs = std::filesystem;

constexpr double kRunSeconds = 4;

struct SceneFile {
  std::string dir;  // relative to the source tree
  std::string name;
};

void PrintTo(const SceneFile& scene, std::ostream* out) { *out << scene.dir << "/" << scene.name; }

// Fixtures that log one error on purpose (a test of theirs checks it), with its start. Any
// other error line still fails.
const std::vector<std::pair<std::string, std::string>> kMeantErrors = {
    {"EffectsScrolling", "Tweens: request on 'bad' refused"}};

bool meant(const SceneFile& scene, const std::string& error) {
  for (const auto& [name, start] : kMeantErrors)
    if (scene.dir == "tests/fixtures/scenes" && scene.name == name && error.starts_with(start))
      return true;
  return false;
}

// Fixtures whose name says so are made to fail and stay out.
bool meant_to_fail(const std::string& name) {
  return name.find("Broken") != std::string::npos || name.find("Bad") != std::string::npos;
}

std::vector<SceneFile> real_scenes() {
  std::vector<SceneFile> out;
  for (const std::string& dir : scene_dirs())
    for (const SeedInput& file : seed_files(dir, ".json")) {
      std::string name = fs::path(file.name).stem().string();
      if (!meant_to_fail(name)) out.push_back({dir, std::move(name)});
    }
  return out;
}

// The scene's own folder first, then the usual ones, so scenes it moves on to are found.
EngineConfig config_for(const SceneFile& scene) {
  EngineConfig config = test::TestWorld::default_config();
  config.scene_dirs.insert(config.scene_dirs.begin(), source_path(scene.dir));
  return config;
}

std::vector<std::string> error_lines(const SceneFile& scene) {
  std::vector<std::string> out;
  for (const LogEntry& e : Log::captured())
    if (e.level == LogLevel::error && !meant(scene, e.text)) out.push_back(e.text);
  return out;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "\n  " + l;
  return out;
}

// Every key the game might read in this scene: the fixed ones, the ones named after its
// objects (customers, level and reward buttons), the level buttons and customer counts.
std::vector<std::string> keys_for(test::TestWorld& world) {
  std::vector<std::string> keys = {std::string(keys::kSoundOff), std::string(keys::kSounds),
                                   std::string(keys::kUnlockMarket),
                                   std::string(keys::kSceneCounter), std::string(keys::kCustomer)};
  std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
    keys.push_back(keys::own(o.name()).str());
    keys.push_back(keys::item1(o.name()).str());
    keys.push_back(keys::item2(o.name()).str());
    for (SceneObject* child : o.children()) visit(*child);
  };
  for (SceneObject* root : world.engine().roots()) visit(*root);
  for (int i = 0; i <= 24; ++i) {
    keys.push_back(keys::level_button(i).str());
    keys.push_back(keys::customer_item_count(i).str());
    for (int j = 0; j < 4; ++j) keys.push_back(keys::customer_item_index(i, j).str());
  }
  for (const auto& [key, value] : world.prefs().all()) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

class RealScenes : public testing::TestWithParam<SceneFile> {};

TEST_P(RealScenes, RunsWithoutAnErrorLine) {
  const SceneFile& scene = GetParam();
  test::TestWorld world(config_for(scene));
  world.load(scene.name);
  world.seconds(kRunSeconds);
  const std::vector<std::string> errors = error_lines(scene);
  EXPECT_TRUE(errors.empty()) << scene.dir << "/" << scene.name
                              << ".json logged:" << joined(errors);
}

// Stored values no run of the game writes: each reader must cope, at most with a message.
TEST_P(RealScenes, RunsWithADamagedStore) {
  const SceneFile& scene = GetParam();
  std::vector<std::string> keys;
  {
    test::TestWorld world(config_for(scene));
    world.load(scene.name);
    world.seconds(1);
    keys = keys_for(world);
  }
  for (int32_t value : {-1, 7, INT32_MIN, INT32_MAX}) {
    test::TestWorld world(config_for(scene));
    for (const std::string& key : keys) world.prefs().set(key, value);
    InputGuard guard("store", scene.name + " with every key at " + std::to_string(value), "");
    world.load(scene.name);
    world.seconds(kRunSeconds);
    EXPECT_EQ(guard.sanitizer_reports(), 0) << scene.name << " with every key at " << value;
  }
}

std::string test_name(const testing::TestParamInfo<SceneFile>& info) {
  std::string name =
      (info.param.dir.starts_with("assets") ? "game_" : "fixture_") + info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Robust, RealScenes, testing::ValuesIn(real_scenes()), test_name);

}  // namespace
}  // namespace bw::robust
