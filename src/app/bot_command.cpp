/*
 * Declares the `bot` subcommand and ties each option to a field of BotOptions. The parser writes
 * into `o` only when the command line is parsed, after this function has returned, so `o` must
 * outlive the parser; an option not given leaves its field's default.
 */
#include "app/bot_command.h"

namespace bw {

CLI::App* add_bot_command(CLI::App& cli, BotOptions& o) {
  CLI::App* bot = cli.add_subcommand("bot", "Play the game as a child would, seed after seed");
  bot->add_option("--seeds", o.seeds, "How many seeds to play")->check(CLI::Range(1, 100000));
  bot->add_option("--first-seed", o.first_seed, "The first seed (the others follow it)");
  // The lower bound matters: with 0 jobs run_bot() would start no child and never finish its loop.
  bot->add_option("--jobs", o.jobs, "Seeds played at once")->check(CLI::Range(1, 64));
  bot->add_option("--scenes", o.scene_dirs, "A folder of scene files (repeatable)");
  bot->add_option("--scene", o.scene, "The scene to start in");
  bot->add_option("--prefs", o.prefs, "A store file to start each seed from (copied)");
  bot->add_option("--seconds", o.seconds, "Game time per seed")->check(CLI::Range(0.1, 1e6));
  bot->add_option("--stuck-seconds", o.stuck_seconds,
                  "Game time without a scene or store change that counts as stuck")
      ->check(CLI::Range(1.0, 1e6));
  bot->add_flag("--trace", o.trace, "Write what the bot saw into the scripts, as comments");
  bot->add_option("--out", o.out, "Folder for each seed's script, log and result");
  return bot;
}

}  // namespace bw
