// bunnyworks: the game's command line. See docs/cli.md.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/bot_command.h"
#include "app/eases_command.h"
#include "app/road_command.h"
#include "app/runner.h"
#include "app/script.h"
#include "platform/parse_whole.h"

int main(int argc, char** argv) {
  // The log goes to stdout: a pipe sees each line as it is written, also from a game killed later.
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  CLI::App cli{"bunnyworks: bunnies run a chocolate factory and a market stall"};
  cli.require_subcommand(0, 1);

  // CLI11's number checks let "nan" through; game time is counted in frames from these.
  const CLI::Validator finite(
      [](std::string& s) {
        return std::isfinite(std::strtod(s.c_str(), nullptr)) ? "" : "not a finite number: " + s;
      },
      "FINITE");
  // CLI11 turns "-1" into the largest seed and an overlong number into the limit.
  const CLI::Validator seed_range(
      [](std::string& s) {
        return bw::parse_whole<uint64_t>(s) ? ""
                                            : "a whole number from 0 to 18446744073709551615: " + s;
      },
      "SEED");
  // An empty path would silently mean the player's own store.
  const CLI::Validator not_empty(
      [](std::string& s) { return s.empty() ? "give a file, or :memory: for none" : ""; }, "PATH");
  bw::PlayOptions play;
  CLI::App* play_cmd = cli.add_subcommand("play", "Play the game (the default command)");
  play_cmd->add_flag("--headless", play.headless, "Run without a window");
  play_cmd->add_option("--scenes", play.scene_dirs, "A folder of scene files (repeatable)");
  play_cmd->add_option("--scene", play.scene, "The scene to start in");
  play_cmd->add_option("--seed", play.seed, "Seed of the random numbers")->check(seed_range);
  play_cmd->add_option("--prefs", play.prefs, "The store file (:memory: for none)")
      ->check(not_empty);
  play_cmd->add_option("--script", play.script, "An input script (headless)")
      ->check(CLI::ExistingFile);
  play_cmd->add_option("--seconds", play.seconds, "Seconds of game time to run")
      ->check(finite)
      ->check(CLI::Range(0.0, bw::max_game_seconds));
  play_cmd->add_option("--step", play.step, "Seconds of game time per frame")
      ->check(CLI::Range(1e-4, 1e4))
      ->check(finite);
  play_cmd->add_flag("--dump-prefs", play.dump_prefs, "Print every stored key at exit");
  play_cmd->add_option("--dump-scene", play.dump_scene, "Write the hierarchy as JSON at exit");
  play_cmd->add_flag("--quiet-per-frame", play.quiet_per_frame,
                     "Leave out log lines written every frame");
  play_cmd->add_option("--ads", play.ads,
                       "Local ads service settings, e.g. fill=1,latency=0.5,online=1");
  play_cmd->add_flag("--ads-log", play.ads_log, "Print every ads call at exit");
  play_cmd->add_option("--screenshot", play.screenshot,
                       "Draw the scene into this PNG after --seconds of game time, no window");
  play_cmd->add_option("--window-size", play.window_size, "The window's first size, e.g. 1280x720");
  play_cmd->add_flag("--fullscreen", play.fullscreen, "Start in full screen (F11 toggles)");
  play_cmd->add_option("--record", play.record,
                       "In the window: write what the player does into FILE, to replay headless");
  play_cmd
      ->add_option("--gate", play.gate,
                   "Answer the parental gate: pass, fail (headless default) or ask (window)")
      ->check(CLI::IsMember({"pass", "fail", "ask"}));

  bool csv = false;
  std::string svg;
  CLI::App* eases_cmd = cli.add_subcommand("eases", "Print or draw the easing curves");
  eases_cmd->add_flag("--csv", csv, "Print name,t,value for every curve");
  eases_cmd->add_option("--svg", svg, "Draw a sheet of every curve to this SVG file");

  CLI::App* road_cmd =
      cli.add_subcommand("road", "Print the scenes in play order, each with where it leads");

  bw::BotOptions bot;
  CLI::App* bot_cmd = bw::add_bot_command(cli, bot);

  // "play" is the default command: options given without a command are play's.
  std::vector<char*> args(argv, argv + argc);
  static char play_word[] = "play";
  if (argc > 1) {
    const std::string first = argv[1];
    const bool names_command =
        first == "-h" || first == "--help" ||
        !cli.get_subcommands([&](CLI::App* sub) { return sub->check_name(first); }).empty();
    if (!names_command) args.insert(args.begin() + 1, play_word);
  }

  try {
    cli.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::ParseError& e) {
    int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }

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
    if (csv) bw::write_eases_csv(std::cout);
    if (!svg.empty()) {
      std::string error;
      if (!bw::write_eases_svg(svg, &error)) {
        std::fprintf(stderr, "bunnyworks eases: %s\n", error.c_str());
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
