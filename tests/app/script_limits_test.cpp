// What a script may ask for: bounded game time, any byte in it shown safely in the message.
#include <gtest/gtest.h>

#include <string>

#include "app/script.h"

namespace bw {
namespace {

// Gives short script texts to parse_script and compares the whole message, with no process
// started. The refusal of an unknown command ends with the list of commands, so that tail is kept
// here once and has to change together with the command set.
const std::string kEveryCommand =
    "; the commands are ad-close ad-finish ads drag frame frames gate gate-asked move press "
    "release scene seed "
    "step store tap touch-begin touch-cancel touch-end touch-move wait";

TEST(ScriptLimits, ScriptsWithinBoundsParseAndTheRestNameTheirLine) {
  const struct {
    const char* text;
    std::string error;  // empty: the script parses
  } cases[] = {
      {"wait 86400\n", ""},
      {"frames 5184000\n", ""},
      {"wait 40000\ndrag 0 0 1 1 46400\n", ""},
      {"\xef\xbb\xbfwait 1\n", ""},
      {"\xef\xbb\xbf# a comment first\ntap 0 0\n", ""},
      {"tap 0 0\nwait 1e30\n", "s.txt:2: the script would run past 86400 seconds of game time"},
      {"wait 86400.5\n", "s.txt:1: the script would run past 86400 seconds of game time"},
      {"wait 40000\ndrag 0 0 1 1 46401\n",
       "s.txt:2: the script would run past 86400 seconds of game time"},
      {"frames 2147483647\n", "s.txt:1: the script would let more than 5184000 frames pass"},
      {"frames 5184000\nframes 1\n", "s.txt:2: the script would let more than 5184000 frames pass"},
      {"\x1b[2Jtap 0 0\n", "s.txt:1: unknown command '\\x1b[2Jtap'" + kEveryCommand},
      {"tap 0 \x07\n", "s.txt:1: '\\x07' is not a number; usage: tap X Y"},
      {"tap 0 \xff\xfe\n", "s.txt:1: '\\xff\\xfe' is not a number; usage: tap X Y"},
      {"m\xc3\xb6hre\n", "s.txt:1: unknown command 'm\xc3\xb6hre'" + kEveryCommand},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const bool parsed = parse_script(c.text, "s.txt", error).has_value();
    EXPECT_EQ(parsed, c.error.empty());
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace bw
