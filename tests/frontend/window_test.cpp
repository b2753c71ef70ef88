// The game as a program: the window without a screen or a sound card, screenshots, options.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "frontend/screenshot.h"
#include "support/run_binary.h"
#include "support/temp_folder.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

using Result = test::BinaryRun;

// Takes the environment first and the arguments second, the reverse of run_bunnyworks. Both are
// plain strings, so a call with the two swapped would still compile.
Result run(const std::string& env, const std::string& args) {
  return test::run_bunnyworks(args, env);
}

int count(const std::string& text, const std::string& part) {
  return test::occurrences(text, part);
}

// SDL's dummy video driver stands in for a display; the audio driver finds no device.
TEST(Window, OpensWithoutASoundCardAndSaysSoOnce) {
  Result r = run("DISPLAY=:bw-test SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=no-such-device",
                 "play --scene Sandbox --seconds 0.2 --prefs :memory:");
  EXPECT_EQ(r.code, 0) << r.out;
  // A count of exactly 1 fails both when the warning is missing and when it is repeated.
  EXPECT_EQ(count(r.out, "warning no audio device"), 1) << r.out;
  EXPECT_EQ(count(r.out, "the game runs silent"), 1) << r.out;
  // The dummy driver has to count as a display here; a fall back to headless would leave the
  // window untested.
  EXPECT_EQ(count(r.out, "running headless"), 0) << r.out;
}

// The loader names every library it opens; a headless run opens none of the window's.
TEST(Window, HeadlessRunsLoadNoWindowLibraries) {
  // LD_DEBUG=files makes the dynamic loader print the libraries it opens, and that text is
  // searched in the captured output.
  Result headless = run("LD_DEBUG=files", "play --headless --seconds 0.1 --prefs :memory:");
  EXPECT_EQ(headless.code, 0) << headless.out;
  EXPECT_EQ(count(headless.out, "libSDL2"), 0) << headless.out;
  EXPECT_EQ(count(headless.out, "bunnyworks_window"), 0) << headless.out;
  // The process id in the file name keeps test processes running side by side from writing the
  // same picture.
  Result shot = run("LD_DEBUG=files", "play --seconds 0.1 --prefs :memory: --screenshot " +
                                          (fs::temp_directory_path() /
                                           ("bw_headless-" + std::to_string(::getpid()) + ".png"))
                                              .string());
  EXPECT_EQ(shot.code, 0) << shot.out;
  // This is the counter-check for the zero counts above: it shows that the loader's lines do reach
  // the captured output and that SDL would be seen in them.
  EXPECT_GT(count(shot.out, "libSDL2"), 0) << shot.out;
}

TEST(Window, WithoutADisplayTheGameRunsHeadless) {
  // env -u removes both variables, so the display of a desktop session that runs the tests is not
  // inherited.
  Result r = run("env -u DISPLAY -u WAYLAND_DISPLAY",
                 "play --scene Sandbox --seconds 0.1 --prefs :memory:");
  EXPECT_EQ(r.code, 0) << r.out;
  // rfind with position 0 can only match at the very start, so this must be the first line
  // printed.
  EXPECT_EQ(r.out.rfind("no window available: running headless\n", 0), 0u) << r.out;
}

TEST(Window, ScreenshotsNeedNoDisplayAndRepeatExactly) {
  const test::TempFolder folder("bw-window-test");
  const fs::path& dir = folder.path();
  std::string a = (dir / "a.png").string(), b = (dir / "b.png").string();
  for (const std::string& file : {a, b}) {
    Result r = run("env -u DISPLAY -u WAYLAND_DISPLAY",
                   "play --scene Sandbox --seconds 1 --prefs :memory: --screenshot " + file);
    // An ASSERT, so that a failed run ends the test before its picture is read.
    ASSERT_EQ(r.code, 0) << r.out;
  }
  std::string error;
  std::optional<Image> first = read_png(a, error), second = read_png(b, error);
  ASSERT_TRUE(first && second) << error;
  EXPECT_EQ(first->width, 1280);
  EXPECT_EQ(first->height, 720);
  // Compares the decoded pixels of two separate runs, so any difference in what was drawn after
  // one second fails, however small.
  EXPECT_EQ(first->rgba, second->rgba);
}

TEST(Window, BadWindowOptionsAreRefused) {
  Result r =
      run("DISPLAY=:bw-test SDL_VIDEODRIVER=dummy", "play --scene Sandbox --window-size 12by9");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("--window-size '12by9': write WIDTHxHEIGHT"), std::string::npos) << r.out;
  Result shot = run("", "play --scene Sandbox --seconds 0 --screenshot /nonexistent/dir/x.png");
  // A picture that cannot be written exits with 1, while a malformed option above exits with 2.
  EXPECT_EQ(shot.code, 1);
  EXPECT_NE(shot.out.find("cannot write /nonexistent/dir/x.png"), std::string::npos) << shot.out;
}

}  // namespace
}  // namespace bw
