// The headless runner, run as a separate process the way a developer runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/file_text.h"
#include "support/run_binary.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

using test::run_bunnyworks;
using RunResult = test::BinaryRun;

// Starts the program as its own process and judges it by exit code, output and the scene dump it
// leaves behind. Scripts and dumps pass through TempFile objects, which must live until the run is
// over and the dump has been read. Most runs use the fixture scenes named here in place of the
// shipped ones, so their outcome hangs on files kept with the tests.
const std::string kScenes =
    std::string("--no-shipped-scenes --scenes ") + BW_TEST_FIXTURES "/runner";

// Owns one path in the system's temporary folder and removes the file when it goes out of scope,
// also when an ASSERT leaves the test early. The process id in the name keeps test processes
// running side by side apart; within one process the names must differ. Do not copy it: the first
// copy to die would remove the file under the other.
struct TempFile {
  fs::path path;
  explicit TempFile(const std::string& name, const std::string& text = "")
      : path(fs::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)) {
    // Without text no file is made and the path is left for the program to write. The unnamed
    // stream closes at the end of the statement, so a script is complete before it is read.
    if (!text.empty()) std::ofstream(path) << text;
  }
  // Removing a file that does not exist is no error, so a dump that was never written does no harm
  // here.
  ~TempFile() { fs::remove(path); }
};

TEST(RunnerTest, PlaysASceneAndDumpsTheStoreAndTheHierarchy) {
  TempFile dump("scene.json");
  RunResult r = run_bunnyworks(
      "play --headless " + kScenes +
      " --scene RunnerHello --seconds 0.5 --prefs :memory: --dump-prefs --dump-scene " +
      dump.path.string());
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string scene = test::file_text(dump.path);
  EXPECT_NE(scene.find("\"name\": \"Bunny\""), std::string::npos);
  EXPECT_NE(scene.find("\"sprite\": \"bunny\""), std::string::npos);
  EXPECT_NE(scene.find("\"scene\": \"RunnerHello\""), std::string::npos);
}

// "play" is the default command: its options work without the word too.
TEST(RunnerTest, PlayIsTheDefaultCommand) {
  RunResult r = run_bunnyworks("--headless " + kScenes +
                               " --scene RunnerHello --seconds 0.1 --prefs :memory: --dump-prefs");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out.find("not expected"), std::string::npos) << r.out;
  // With no command word, --help has to list the commands and not just the options of play.
  RunResult help = run_bunnyworks("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("Subcommands"), std::string::npos) << help.out;
}

TEST(RunnerTest, AScriptRunsToItsEnd) {
  TempFile script("ok.txt",
                  "# a child taps, waits, drags\ntap 1 2\nwait 0.25\ndrag 0 0 1 1 0.2\nframes 3\n");
  TempFile dump("after-script.json");
  RunResult r =
      run_bunnyworks("play --headless " + kScenes + " --scene RunnerHello --script " +
                     script.path.string() + " --prefs :memory: --dump-scene " + dump.path.string());
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string scene = test::file_text(dump.path);
  auto at = scene.find("\"time\": ");
  // Must stop the test here: npos + 8 would wrap round to 7 and the number would be read from the
  // wrong place.
  ASSERT_NE(at, std::string::npos);
  // 8 is the length of the searched text, so the substring starts at the number; stod stops at the
  // first character after it.
  double time = std::stod(scene.substr(at + 8));
  // tap (2 frames) + 0.25 s + drag 0.2 s (+ its release frame) + 3 frames
  EXPECT_GT(time, 0.45 + 4.0 / 60);
  // The six counted frames give 0.45 + 6/60 = 0.55 s; the bounds, about 0.517 and 0.6, leave room
  // for rounding to whole frames.
  EXPECT_LT(time, 0.45 + 9.0 / 60);
}

TEST(RunnerTest, BadInputExitsWithCodeTwoAndSaysWhere) {
  // The first line is valid, which makes the reported line number 2 meaningful.
  TempFile bad_script("bad.txt", "wait 1\ntap 1\n");
  TempFile bad_word("word.txt", "jump 1 2\n");
  struct Case {
    std::string args;
    int code;
    std::string message;
  } cases[] = {
      {"play --headless --script " + bad_script.path.string(), 2,
       bad_script.path.string() + ":2: wrong number of arguments; usage: tap X Y"},
      {"play --headless --script " + bad_word.path.string(), 2, ":1: unknown command 'jump'"},
      {"play --headless --step -1", 2, "--step"},
      {"play --headless --bogus", 2, "--bogus"},
      {"--headless --bogus", 2, "--bogus"},
      {"play --headless " + kScenes + " --scene RunnerBroken --prefs :memory:", 1,
       "RunnerBroken.json: Bunny / SpriteRenderer: unknown field 'sortingOrdr' (did you mean "
       "'sortingOrder'?)"},
      {"play --headless " + kScenes + " --scene Nowhere --prefs :memory:", 1,
       "no scene named 'Nowhere'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    RunResult r = run_bunnyworks(c.args);
    EXPECT_EQ(r.code, c.code) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
  }
}

TEST(RunnerTest, EasesCommandPrintsEveryCurve) {
  RunResult r = run_bunnyworks("eases --csv");
  EXPECT_EQ(r.code, 0);
  // rfind from position 0 can match only at the very start, so the header must be the first thing
  // printed.
  EXPECT_EQ(r.out.rfind("name,t,value\n", 0), 0u);
  EXPECT_NE(r.out.find("punch,1.00,0"), std::string::npos);
}

}  // namespace
}  // namespace bw
