// Recordings are read by the scripts' checked reader: every bad line is refused with its file and
// line, and a recording replays the game time its frames say.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/script.h"
#include "support/file_text.h"
#include "support/run_binary.h"
#include "support/temp_folder.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Parses recordings in memory and compares the exact refusal text, then plays written recordings
// through the real binary. The in-memory cases pin the reader's rules line by line; the process
// runs check what parsing alone cannot show, namely the game time reached, the exit code and the
// printed log. A recording must be complete on disk before the binary starts, so each stream is
// closed first, by its block or by the end of its statement.
TEST(RecordingReader, EveryBadLineIsRefusedWithItsLine) {
  // A good frame line goes into each case, which makes the text a recording and leaves one thing
  // for the reader to refuse.
  const std::string frame = "frame 0.5 0.5\n";
  const struct {
    // A std::string keeps the zero bytes in the cases built with the s suffix; a plain char
    // pointer would end the text at "seed 5", which is a good seed.
    std::string text;
    // Empty means the text must parse, as in the last case, where a negative value and a key of
    // one non-ASCII byte are both accepted.
    std::string error;
  } cases[] = {
      {"scene MainMenu\nads fill=2\n" + frame,
       "r.txt:2: ads setting 'fill' has a bad value '2' (expected 0 or 1)"},
      {"seed 5\0junk\n"s + frame,
       "r.txt:1: a seed is a whole number from 0 to 18446744073709551615"},
      {"seed -1\n" + frame, "r.txt:1: a seed is a whole number from 0 to 18446744073709551615"},
      {"seed 18446744073709551616\n" + frame,
       "r.txt:1: a seed is a whole number from 0 to 18446744073709551615"},
      {"store k 7\0junk\n"s + frame, "r.txt:1: a stored value is a 32-bit whole number"},
      {"store k 2147483648\n" + frame, "r.txt:1: a stored value is a 32-bit whole number"},
      {"store k\n" + frame, "r.txt:1: wrong number of arguments; usage: store KEY VALUE"},
      {"gate maybe\n" + frame, "r.txt:1: usage: gate pass|fail|ask"},
      {frame + "frame 0.25 0.5\n",
       "r.txt:2: this frame steps other game time than the recording's step (0.500000 s)"},
      {"step 0.25\n" + frame,
       "r.txt:2: this frame steps other game time than the recording's step "
       "(0.250000 s)"},
      {frame + "frame 0.5\n",
       "r.txt:2: wrong number of arguments; usage: frame GAME_STEP REAL_STEP"},
      {frame + "frame 0.5 -1\n", "r.txt:2: real time does not go back"},
      {frame + "frame 0 0\n", "r.txt:2: a game step is from 0.0001 to 10000 seconds"},
      {frame + "tap 1 2\n",
       "r.txt:2: a recording (a script with frame lines) counts its frames "
       "with frame lines"},
      {frame + "gate-asked\n" + frame,
       "r.txt:2: the run met the parental gate, whose taps a recording does not hold: it cannot "
       "be replayed to the same end"},
      {"store k -1\nstore \xff 3\n" + frame, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const bool parsed = parse_script(c.text, "r.txt", error).has_value();
    EXPECT_EQ(parsed, c.error.empty());
    EXPECT_EQ(error, c.error);
  }
}

TEST(RecordingReader, ARecordingWithoutAStepLinePlaysTheGameTimeItsFramesSay) {
  std::string error;
  const auto recording = parse_script("frame 0.5 0.5\nframe 0.5 0.5\n", "r.txt", error);
  ASSERT_TRUE(recording) << error;
  // With no step line, the step comes from the frame lines themselves.
  EXPECT_EQ(script_settings(*recording).step, 0.5);

  const test::TempFolder folder("bw-recording");
  const fs::path& dir = folder.path();
  {
    std::ofstream text(dir / "rec.txt");
    text << "scene RunnerHello\n";
    // 120 frames of 0.5 s make 60 s of game time, the figure looked for in the dump; at the
    // default step of 1/60 s they would make only 2 s.
    for (int i = 0; i < 120; ++i) text << "frame 0.5 0.5\n";
  }
  const test::BinaryRun run = test::run_bunnyworks(
      "play --headless --scenes " BW_TEST_FIXTURES "/runner --script " +
      (dir / "rec.txt").string() + " --dump-scene " + (dir / "end.json").string());
  EXPECT_EQ(run.code, 0) << run.out;
  const std::string end = test::file_text(dir / "end.json");
  EXPECT_NE(end.find("\"time\": 60"), std::string::npos) << end.substr(0, 200);

  // A bad setting is refused by the reader, naming its line, before anything runs.
  std::ofstream(dir / "bad.txt") << "scene RunnerHello\nads latency=x\nframe 0.5 0.5\n";
  const test::BinaryRun bad =
      test::run_bunnyworks("play --headless --script " + (dir / "bad.txt").string());
  // Code 2 stands for refused input, as opposed to a run that started and then failed.
  EXPECT_EQ(bad.code, 2) << bad.out;
  EXPECT_NE(bad.out.find((dir / "bad.txt").string() + ":2: ads setting 'latency'"),
            std::string::npos)
      << bad.out;
}

TEST(RecordingReader, ARecordingReplaysTheGateModeOfItsRun) {
  const test::TempFolder folder("bw-recording-gate");
  const fs::path& dir = folder.path();
  {
    std::ofstream text(dir / "rec.txt");
    // The step is spelled with the same digits as the frame lines below, because a frame that
    // steps any other game time is refused.
    text << "scene MainMenu\nseed 0\nstep 0.016666666666666666\ngate pass\n";
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) text << "frame 0.016666666666666666 0.016666666666666666\n";
    };
    frames(30);
    // Press and release are written apart with one frame between them, since a recording refuses
    // tap, which lets frames pass by itself.
    text << "press -3 -3.6\n";
    frames(1);
    text << "release\n";
    frames(30);
  }
  const test::BinaryRun run =
      test::run_bunnyworks("play --headless --script " + (dir / "rec.txt").string());
  EXPECT_EQ(run.code, 0) << run.out;
  // The recording holds no taps for the gate, so this line can only come from the "gate pass"
  // setting.
  EXPECT_NE(run.out.find("info parental gate passed: https://bunnyworks.invalid/more-games"),
            std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace bw
