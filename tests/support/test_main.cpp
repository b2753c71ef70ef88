// The tests' main: each test process works in a temporary folder of its own, which the games it
// starts inherit (TMPDIR) and which goes at exit, so a run leaves the temporary folder as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  const char* base = std::getenv("TMPDIR");
  std::string dir = std::string(base && *base ? base : "/tmp") + "/bw-test-XXXXXX";
  const bool own = ::mkdtemp(dir.data()) != nullptr;
  if (own) {
    // Open to all, sticky, as the temporary folder itself is: a test plays a game as an
    // unprivileged user, whose store needs room for its temporary files here.
    ::chmod(dir.c_str(), 01777);
    ::setenv("TMPDIR", dir.c_str(), 1);
  }
  testing::InitGoogleMock(&argc, argv);
  const int code = RUN_ALL_TESTS();
  std::error_code ignored;
  if (own) std::filesystem::remove_all(dir, ignored);
  return code;
}
