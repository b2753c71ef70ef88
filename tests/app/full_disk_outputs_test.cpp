// Every output file on a full disk: the command fails with a message, and nothing is left of the
// file (no piece of it, no partial file beside it); an old file of the same name stays whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/file_text.h"
#include "support/run_binary.h"
#include "support/temp_folder.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

TEST(FullDiskOutputs, AnOutputThatDoesNotFitLeavesNothingAndFails) {
  const test::TempFolder folder("bw-full");
  const fs::path& dir = folder.path();
  const std::string out = (dir / "out").string();
  const struct {
    const char* name;
    std::string args;  // writes `out`
    std::string said;
  } outputs[] = {
      {"scene dump", "play --headless --prefs :memory: --seconds 0.1 --dump-scene " + out,
       "bunnyworks: --dump-scene: cannot write " + out + ": File too large"},
      {"eases sheet", "eases --svg " + out,
       "bunnyworks eases: cannot write the eases sheet: cannot write " + out + ": File too large"},
  };
  // The shell's file size limit in 512-byte blocks, with SIGXFSZ ignored: writes fail as on a
  // full disk.
  for (const char* blocks : {"0", "16"}) {
    for (const auto& o : outputs) {
      SCOPED_TRACE(std::string(o.name) + ", " + blocks + " blocks left");
      for (const bool old : {false, true}) {
        if (old) std::ofstream(out) << "an older file";
        const test::BinaryRun run =
            test::run_bunnyworks(o.args, std::string("trap '' XFSZ; ulimit -f ") + blocks + ";");
        EXPECT_EQ(run.code, 1) << run.out;
        EXPECT_NE(run.out.find(o.said), std::string::npos) << run.out;
        EXPECT_EQ(fs::exists(out), old);
        if (old) {
          EXPECT_EQ(test::file_text(out), "an older file");
        }
        fs::remove(out);
        EXPECT_TRUE(fs::is_empty(dir)) << "a partial file was left";
      }
    }
  }
  // Standard output cannot be taken back, but the failure is said.
  const test::BinaryRun csv =
      test::run_bunnyworks("eases --csv > " + out, "trap '' XFSZ; ulimit -f 0;");
  EXPECT_EQ(csv.code, 1);
}

TEST(FullDiskOutputs, TheBotLeavesNoReportOrResultCutShort) {
  const test::TempFolder folder("bw-full-bot");
  const fs::path& dir = folder.path();
  const test::BinaryRun run = test::run_bunnyworks(
      "bot --seeds 1 --seconds 1 --out " + dir.string(), "trap '' XFSZ; ulimit -f 0;");
  EXPECT_NE(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("bunnyworks bot: cannot write " + (dir / "report.md").string() +
                         ": File too large"),
            std::string::npos)
      << run.out;
  for (const char* name : {"report.md", "failed.txt", "seed-0.result"})
    EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().string().find(".partial-"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace bw
