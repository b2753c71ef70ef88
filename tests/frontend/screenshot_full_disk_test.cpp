// A screenshot that cannot be written whole: exit code 1 and no file cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_binary.h"
#include "support/temp_folder.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

TEST(ScreenshotFullDisk, AShotThatDoesNotFitLeavesNoFileAndFails) {
  const test::TempFolder folder("bw-shot-full");
  const fs::path& dir = folder.path();
  const struct {
    const char* name;
    const char* limit;  // the shell's file size limit in 512-byte blocks: a full disk
    int code;
  } cases[] = {
      {"room", "unlimited", 0},
      {"eight kilobytes left", "16", 1},
      {"nothing left", "0", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shot = (dir / (std::string(c.name) + ".png")).string();
    // An ignored SIGXFSZ stays ignored in the game: its writes fail as on a full disk.
    const test::BinaryRun run =
        test::run_bunnyworks("play --prefs :memory: --seconds 0.1 --screenshot '" + shot + "'",
                             std::string("trap '' XFSZ; ulimit -f ") + c.limit + ";");
    EXPECT_EQ(run.code, c.code) << run.out;
    EXPECT_EQ(fs::exists(shot), c.code == 0);
    if (c.code != 0) {
      EXPECT_NE(run.out.find("cannot write " + shot + ": "), std::string::npos);
    }
  }
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);  // the one that fitted, no partial ones
}

TEST(ScreenshotFullDisk, ARecordingThatDoesNotFitLeavesNoFileAndFails) {
  const test::TempFolder folder("bw-record-full");
  const fs::path& dir = folder.path();
  const std::string recording = (dir / "run.txt").string();
  const test::BinaryRun run =
      test::run_bunnyworks("play --prefs :memory: --seconds 0.2 --record '" + recording + "'",
                           "export DISPLAY=:bw-test SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy; "
                           "trap '' XFSZ; ulimit -f 0;");
  EXPECT_EQ(run.code, 1) << run.out;
  EXPECT_NE(run.out.find("bunnyworks: --record: cannot write " + recording + ": File too large"),
            std::string::npos)
      << run.out;
  EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace bw
