// A run in the window, written down with --record, replays headless to the same end: the same
// log, the same stored keys and the same scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/file_text.h"
#include "support/run_binary.h"
#include "support/temp_folder.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// Play, the factory, a bunny of factory scene 1 pressed for a few frames: given to the window
// as a script, so that the dummy video driver needs no hands.
constexpr const char* kPlay =
    "wait 0.5\ntap 0 -0.4\nwait 1\ntap -3 -2.6\nwait 2.5\npress -6 -3.75\nframes 3\nrelease\n"
    "wait 1\npress -6 1.6\nframes 20\nrelease\nwait 1\n";

struct Start {
  const char* name;
  bool stored;  // the window starts from a store that holds keys already
};

class Recording : public ::testing::TestWithParam<Start> {};

TEST_P(Recording, ReplaysHeadlessToTheSameEnd) {
  const TempFolder folder("bw-record-" + std::string(GetParam().name));
  const fs::path& dir = folder.path();
  std::ofstream(dir / "play.txt") << kPlay;
  std::string prefs = ":memory:";
  if (GetParam().stored) {
    prefs = (dir / "prefs.sqlite").string();
    ASSERT_EQ(run_bunnyworks("play --headless --seconds 1 --prefs " + prefs).code, 0);
  }
  const std::string tail = " --dump-prefs --dump-scene ";
  const BinaryRun window = run_bunnyworks(
      "play --seconds 7 --prefs " + prefs + " --script " + (dir / "play.txt").string() +
          " --record " + (dir / "rec.txt").string() + tail + (dir / "window.json").string(),
      "DISPLAY=:bw-test SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
  ASSERT_EQ(window.code, 0) << window.out;
  const std::string recording = file_text(dir / "rec.txt");
  EXPECT_NE(recording.find("\nseed "), std::string::npos) << recording;
  EXPECT_EQ(recording.find("\nstore ") != std::string::npos, GetParam().stored) << recording;
  EXPECT_NE(file_text(dir / "window.json").find("Factory1Manager"), std::string::npos)
      << "the window run ends in factory scene 1";

  const BinaryRun replay = run_bunnyworks("play --headless --script " + (dir / "rec.txt").string() +
                                          tail + (dir / "replay.json").string());
  ASSERT_EQ(replay.code, 0) << replay.out;
  EXPECT_EQ(replay.out, window.out);
  EXPECT_EQ(file_text(dir / "replay.json"), file_text(dir / "window.json"));
}

INSTANTIATE_TEST_SUITE_P(Stores, Recording,
                         ::testing::Values(Start{"empty", false}, Start{"stored", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The menu's more-games button, which asks the parental gate first.
TEST(RecordingGate, ARunThatMetTheGateReplaysItsOutcomeOrRefusesSayingWhy) {
  const TempFolder folder("bw-record-gate");
  const fs::path& dir = folder.path();
  std::ofstream(dir / "tap.txt") << "wait 0.5\ntap -3 -3.6\nwait 0.5\n";
  const std::string failed =
      "0.533 info parental gate failed: https://bunnyworks.invalid/more-games";
  for (const std::string mode : {"fail", "ask"}) {
    SCOPED_TRACE(mode);
    const std::string recording = (dir / (mode + ".txt")).string();
    const BinaryRun window =
        run_bunnyworks("play --prefs :memory: --seconds 1.5 --gate " + mode + " --script " +
                           (dir / "tap.txt").string() + " --record " + recording,
                       "DISPLAY=:bw-test SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(window.code, 0) << window.out;
    const BinaryRun replay = run_bunnyworks("play --headless --script " + recording);
    if (mode == "fail") {
      EXPECT_NE(window.out.find(failed), std::string::npos) << window.out;
      EXPECT_EQ(replay.code, 0) << replay.out;
      EXPECT_EQ(replay.out, window.out);
    } else {
      const std::string text = file_text(recording);
      const int line = static_cast<int>(
          std::count(text.begin(), text.begin() + text.find("gate-asked"), '\n') + 1);
      EXPECT_EQ(replay.code, 2) << replay.out;
      EXPECT_EQ(replay.out, "bunnyworks: " + recording + ":" + std::to_string(line) +
                                ": the run met the parental gate, whose taps a recording does "
                                "not hold: it cannot be replayed to the same end\n");
    }
  }
}

}  // namespace
}  // namespace bw::test
