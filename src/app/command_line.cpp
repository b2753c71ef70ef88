/*
 * Checks option values and words the refusals around CLI11's parser. A validator returns an empty
 * string to accept a value and a message to reject it. parse_command_line() hands a failed parse
 * to refusal_message(), which for leftover words goes through the arguments again to find the
 * first one the command does not know.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/log.h"
#include "platform/parse_whole.h"
#include "platform/reflect.h"

namespace bw {

namespace {

// Empty when no name is close enough, so callers can append the result unconditionally.
std::string nearest(std::string_view word, const std::vector<std::string>& names) {
  const std::vector<std::string_view> views(names.begin(), names.end());
  const auto near = closest_name(word, views);
  return near ? " (did you mean '" + std::string(*near) + "'?)" : "";
}

// A stream's default six significant digits keep bounds short: 0.0001 and 86400 print as they are
// written here.
std::string number_text(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// With a filter CLI11 returns the defined subcommands that pass it; without one it would return
// only those already parsed.
std::vector<CLI::App*> commands_of(CLI::App& cli) {
  return cli.get_subcommands([](CLI::App*) { return true; });
}

// CLI11 stores names without dashes; they are put back so the names compare with words as typed.
std::vector<std::string> option_names(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::Option* o : command.get_options()) {
    for (const std::string& l : o->get_lnames()) names.push_back("--" + l);
    for (const std::string& s : o->get_snames()) names.push_back("-" + s);
  }
  return names;
}

// The first word that the command line's command does not know, said with the nearest one.
std::string unexpected_word(CLI::App& cli, const std::vector<std::string>& args,
                            bool command_was_given) {
  std::vector<std::string> commands;
  for (CLI::App* sub : commands_of(cli)) commands.push_back(sub->get_name());
  // The top-level app stands in when args[0] names no command.
  CLI::App* command = &cli;
  for (CLI::App* sub : commands_of(cli))
    if (!args.empty() && sub->check_name(args[0])) command = sub;
  const std::string help = "; 'bunnyworks " + command->get_name() + " --help' lists every option";
  // args[0] is the command itself, so the search starts after it.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word.size() > 1 && word[0] == '-') {
      // "--seed=5" is looked up as "--seed"; without '=' the whole word is the name.
      const std::string name = word.substr(0, word.find('='));
      const CLI::Option* option = command->get_option_no_throw(name);
      if (!option)
        return "unknown option " + in_quotes(name) + " of " + command->get_name() +
               nearest(name, option_names(*command)) + help;
      // Equal sizes mean there was no '=', so the value is the next word: "--seed 5" skips the 5,
      // "--seed=5" skips nothing more.
      if (option->get_items_expected_max() > 0 && name.size() == word.size()) ++i;  // its value
      continue;
    }
    // With no command typed, a bare first word is taken for a misspelt command.
    if (i == 1 && !command_was_given) {
      std::string all;
      for (const std::string& c : commands) all += (all.empty() ? "" : ", ") + c;
      return "unknown command " + in_quotes(word) + nearest(word, commands) +
             "; the commands are " + all;
    }
    return "unexpected " + in_quotes(word) + ": every value follows the option it belongs to" +
           help;
  }
  return "unexpected arguments" + help;
}

}  // namespace

namespace {

CLI::Validator checked_number(double low, double high, bool whole) {
  return CLI::Validator(
      [low, high, whole](std::string& s) -> std::string {
        const char* start = s.c_str();
        char* end = nullptr;
        const double value = std::strtod(start, &end);
        // end == start catches text with no number, *end catches a tail as in "12x", and isfinite
        // catches "nan", "inf" and overflow.
        if (end == start || *end || !std::isfinite(value) || (whole && value != std::floor(value)))
          return raw_quotes(s) + (whole ? " is not a whole number" : " is not a number");
        // Both bounds are themselves allowed.
        if (value < low || value > high)
          return raw_quotes(s) + " is out of range: give " +
                 (whole ? "a whole number" : "a number") + " from " + number_text(low) + " to " +
                 number_text(high);
        return {};
      },
      "");
}

}  // namespace

CLI::Validator number_from(double low, double high) { return checked_number(low, high, false); }

CLI::Validator whole_number_from(int low, int high) { return checked_number(low, high, true); }

CLI::Validator whole_number() {
  return CLI::Validator(
      [](std::string& s) -> std::string {
        // Parsed as an integer, because a double cannot hold every value up to
        // 18446744073709551615 exactly.
        return parse_whole<uint64_t>(s)
                   ? ""
                   : raw_quotes(s) + ": give a whole number from 0 to 18446744073709551615";
      },
      "");
}

// The lambda copies hint, since the validator outlives this call.
CLI::Validator not_empty(std::string hint) {
  return CLI::Validator(
      [hint](std::string& s) -> std::string { return s.empty() ? "empty: " + hint : ""; }, "");
}

std::string refusal_message(CLI::App& cli, const std::vector<std::string>& args,
                            bool command_was_given, const CLI::ParseError& error) {
  if (dynamic_cast<const CLI::ExtrasError*>(&error))
    return unexpected_word(cli, args, command_was_given);
  return printable(error.what());
}

int parse_command_line(CLI::App& cli, std::vector<std::string> args, bool command_was_given) {
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them backwards
  // CallForHelp derives from ParseError, so it must be caught first or a request for help would be
  // refused with code 2.
  try {
    cli.parse(reversed);
  } catch (const CLI::CallForHelp& help) {
    return cli.exit(help);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "bunnyworks: %s\n",
                 refusal_message(cli, args, command_was_given, e).c_str());
    return 2;
  }
  return -1;
}

}  // namespace bw
