// bunnyworks: the game's command line. See docs/cli.md.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/bot_command.h"
#include "app/command_line.h"
#include "app/eases_command.h"
#include "app/play_command.h"
#include "app/road_command.h"
#include "app/runner.h"
#include "platform/log.h"

// Parses the arguments into one set of options per command, then hands over to the chosen
// command's code, whose result becomes the exit code. The commands other than play are dealt with
// first and return, so the code after them can assume play. Within play a screenshot comes before
// the recording check, then a window, with headless as the last resort. Here an exit code of 2
// means the request can't be carried out as given, and 1 that output could not be written.
int main(int argc, char** argv) {
  // The log goes to stdout: a pipe sees each line as it is written, also from a game killed later.
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  CLI::App cli{"bunnyworks: bunnies run a chocolate factory and a market stall", "bunnyworks"};
  cli.require_subcommand(0, 1);
  bw::PlayOptions play;
  bw::add_play_command(cli, play);

  bool csv = false;
  std::string svg;
  CLI::App* eases_cmd = cli.add_subcommand("eases", "Print or draw the easing curves");
  eases_cmd->add_flag("--csv", csv, "Print name,t,value for every curve");
  eases_cmd->add_option("--svg", svg, "Draw a sheet of every curve to this SVG file")
      ->type_name("FILE");

  CLI::App* road_cmd =
      cli.add_subcommand("road", "Print the scenes in play order, each with where it leads");

  bw::BotOptions bot;
  CLI::App* bot_cmd = bw::add_bot_command(cli, bot);

  // "play" is the default command: options given without a command are play's.
  std::vector<std::string> args(argv + 1, argv + argc);
  // Without arguments this is false too, so a bare start becomes play. A leading -h or --help
  // counts as a command so that it is not handed to play as an option.
  const bool names_command =
      !args.empty() &&
      (args[0] == "-h" || args[0] == "--help" ||
       !cli.get_subcommands([&](CLI::App* sub) { return sub->check_name(args[0]); }).empty());
  if (!names_command) args.insert(args.begin(), "play");
  // A result of 0 or more is an exit code; a negative one means carry on.
  if (const int code = bw::parse_command_line(cli, args, names_command); code >= 0) return code;

  if (bot_cmd->parsed()) return bw::run_bot(bot);
  if (road_cmd->parsed()) {
    bw::write_road(std::cout);
    return 0;
  }
  if (eases_cmd->parsed()) {
    if (!csv && svg.empty()) {
      std::fprintf(stderr, "bunnyworks eases: give --csv or --svg FILE\n");
      return 2;
    }
    // The flush is part of the test: buffered text can still fail to be written after the last
    // insertion seemed to succeed.
    if (csv && !(bw::write_eases_csv(std::cout), std::cout.flush())) {
      std::fprintf(stderr, "bunnyworks eases: cannot write the table to standard output\n");
      return 1;
    }
    if (!svg.empty()) {
      std::string error;
      if (!bw::write_eases_svg(svg, &error)) {
        std::fprintf(stderr, "bunnyworks eases: %s\n", bw::printable(error).c_str());
        return 1;
      }
    }
    return 0;
  }

  if (!play.screenshot.empty()) return bw::run_screenshot(play);
  if (!play.record.empty() &&
      (play.headless || !play.screenshot.empty() || !bw::window_available())) {
    std::fprintf(stderr, "bunnyworks: --record writes down a run in the window: there is none\n");
    return 2;
  }
  if (!play.headless) {
    if (!bw::window_size(play.window_size)) return 2;  // also when no window can open
    if (bw::window_available()) return bw::run_windowed(play);
    std::printf("no window available: running headless\n");
  }
  return bw::run_headless(play);
}
