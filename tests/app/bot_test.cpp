// The bot plays scenes as a child would and tells what it met: a fault planted in a scene of
// its own is found, the same scene without it passes, and what it did replays with `play`.
#include "app/bot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/physics.h"
#include "platform/reflect.h"
#include "support/file_text.h"
#include "support/run_binary.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// A drop zone for one good: when its good comes in it takes it and counts; at the goal it
// shows the next button. `per_drop` 2 is the planted fault: one drop counts twice, the count
// jumps over the goal and the button never shows.
class BotTestShelf : public Component {
 public:
  BW_CLASS(BotTestShelf, Component);
  Ref<SceneObject> _Good, _Next;
  int _Goal = 1;
  static inline int per_drop = 1;

  static void bind(Binder<BotTestShelf>& b) {
    b.field("_Good", &BotTestShelf::_Good)
        .field("_Next", &BotTestShelf::_Next)
        .field("_Goal", &BotTestShelf::_Goal);
  }
  void on_trigger_enter(Collider& other) override {
    if (taken_ || &other.object() != _Good.get()) return;
    taken_ = true;
    _Good->set_active(false);
    count_ += per_drop;
    if (count_ == _Goal && _Next) _Next->set_active(true);
  }

 private:
  int count_ = 0;
  bool taken_ = false;
};

void register_shelf() {
  TestWorld::default_config();
  Registry::global().add<BotTestShelf>();
}

// Runs the bot on two jobs from `scene` and expects it to pass or fail and say `says`; returns
// the report.
std::string expect_bot(const std::string& scenes, const std::string& scene, int seeds,
                       double seconds, double stuck_seconds, const std::string& out, bool passes,
                       const std::string& says) {
  BotOptions o;
  o.seeds = seeds;
  o.jobs = 2;
  o.scene_dirs = {scenes};
  o.no_shipped_scenes = true;
  o.scene = scene;
  o.seconds = seconds;
  o.stuck_seconds = stuck_seconds;
  o.out = out;
  testing::internal::CaptureStdout();
  const int code = run_bot(o);
  const std::string report = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, passes ? 0 : 1) << report;
  EXPECT_NE(report.find(says), std::string::npos) << report;
  return report;
}

struct ShelfCase {
  const char* name;
  int per_drop;
  bool passes;
  const char* says;
};

class BotOnTheShelf : public ::testing::TestWithParam<ShelfCase> {};

TEST_P(BotOnTheShelf, FindsTheDoubleCountAndNothingWithoutIt) {
  register_shelf();
  const ShelfCase& c = GetParam();
  BotTestShelf::per_drop = c.per_drop;
  TempFolder out(std::string("bw-bot-") + c.name);
  const std::string report = expect_bot(BW_TEST_FIXTURES "/bot", "BotShelf", 3, 90, 20,
                                        out.path().string(), c.passes, c.says);
  for (int seed = 1; seed <= 3; ++seed) {
    EXPECT_TRUE(fs::is_regular_file(out.file("seed-" + std::to_string(seed) + ".txt")));
    // The store's keys go to a file of their own; the report only counts them.
    EXPECT_TRUE(fs::is_regular_file(out.file("seed-" + std::to_string(seed) + ".keys")));
    EXPECT_NE(report.find("keys (seed-" + std::to_string(seed) + ".keys)"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BotOnTheShelf,
                         ::testing::Values(ShelfCase{"sound", 1, true, "| BotShelf | 3 | 3 | 3 |"},
                                           ShelfCase{"twice", 2, false,
                                                     "FAIL no seed could leave BotShelf"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ViewCase {
  const char* name;
  const char* next_position;  // of factory scene 3's next button
  bool passes;
  const char* says;
};

class BotView : public ::testing::TestWithParam<ViewCase> {};

// A copy of factory scene 3 whose next button leads to a last scene of its own; planted beyond
// the camera's view, the button is pressed by no seed, which stays stuck, and the run fails.
TEST_P(BotView, AControlBeyondTheViewCannotBePressed) {
  const ViewCase& c = GetParam();
  TempFolder scenes(std::string("bw-bot-view-scenes-") + c.name);
  std::string scene = file_text(BW_ASSETS_DIR "/scenes/FactoryScene3.json");
  const auto replace = [&](const std::string& from, const std::string& to) {
    const size_t at = scene.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    scene.replace(at, from.size(), to);
  };
  replace(R"("name": "NextBtn", "id": "next", "active": false, "position": [7.2, 3.6])",
          std::string(R"("name": "NextBtn", "id": "next", "active": false, "position": )") +
              c.next_position);
  replace(R"("_SceneName": "FactoryScene4")", R"("_SceneName": "ViewDone")");
  std::ofstream(scenes.file("ViewFactory3.json")) << scene;
  std::ofstream(scenes.file("ViewDone.json")) << R"({ "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
    { "name": "AgainBtn", "id": "again",
      "components": [ { "type": "SpriteRenderer", "sprite": "button_play" },
                      { "type": "UIButton", "size": [2, 2],
                        "onClick": [ { "target": "#again", "call": "LoadNextScene" } ] },
                      { "type": "LoadScene", "_SceneName": "ViewFactory3" } ] } ] })";
  TempFolder out(std::string("bw-bot-view-") + c.name);
  expect_bot(scenes.path().string(), "ViewFactory3", 2, 100, 30, out.path().string(), c.passes,
             c.says);
}

INSTANTIATE_TEST_SUITE_P(Cases, BotView,
                         ::testing::Values(ViewCase{"inside", "[7.2, 3.6]", true,
                                                    "| ViewFactory3 | 2 | 2 | 2 |"},
                                           ViewCase{"beyond", "[40, 3.6]", false,
                                                    "FAIL no seed could leave ViewFactory3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A seed that cannot start says why, in the game's own words from its log.
TEST(BotReport, AFailedSeedQuotesTheGamesMessage) {
  TempFolder out("bw-bot-no-scene");
  BotOptions o;
  o.seeds = 1;
  o.scene = "NoSuchScene";
  o.out = out.path().string();
  testing::internal::CaptureStdout();
  const int code = run_bot(o);
  const std::string report = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 1);
  EXPECT_NE(report.find("no scene named 'NoSuchScene'"), std::string::npos) << report;
}

// A seed's script, replayed by `play`, ends with the same store and the same log.
TEST(BotScript, ReplaysToTheSameEnd) {
  TempFolder out("bw-bot-replay");
  const BinaryRun bot =
      run_bunnyworks("bot --seeds 1 --first-seed 7 --seconds 150 --out " + out.path().string());
  ASSERT_NE(bot.code, -1) << bot.out;
  const BinaryRun replay = run_bunnyworks(
      "play --headless --quiet-per-frame --seed 7 --prefs :memory: --dump-prefs "
      "--script " +
      out.file("seed-7.txt"));
  ASSERT_EQ(replay.code, 0) << replay.out;
  std::string keys;
  std::istringstream result(file_text(out.file("seed-7.result")));
  for (std::string line; std::getline(result, line);)
    if (line.rfind("key ", 0) == 0) keys += line.substr(4) + "\n";
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(replay.out, file_text(out.file("seed-7.log")) + keys);
}

}  // namespace
}  // namespace bw::test
