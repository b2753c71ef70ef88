// Paths that name something other than a regular file, given as the store or the script: each is
// refused at once, and nothing is created beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/file_text.h"
#include "support/run_binary.h"
#include "support/temp_folder.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

class OddPathsTest : public ::testing::Test {
 protected:
  std::string file(const std::string& name) const { return dir_.file(name); }
  const test::TempFolder dir_{"bw-odd"};
};

TEST_F(OddPathsTest, AFifoADeviceOrAFolderIsRefusedAtOnceWithExitTwo) {
  ASSERT_EQ(mkfifo(file("fifo").c_str(), 0600), 0);
  fs::create_directory(file("folder"));
  std::ofstream(file("huge.txt")) << "wait 1\n";
  fs::resize_file(file("huge.txt"), (size_t{256} << 20) + 1);  // sparse: nothing is written
  const struct {
    std::string option, path, said;
  } cases[] = {
      {"--script", file("fifo"), "--script: '" + file("fifo") + "' is a FIFO, not a file"},
      {"--script", "/dev/zero", "--script: '/dev/zero' is a character device, not a file"},
      // The option's own check comes first for a folder.
      {"--script", file("folder"), "--script: File is actually a directory: " + file("folder")},
      {"--script", file("huge.txt"),
       "--script: '" + file("huge.txt") + "' is larger than the 268435456 bytes it may hold"},
      {"--prefs", file("fifo"), "--prefs '" + file("fifo") + "' is a FIFO, not a file"},
      {"--prefs", "/dev/null", "--prefs '/dev/null' is a character device, not a file"},
      {"--prefs", file("folder"), "--prefs '" + file("folder") + "' is a folder, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option + " " + c.path);
    // A game that waited on the FIFO would be stopped by the timeout, with another code.
    const test::BinaryRun r =
        test::run_bunnyworks("play --headless --seconds 0.1 " + c.option + " '" + c.path + "'" +
                                 (c.option == "--prefs" ? "" : " --prefs :memory:"),
                             "timeout 5");
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find(c.said + "\n"), std::string::npos) << r.out;
  }
  for (const char* beside : {"-journal", "-wal", "-shm", ".damaged"}) {
    EXPECT_FALSE(fs::exists(file("fifo") + beside)) << beside;
    EXPECT_FALSE(fs::exists(std::string("/dev/null") + beside)) << beside;
  }
  EXPECT_TRUE(fs::is_empty(file("folder")));
}

TEST_F(OddPathsTest, AOneByteStoreIsSetAsideLikeAnyDamagedStore) {
  std::ofstream(file("prefs.sqlite")) << "S";
  const test::BinaryRun r = test::run_bunnyworks(
      "play --headless --seconds 0.1 --prefs " + file("prefs.sqlite") + " --dump-prefs",
      "timeout 5");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("error prefs: '" + file("prefs.sqlite") +
                       "' is not a readable store (file is not a database); moved it to '" +
                       file("prefs.sqlite") + ".damaged' and started an empty store"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(test::file_text(file("prefs.sqlite.damaged")), "S");
}

}  // namespace
}  // namespace bw
