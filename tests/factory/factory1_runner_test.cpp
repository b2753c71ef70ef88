// The pouring test scene played by the game's own binary from a script, as a developer would
// run it: three bunnies and their machines, the next button, the transition, the second next
// button.
#include <gtest/gtest.h>

#include <string>

#include "support/run_binary.h"

namespace bw {
namespace {

// World points of Factory1Test: bunnies at y 2, machines at y 0, the next button slides to
// (3.86, -1.34), the second next button waits at (0, -1.5).
constexpr const char* kScript = R"(# the bunnies are armed after 3.8 s
wait 3.9
tap -4.5 2
wait 0.1
tap -4.5 0
wait 0.3
tap -1.5 2
wait 0.1
tap -1.5 0
wait 0.3
tap 1.5 2
wait 0.1
tap 1.5 0
# 3 s, then 1 s of sliding in
wait 4.2
tap 3.86 -1.34
# the transition's 14.6 s
wait 14.8
tap 0 -1.5
wait 0.2
)";

TEST(Factory1Runner, AScriptPoursThreeMachinesPlaysTheTransitionAndLeaves) {
  const test::ScriptedRun played =
      test::run_scene_script(std::string(BW_TEST_FIXTURES) + "/scenes", "Factory1Test", kScript);
  // The manager's own later next call names no scene, which asks for nothing; the second next
  // button's LoadScene leads on.
  EXPECT_TRUE(test::ended_well_in(played, "Factory3Test"));
  EXPECT_EQ(test::occurrences(played.run.out, " info Call Next\n"), 1) << played.run.out;
}

}  // namespace
}  // namespace bw
