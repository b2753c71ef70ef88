// Bad command lines, run through the game binary: each ends with its exit code and a message,
// never with a crash, a hang or a sanitizer report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "support/run_binary.h"

namespace bw::robust {
namespace {

namespace fs = std::filesystem;

// One run and what it must give. The arguments are written with shell quoting, so '' stands for an
// empty argument and ' 1' keeps its leading space.
struct Case {
  std::string args;
  int code;
  // An empty text is found in any output, so such a row checks only the exit code and the crash
  // signs.
  std::string message;   // a part of the output
  std::string env = "";  // before the command
};

// The exit code alone is not enough: undefined-behaviour reports begin with "runtime error:" and
// by default let the process carry on to its normal end.
bool crashed(const std::string& out) {
  for (const char* sign : {"AddressSanitizer", "runtime error:", "LeakSanitizer",
                           "terminate called", "Segmentation fault", "Aborted"})
    if (out.find(sign) != std::string::npos) return true;
  return false;
}

TEST(RobustCommandLine, BadArgumentsEndWithACodeAndAMessage) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path dir =
      fs::temp_directory_path() / ("bunnyworks-robust-cli-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string empty_script = (dir / "empty.txt").string();
  // The unnamed stream is destroyed at the end of the statement, so the file is closed before a
  // run reads it. The same holds for the files below.
  std::ofstream(empty_script) << "";
  const std::string damaged_store = (dir / "damaged.sqlite").string();
  std::ofstream(damaged_store) << "not a store at all";
  // The parent of this path is a regular file, so no store can be created there and the run must
  // go on in memory.
  const std::string file_as_folder = (dir / "empty.txt" / "prefs.sqlite").string();
  const std::string endless_script = (dir / "endless.txt").string();
  std::ofstream(endless_script) << "tap 0 0\nwait 1e30\n";
  const std::string many_frames = (dir / "frames.txt").string();
  std::ofstream(many_frames) << "frames 2147483647\n";
  const std::string bom_script = (dir / "bom.txt").string();
  // A UTF-8 byte order mark before the first command must be accepted. The hex escape ends at the
  // "w", which is no hex digit.
  std::ofstream(bom_script) << "\xef\xbb\xbfwait 0.1\n";
  // No display: a window is asked for but the run falls back to headless.
  const std::string no_display = "env -u DISPLAY -u WAYLAND_DISPLAY";
  // Leaves out --headless so that the window path runs. The trailing space here and in `quick`
  // lets each row append its own options.
  const std::string windowed = "play --prefs :memory: --seconds 0.1 ";

  const std::string quick = "play --headless --prefs :memory: --seconds 0.1 ";
  // Several rows sit on both sides of a limit. Seed 18446744073709551615 is the largest 64-bit
  // value and passes, while one more is refused. Likewise 86401 seconds gives code 2, but 86400
  // gets as far as looking up the scene; the missing scene then ends that run with code 1 instead
  // of letting it play a whole day.
  const std::vector<Case> cases = {
      {quick + "--step nan", 2, "--step: 'nan' is not a number"},
      {quick + "--step 1e-300", 2, "--step"},
      {"play --headless --prefs :memory: --seconds nan", 2, "--seconds: 'nan' is not a number"},
      {"play --headless --prefs :memory: --seconds -1", 2, "--seconds"},
      {"play --headless --prefs :memory: --seconds", 2, "--seconds"},
      {quick + "--seed abc", 2, "--seed"},
      {quick + "--seed -1", 2, "--seed: '-1': give a whole number from 0 to 18446744073709551615"},
      {quick + "--seed 18446744073709551616", 2,
       "--seed: '18446744073709551616': give a whole number from 0"},
      {quick + "--seed 18446744073709551615", 0, ""},
      {quick + "--seed ' 1'", 2, "--seed"},
      {"play --headless --prefs :memory: --seconds 1e308", 2, "--seconds"},
      {"play --headless --prefs :memory: --seconds 86401", 2, "--seconds"},
      {"play --headless --prefs :memory: --seconds 86400 --scene none", 1, "no scene named"},
      {"play --headless --seconds 0.1 --prefs ''", 2,
       "--prefs: empty: give a file, or :memory: for none"},
      {quick + "--script " + endless_script, 2,
       endless_script + ":2: the script would run past 86400 seconds of game time"},
      {quick + "--script " + many_frames, 2,
       many_frames + ":1: the script would let more than 5184000 frames pass"},
      {quick + "--script " + bom_script, 0, ""},
      {quick + "--scene ''", 1, "no scene named ''"},
      {quick + "--scene ../../../etc/passwd", 1, "no scene named '../../../etc/passwd'"},
      {quick + "--scene $'\\xff\\xfe'", 1, "no scene named"},
      {quick + "--no-shipped-scenes --scenes " + (dir / "none").string(), 1,
       "no scene named 'MainMenu'; staying in ''; the scene folders hold no scenes"},
      {quick + "--script /", 2, "--script"},
      {quick + "--script " + empty_script, 0, ""},
      {quick + "--ads fill=2", 2, "ads setting 'fill' has a bad value '2'"},
      {quick + "--ads ,,", 2, "empty entry"},
      {quick + "--ads latency=1e400", 2, "ads setting 'latency'"},
      {quick + "--window-size 0x0", 0, ""},
      {windowed + "--window-size 99999999999x1", 2, "--window-size '99999999999x1'", no_display},
      {windowed + "--window-size 1280x", 2, "--window-size '1280x'", no_display},
      {windowed + "--window-size 1280x720", 0, "no window available", no_display},
      {quick + "--dump-scene " + (dir / "none" / "scene.json").string(), 1, "cannot write"},
      {"play --headless --seconds 0.1 --prefs " + damaged_store, 0, "is not a readable store"},
      {"play --headless --seconds 0.1 --prefs " + file_as_folder, 0, "using an in-memory store"},
      {"eases --svg " + (dir / "none" / "eases.svg").string(), 1, ""},
      {"frobnicate", 2, "frobnicate"},
  };
  // Each run is a process of its own: run them side by side.
  std::vector<std::future<test::BinaryRun>> runs;
  // The lambda holds a reference into `cases`, which must therefore stay unchanged and outlive the
  // futures. It is declared before `runs`, so it is destroyed after it.
  for (const Case& c : cases)
    runs.push_back(
        std::async(std::launch::async, [&c] { return test::run_bunnyworks(c.args, c.env); }));
  // Results are collected in table order, whichever process ends first. The EXPECT checks let the
  // later rows be checked after a failure.
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const test::BinaryRun r = runs[i].get();
    SCOPED_TRACE("bunnyworks " + c.args);
    EXPECT_FALSE(crashed(r.out)) << r.out;
    EXPECT_EQ(r.code, c.code) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
  }
  // Only here has every future been waited for, so no run can still need these files.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bw::robust
