// The whole game through the game's own binary: the child's play in the test world, written
// down as an input script, replayed headless from the menu with the same seed. The runner ends
// with the same store, the same log and the second level open.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "game/game_support.h"
#include "shell/shell_support.h"
#include "support/run_binary.h"
#include "support/temp_folder.h"

namespace bw::test::game {
namespace {

namespace fs = std::filesystem;

// The runner's output split into its log lines ("TIME LEVEL TEXT") and its store dump.
struct Output {
  std::vector<std::string> log;
  std::vector<std::string> prefs;
};

Output split(const std::string& out) {
  static const std::regex log_line(R"(-?[0-9]+\.[0-9]{3} (info|warning|error) .*)");
  static const std::regex key_line(R"([^ =]+=-?[0-9]+)");
  Output o;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (std::regex_match(line, log_line))
      o.log.push_back(line);
    else if (std::regex_match(line, key_line))
      o.prefs.push_back(line);
    else
      ADD_FAILURE() << "unexpected output line: " << line;
  }
  return o;
}

// The test world's log and store in the runner's format.
Output expected(TestWorld& world) {
  Output o;
  for (const LogEntry& e : Log::captured()) {
    std::array<char, 32> time;
    std::snprintf(time.data(), time.size(), "%.3f", e.time);
    o.log.push_back(std::string(time.data()) + " " + std::string(log_level_name(e.level)) + " " +
                    e.text);
  }
  for (const auto& [key, value] : world.prefs().all())
    o.prefs.push_back(key + "=" + std::to_string(value));
  return o;
}

TEST(WholeGameRunner, TheChildsPlayReplayedHeadlessEndsWithTheSameStoreAndLog) {
  constexpr uint64_t kSeed = 11;
  TestWorld world(game_config(kSeed));
  world.load("MainMenu");
  Child child(world);
  ASSERT_TRUE(play_whole_game(child));
  ASSERT_EQ(world.prefs().get("b-2"), 1);
  const Output want = expected(world);

  const TempFolder dir("bw-game");
  const fs::path script = dir.path() / "child.script";
  std::ofstream(script) << child.script();
  const BinaryRun r = run_bunnyworks("play --headless --scenes " BW_ASSETS_DIR
                                     "/scenes --scene MainMenu"
                                     " --seed " +
                                     std::to_string(kSeed) +
                                     " --prefs :memory: --dump-prefs --script " + script.string());
  ASSERT_EQ(r.code, 0) << r.out;
  const Output got = split(r.out);

  for (const char* key : {"UnlockMarket=1", "SceneCounter=1", "b-1=1", "b-2=1"})
    EXPECT_NE(std::find(got.prefs.begin(), got.prefs.end(), key), got.prefs.end()) << key;
  EXPECT_EQ(std::count_if(got.prefs.begin(), got.prefs.end(),
                          [](const std::string& k) { return k.starts_with("b-"); }),
            2)
      << "no level beyond the second opened";
  EXPECT_EQ(got.prefs, want.prefs);
  EXPECT_EQ(got.log, want.log);
}

}  // namespace
}  // namespace bw::test::game
