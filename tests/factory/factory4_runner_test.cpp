// The egg-colouring test scene played by the game's own binary from a script, as a developer
// would run it: basket bunny, pop-up button 2, the blue colour, the switch, then the next button.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/run_binary.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// World points of the test scene: the UI canvas is scaled by 0.025, so grid 2's blue colour
// sits at (251.3, -21 + 50) canvas units once the grid has dropped in.
constexpr const char* kScript = R"(# the introduction takes 5.3 s
wait 5.4
tap -6 -2
wait 1.1
tap 0 2.5
wait 2.1
tap 6.28 0.72
wait 0.6
tap -6 2.5
wait 3.7
tap 6 -4
wait 0.2
)";

TEST(Factory4Runner, AScriptColoursTheEggsAndTheNextButtonLeadsOn) {
  const test::ScriptedRun played =
      test::run_scene_script(std::string(BW_TEST_FIXTURES) + "/scenes", "Factory4Test", kScript);
  const test::BinaryRun& r = played.run;
  std::stringstream scene(played.scene_dump);

  EXPECT_EQ(r.code, 0) << r.out;
  // The manager's own next operation names no scene, which asks for nothing; the button's
  // LoadScene leads on.
  EXPECT_EQ(r.out.find(" error "), std::string::npos) << r.out;
  EXPECT_NE(scene.str().find("\"scene\": \"Factory5Test\""), std::string::npos) << scene.str();
  EXPECT_EQ(r.out.find(" warning "), std::string::npos) << r.out;
}

}  // namespace
}  // namespace bw
