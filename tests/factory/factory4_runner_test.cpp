// The egg-colouring test scene played by the game's own binary from a script, as a developer
// would run it: basket bunny, pop-up button 2, the blue colour, the switch, then the next button.
#include <gtest/gtest.h>

#include <string>

#include "support/run_binary.h"

namespace bw {
namespace {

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
  // The manager's own next operation names no scene, which asks for nothing; the button's
  // LoadScene leads on.
  EXPECT_TRUE(test::ended_well_in(played, "Factory5Test"));
}

}  // namespace
}  // namespace bw
