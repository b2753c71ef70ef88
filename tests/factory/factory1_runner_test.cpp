// The pouring test scene played by the game's own binary from a script, as a developer would
// run it: three bunnies and their machines, the next button, the transition, the second next
// button.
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
  const test::BinaryRun& r = played.run;
  std::stringstream scene(played.scene_dump);

  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(test::occurrences(r.out, " info Call Next\n"), 1) << r.out;
  // The manager's own later next call names no scene, which asks for nothing; the second next
  // button's LoadScene leads on.
  EXPECT_EQ(r.out.find(" error "), std::string::npos) << r.out;
  EXPECT_NE(scene.str().find("\"scene\": \"Factory3Test\""), std::string::npos) << scene.str();
  EXPECT_EQ(r.out.find(" warning "), std::string::npos) << r.out;
}

}  // namespace
}  // namespace bw
