// The options that the README's synopsis and the documents name are the ones each command's
// --help lists, and the other way round.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/file_text.h"
#include "support/run_binary.h"

namespace bw::test {
namespace {

using Options = std::set<std::string>;

std::string document(const std::string& name) {
  return file_text(std::filesystem::path(BW_ASSETS_DIR) / ".." / name);
}

// The lines of `text` from the heading `heading` to the next heading of the same level.
std::string section(const std::string& text, const std::string& heading) {
  const size_t from = text.find("\n" + heading + "\n");
  if (from == std::string::npos) return {};
  const size_t to = text.find("\n## ", from + heading.size() + 2);
  return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

Options options_in(const std::string& text) {
  Options found;
  static const std::regex option("--[a-z][a-z-]*");
  for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
    found.insert(it->str());
  return found;
}

// The options of table rows that start with one, from the first cell of each.
Options table_options(const std::string& text) {
  Options found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("| `-")) found.merge(options_in(line.substr(0, line.find(" |", 2))));
  return found;
}

// The README's synopsis of one command: its line and the lines that continue it.
Options synopsis(const std::string& command) {
  Options found;
  std::istringstream lines(section(document("README.md"), "## Command line"));
  static const std::regex starts("bunnyworks \\[?([a-z]+)");
  bool in_command = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("    ")) continue;
    std::smatch m;
    if (line.find("bunnyworks") != std::string::npos)
      in_command = std::regex_search(line, m, starts) && m[1] == command;
    if (in_command) found.merge(options_in(line));
  }
  return found;
}

Options help_options(const std::string& command) {
  const BinaryRun help = run_bunnyworks(command + " --help");
  EXPECT_EQ(help.code, 0) << help.out;
  Options found;
  std::istringstream lines(help.out);
  static const std::regex option("^  (?:-h,)?(--[a-z][a-z-]*)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, option) && m[1] != "--help") found.insert(m[1]);
  }
  return found;
}

TEST(DocumentedOptions, TheReadmeAndTheDocumentsNameEveryOptionOfEachCommandAndNoOther) {
  const std::string cli = document("docs/cli.md");
  const std::string bot = document("docs/bot.md");
  const Options play = help_options("play");
  EXPECT_TRUE(play.contains("--scenes") && play.contains("--record")) << "the help is read";
  EXPECT_EQ(synopsis("play"), play) << "README.md";
  Options play_doc = table_options(section(cli, "## play"));
  play_doc.merge(table_options(section(cli, "## Window options")));
  EXPECT_EQ(play_doc, play) << "docs/cli.md";

  EXPECT_EQ(synopsis("bot"), help_options("bot")) << "README.md";
  EXPECT_EQ(table_options(section(bot, "## Options")), help_options("bot")) << "docs/bot.md";

  EXPECT_EQ(synopsis("eases"), help_options("eases")) << "README.md";
  std::istringstream lines(cli);
  Options eases_doc;
  for (std::string line; std::getline(lines, line);)
    if (line.find("bunnyworks eases") != std::string::npos) eases_doc.merge(options_in(line));
  EXPECT_EQ(eases_doc, help_options("eases")) << "docs/cli.md";
}

}  // namespace
}  // namespace bw::test
