// Every refusal says what was wrong and what would be right: the nearest option, command,
// script command or scene, with the binary as a newcomer runs it.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/scene_folder.h"

namespace bw::test {
namespace {

// Runs the binary once for each wrong command line and checks its exit code and a telling part of
// its message. The script cases read files written to a scene folder beforehand; the others need
// only their arguments. The runs go side by side as separate processes and are collected in table
// order, so a failure is reported under its own arguments. The help test then checks which
// defaults and type names the user gets to see.
TEST(Refusals, EachWrongInputIsNamedWithTheNearestRightOne) {
  SceneFolder scripts;
  scripts.add_text("tapp", "wait 1\ntapp 0 0\n");
  scripts.add_text("touch", "touch-bgein 0 1 1\n");
  // Starts with a space and ends with a slash, so that "play", this text and a file name join into
  // one command line.
  const std::string script = " --headless --prefs :memory: --script " + scripts.path() + "/";
  // For cases refused only after the run has begun; a tenth of a second keeps such a run short.
  const std::string quick = "play --headless --prefs :memory: --seconds 0.1 ";
  const struct {
    std::string args;
    // 2 when the arguments or a script line are refused, 1 when a scene is missing or the dump
    // cannot be written.
    int code;
    // Only a part of the output, so a long list may be cut off after its first entry. The literals
    // with \xff are split because a hex escape would also swallow the "ad" of "adless".
    std::string message;
  } cases[] = {
      // options, of each command and without one
      {"play --headles", 2, "unknown option '--headles' of play (did you mean '--headless'?)"},
      {"--headles", 2, "unknown option '--headles' of play (did you mean '--headless'?)"},
      {"play --scnee MainMenu", 2, "unknown option '--scnee' of play (did you mean '--scene'?)"},
      {"play --sound-lgo", 2, "(did you mean '--sound-log'?)"},
      {"play --no-shiped-scenes", 2, "(did you mean '--no-shipped-scenes'?)"},
      {"bot --jbos 2", 2, "unknown option '--jbos' of bot (did you mean '--jobs'?)"},
      {"eases --sgv x.svg", 2, "unknown option '--sgv' of eases (did you mean '--svg'?)"},
      {"play --h\xff"
       "adless",
       2,
       "unknown option '--h\\xff"
       "adless'"},
      {"play --headless MainMenu", 2, "unexpected 'MainMenu': every value follows the option"},
      // commands
      {"plya", 2, "unknown command 'plya' (did you mean 'play'?); the commands are play, "},
      {"bto --seeds 1", 2, "unknown command 'bto' (did you mean 'bot'?)"},
      // script lines
      {"play" + script + "tapp.json", 2,
       "tapp.json:2: unknown command 'tapp' (did you mean 'tap'?); the commands are"},
      {"play" + script + "touch.json", 2,
       "touch.json:1: unknown command 'touch-bgein' (did you mean 'touch-begin'?)"},
      // scene names
      {quick + "--scene Mainmenu", 1,
       "no scene named 'Mainmenu' (did you mean 'MainMenu'?); staying in ''; the scenes there "
       "are: FactoryScene1, "},
      {quick + "--scene FactoryScene9", 1, "(did you mean 'FactoryScene1'?)"},
      // values
      {"play --headless --seconds 1\xff", 2, "--seconds: '1\\xff' is not a number"},
      {quick + "--dump-scene /none/\xfe.json", 1, "--dump-scene: cannot write /none/\\xfe.json"},
      {"bot --jobs 2.5", 2, "--jobs: '2.5' is not a whole number"},
      {"play --headless --seconds 1e9", 2,
       "--seconds: '1e9' is out of range: give a number from 0 to 86400"},
  };
  std::vector<std::future<BinaryRun>> runs;
  // The async policy starts each run at once instead of waiting for get(). Capturing c by
  // reference is sound because it names an element of cases, which outlives the futures.
  for (const auto& c : cases)
    runs.push_back(std::async(std::launch::async, [&c] { return run_bunnyworks(c.args); }));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].args);
    // A future gives its result only once, so it is kept for the three checks.
    const BinaryRun r = runs[i].get();
    EXPECT_EQ(r.code, cases[i].code) << r.out;
    EXPECT_NE(r.out.find(cases[i].message), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("not expected"), std::string::npos) << r.out;
  }
}

// Help shows plain types and the defaults, and does not tie scripts to headless runs.
TEST(Refusals, HelpShowsPlainTypesAndDefaults) {
  const BinaryRun help = run_bunnyworks("play --help");
  ASSERT_EQ(help.code, 0) << help.out;
  // The space after S stops a longer placeholder from matching, and "(default 10" is left open so
  // that more text may follow the number.
  for (const char* part :
       {"--seconds S ", "0 to 86400 (default 10", "--step S ", "(default 1/60)", "--scene NAME ",
        "(default MainMenu)", "--window-size WxH ", "(default 1280x720)"})
    EXPECT_NE(help.out.find(part), std::string::npos) << part << "\n" << help.out;
  for (const char* part : {"FLOAT", "TEXT", "UINT", ":FINITE", "(headless)"})
    EXPECT_EQ(help.out.find(part), std::string::npos) << part << "\n" << help.out;
}

}  // namespace
}  // namespace bw::test
