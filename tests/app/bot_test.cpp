// The bot plays scenes as a child would and tells what it met: a fault planted in a scene of
// its own is found, the same scene without it passes, and what it did replays with `play`.
#include "app/bot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/physics.h"
#include "platform/reflect.h"
#include "support/run_binary.h"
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

class TempDir {
 public:
  explicit TempDir(const std::string& name)
      : path_(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string path() const { return path_.string(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

std::string read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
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
  TempDir out(std::string("bw-bot-") + c.name);
  BotOptions o;
  o.seeds = 3;
  o.jobs = 2;
  o.scene_dirs = {BW_TEST_FIXTURES "/bot"};
  o.no_shipped_scenes = true;
  o.scene = "BotShelf";
  o.seconds = 90;
  o.stuck_seconds = 20;
  o.out = out.path();
  testing::internal::CaptureStdout();
  const int code = run_bot(o);
  const std::string report = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, c.passes ? 0 : 1) << report;
  EXPECT_NE(report.find(c.says), std::string::npos) << report;
  for (int seed = 1; seed <= 3; ++seed)
    EXPECT_TRUE(fs::is_regular_file(out.file("seed-" + std::to_string(seed) + ".txt")));
}

INSTANTIATE_TEST_SUITE_P(Cases, BotOnTheShelf,
                         ::testing::Values(ShelfCase{"sound", 1, true, "| BotShelf | 3 | 3 | 3 |"},
                                           ShelfCase{"twice", 2, false,
                                                     "FAIL no seed could leave BotShelf"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A seed's script, replayed by `play`, ends with the same store and the same log.
TEST(BotScript, ReplaysToTheSameEnd) {
  TempDir out("bw-bot-replay");
  const BinaryRun bot =
      run_bunnyworks("bot --seeds 1 --first-seed 7 --seconds 150 --out " + out.path());
  ASSERT_NE(bot.code, -1) << bot.out;
  const BinaryRun replay = run_bunnyworks(
      "play --headless --quiet-per-frame --seed 7 --prefs :memory: --dump-prefs "
      "--script " +
      out.file("seed-7.txt"));
  ASSERT_EQ(replay.code, 0) << replay.out;
  std::string keys;
  std::istringstream result(read(out.file("seed-7.result")));
  for (std::string line; std::getline(result, line);)
    if (line.rfind("key ", 0) == 0) keys += line.substr(4) + "\n";
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(replay.out, read(out.file("seed-7.log")) + keys);
}

}  // namespace
}  // namespace bw::test
