// The runner keeps the scrolling background's per-frame lines out of its output when asked.
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace bw::test {
namespace {

const std::string kPlay =
    std::string("play --headless --prefs :memory: --no-shipped-scenes --scenes ") + BW_TEST_FIXTURES
    "/scenes --scene EffectsScrolling --seconds 0.5";

TEST(QuietPerFrame, DropsOnlyTheLinesWrittenEveryFrame) {
  BinaryRun loud = run_bunnyworks(kPlay);
  ASSERT_EQ(loud.code, 0) << loud.out;
  EXPECT_EQ(occurrences(loud.out, "info X1 :"), 30);
  EXPECT_NE(loud.out.find("0.500 info X1 :0.25"), std::string::npos) << loud.out;

  BinaryRun quiet = run_bunnyworks(kPlay + " --quiet-per-frame");
  ASSERT_EQ(quiet.code, 0) << quiet.out;
  EXPECT_EQ(occurrences(quiet.out, "X1 :"), 0) << quiet.out;
  EXPECT_EQ(occurrences(quiet.out, "error Tweens: request on 'bad' refused"), 1) << quiet.out;
}

}  // namespace
}  // namespace bw::test
