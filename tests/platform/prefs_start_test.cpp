// The store of a game that starts while the store is busy, and of a game killed between frames:
// the child's progress is never overwritten and a customer's keys are never half written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs.h"
#include "platform/prefs_fixture.h"
#include "support/child_process.h"
#include "support/test_world.h"

namespace bw {
namespace {

using test::Rows;

// Progress a child has made; starting the menu or factory scene 7 on an empty store writes
// other values for the first two ("sounds" 1, "SceneCounter" 1).
const Rows kProgress = {{"Customer1", 1},    {"Customer1Item1", 3}, {"Customer1Item2", 12},
                        {"SceneCounter", 4}, {"UnlockMarket", 1},   {"b-2", 1},
                        {"sounds", 0}};

class PrefsStartTest : public test::PrefsFolderTest {
 protected:
  std::string with_progress(const std::string& name) {
    const std::string path = file(name);
    auto prefs = Prefs::open(path);
    for (const auto& [key, value] : kProgress) prefs->set(key, value);
    return path;
  }
};

// What the shipped scenes keep of kProgress, with the keys they add ("b-1" from the level
// buttons) left out.
Rows progress_in(const std::string& path) {
  Rows kept;
  for (const auto& [key, value] : Prefs::open(path)->all())
    for (const auto& [progress_key, ignored] : kProgress)
      if (key == progress_key) kept.emplace_back(key, value);
  return kept;
}

EngineConfig game_on(const std::string& path) {
  EngineConfig config = test::TestWorld::default_config();
  config.prefs_path = path;
  return config;
}

// Plays the menu, then factory scene 7, a few frames each, as a game started on `path`.
void play_start(const std::string& path, int frames) {
  test::TestWorld world(game_on(path));
  world.load("MainMenu");
  world.frames(frames);
  world.load("FactoryScene7");
  world.frames(frames);
}

// Holds an exclusive lock on the whole store (no one may even read it) for `hold`.
std::unique_ptr<test::ChildProcess> lock_store(const std::string& path,
                                               std::chrono::milliseconds hold) {
  auto holder = std::make_unique<test::ChildProcess>([&](int out) {
    const int fd = ::open(path.c_str(), O_RDWR);
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = 0x40000000;  // SQLite's lock bytes
    range.l_len = 512;
    test::write_all(out, fd >= 0 && fcntl(fd, F_SETLK, &range) == 0 ? "locked\n" : "failed\n");
    std::this_thread::sleep_for(hold);
  });
  std::string line;
  EXPECT_TRUE(holder->read_line(line));
  EXPECT_EQ(line, "locked");
  return holder;
}

TEST_F(PrefsStartTest, AStoreLockedAtStartIsReadWhenTheLockGoesAndItsProgressStands) {
  const std::string path = with_progress("prefs.sqlite");
  auto holder = lock_store(path, std::chrono::milliseconds(500));
  {
    test::TestWorld world(game_on(path));
    world.load("FactoryScene7");  // the cycle key reads as missing: 1 is set
    world.frames(2);
    EXPECT_TRUE(holder->running());
    EXPECT_EQ(world.prefs().get("SceneCounter"), 1);
    EXPECT_EQ(holder->wait(), 0);
    world.frames(2);  // read in the next frame's end
    EXPECT_EQ(world.prefs().get("SceneCounter"), 4);
    EXPECT_EQ(world.prefs().get("sounds"), 0);
    world.prefs().set("b-3", 1);
  }
  EXPECT_EQ(progress_in(path), kProgress);
  EXPECT_EQ(Prefs::open(path)->get("b-3"), 1);
}

// Pins the calling process to the first processor the test may use.
void share_one_core() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    sched_setaffinity(0, sizeof one, &one);
    return;
  }
}

TEST_F(PrefsStartTest, CopiesStartedTogetherOnOneBusyCoreLoseNoProgress) {
  test::game_assets();  // read once, before the copies fork
  for (const int games : {2, 4, 8}) {
    SCOPED_TRACE(std::to_string(games) + " games");
    const std::string path = with_progress("together-" + std::to_string(games) + ".sqlite");
    std::vector<std::unique_ptr<test::ChildProcess>> busy;
    for (int b = 0; b < 2; ++b) {
      busy.push_back(std::make_unique<test::ChildProcess>([](int) {
        share_one_core();
        for (std::atomic<unsigned> spin = 0;;) spin.fetch_add(1, std::memory_order_relaxed);
      }));
    }
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<std::unique_ptr<test::ChildProcess>> copies;
    for (int g = 0; g < games; ++g) {
      copies.push_back(std::make_unique<test::ChildProcess>([&](int) {
        share_one_core();
        close(start[1]);
        char go;
        (void)read(start[0], &go, 1);  // returns when the parent closes its end: all at once
        play_start(path, 3);
      }));
    }
    close(start[0]);
    close(start[1]);
    for (auto& copy : copies) EXPECT_EQ(copy->wait(), 0);
    busy.clear();
    EXPECT_EQ(progress_in(path), kProgress);
  }
}

// Sets a customer's three keys in one frame, as a served customer does, each frame another
// customer with the frame's number.
class CustomerKeysWriter : public Component {
 public:
  BW_CLASS(CustomerKeysWriter, Component);
  void update() override {
    const int frame = static_cast<int>(engine().frame_count());
    const std::string name = "Customer" + std::to_string(frame % 5);
    engine().prefs().set(name, frame);
    engine().prefs().set(name + "Item1", frame);
    engine().prefs().set(name + "Item2", frame);
  }
};

TEST_F(PrefsStartTest, AGameKilledAnyMomentLeavesEveryCustomerWholeAndEveryEndedFrame) {
  std::mt19937 random(23);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string path = file("killed-" + std::to_string(round) + ".sqlite");
    test::ChildProcess game([&](int out) {
      Registry::global().add<CustomerKeysWriter>();
      test::TestWorld world(game_on(path));
      world.object("Writer").add_component<CustomerKeysWriter>();
      for (;;) {
        world.frames(1);
        test::write_all(out, std::to_string(world.engine().frame_count()) + "\n");
      }
    });
    std::string line;
    int ended = -1;
    while (ended < 20 && game.read_line(line)) ended = std::stoi(line);
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution(0, 3000)(random)));
    game.kill(SIGKILL);
    while (game.read_line(line)) ended = std::stoi(line);
    game.wait();

    auto prefs = Prefs::open(path);
    int newest = -1;
    for (int c = 0; c < 5; ++c) {
      const std::string name = "Customer" + std::to_string(c);
      const int value = prefs->get(name, -1);
      EXPECT_EQ(prefs->get(name + "Item1", -1), value) << name << " is half written";
      EXPECT_EQ(prefs->get(name + "Item2", -1), value) << name << " is half written";
      newest = std::max(newest, value);
    }
    EXPECT_GE(newest, ended) << "a frame that had ended was lost";
  }
}

}  // namespace
}  // namespace bw
