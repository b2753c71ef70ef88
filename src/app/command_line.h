// The parts of the command line that every command shares: plain checks of option values, and
// refusals that say what was wrong and what would be right.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace bw {

// A finite number from `low` to `high` (CLI11's own range check lets "nan" through).
CLI::Validator number_from(double low, double high);
// A whole number from `low` to `high`.
CLI::Validator whole_number_from(int low, int high);
// A whole number from 0 to 18446744073709551615 (CLI11 turns "-1" into the largest one).
CLI::Validator whole_number();
// Not empty; `hint` says what to give instead.
CLI::Validator not_empty(std::string hint);

// Parses `args` (the program's arguments after its name, starting with a command) with `cli`.
// Help goes to stdout and returns 0; a refusal goes to stderr, names the nearest right option
// or command, and returns 2. Returns -1 when the parse succeeded.
int parse_command_line(CLI::App& cli, std::vector<std::string> args, bool command_was_given);

// The message for a refused command line, without the program's name; exposed for tests.
std::string refusal_message(CLI::App& cli, const std::vector<std::string>& args,
                            bool command_was_given, const CLI::ParseError& error);

}  // namespace bw
