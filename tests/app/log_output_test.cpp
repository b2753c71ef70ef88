// The log as a watching program sees it through a pipe: each line as soon as it is written.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "support/child_process.h"

namespace bw {
namespace {

TEST(LogOutput, APipeSeesEachLineWhileTheGameStillRuns) {
  test::ChildProcess game([](int out) {
    dup2(out, STDOUT_FILENO);
    // A day of game time: far longer than this test waits.
    execl(BW_BINARY, BW_BINARY, "play", "--headless", "--prefs", ":memory:", "--seconds", "86400",
          static_cast<char*>(nullptr));
  });
  std::string line;
  ASSERT_TRUE(game.read_line(line));
  EXPECT_NE(line.find(" info "), std::string::npos) << line;
  EXPECT_TRUE(game.running()) << "the first line came only when the game ended";
  game.kill(SIGKILL);
  EXPECT_EQ(game.wait(), 128 + SIGKILL);
}

}  // namespace
}  // namespace bw
