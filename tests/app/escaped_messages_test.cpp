// Bytes that are not UTF-8 and control bytes in paths, names and lines show as \xHH, once, in
// the log and in the messages of the store, scripts, recordings, scenes and output files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "support/run_binary.h"
#include "support/temp_folder.h"

namespace bw {
namespace {

TEST(EscapedMessages, OddBytesShowAsHexOnceEverywhere) {
  const test::TempFolder folder("bw-escape");
  const std::string dir = folder.path().string();
  std::ofstream(dir + "/bad\xff\x1b.sqlite") << "not a store";
  std::ofstream(dir + "/s\xff.txt") << "jump\x07 1\n";
  std::ofstream(dir + "/rec.txt") << "scene MainMenu\nads fill=\xff\nframe 0.5 0.5\n";
  ASSERT_EQ(mkfifo((dir + "/f\xff").c_str(), 0600), 0);
  const std::string quiet = "play --headless --seconds 0.1 ";
  const struct {
    std::string args, said;
  } cases[] = {
      {quiet + "--prefs '" + dir + "/bad\xff\x1b.sqlite'",
       "0.000 error prefs: '" + dir + "/bad\\xff\\x1b.sqlite' is not a readable store"},
      {quiet + "--prefs :memory: --scene 'No\xffWhere'", "no scene named 'No\\xffWhere'"},
      {quiet + "--prefs :memory: --script '" + dir + "/s\xff.txt'",
       "bunnyworks: " + dir + "/s\\xff.txt:1: unknown command 'jump\\x07'"},
      {quiet + "--script '" + dir + "/rec.txt'",
       "bunnyworks: " + dir + "/rec.txt:2: ads setting 'fill' has a bad value '\\xff'"},
      {quiet + "--prefs :memory: --script '" + dir + "/f\xff'",
       "bunnyworks: --script: '" + dir + "/f\\xff' is a FIFO, not a file"},
      {quiet + "--prefs :memory: --dump-scene '" + dir + "/n\xff/scene.json'",
       "bunnyworks: --dump-scene: cannot write " + dir + "/n\\xff/scene.json: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const test::BinaryRun run = test::run_bunnyworks(c.args, "timeout 5");
    EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("\\\\x"), std::string::npos) << "escaped twice: " << run.out;
    EXPECT_EQ(run.out.find('\xff'), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace bw
