/*
 * Declares the `bot` subcommand and ties its options to the fields of the caller's BotOptions.
 * CLI11 fills those fields while it parses, after this function has returned, so the options
 * object must live until then. A field whose option is not given keeps the value it had. The
 * returned pointer belongs to `cli`.
 */
#include "app/bot_command.h"

#include "app/command_line.h"

namespace bw {

CLI::App* add_bot_command(CLI::App& cli, BotOptions& o) {
  CLI::App* bot = cli.add_subcommand("bot", "Play the game as a child would, seed after seed");
  // The defaults in the help texts are plain words; the real ones are the initial values in
  // BotOptions, so both must change together.
  bot->add_option("--seeds", o.seeds, "How many seeds to play, 1 to 100000 (default 64)")
      ->type_name("N")
      ->check(whole_number_from(1, 100000));
  bot->add_option("--first-seed", o.first_seed, "The first seed; the others follow it (default 1)")
      ->type_name("S")
      ->check(whole_number());
  // The lower bound matters: with 0 jobs, run_bot would start no child and its loop would never
  // end.
  bot->add_option("--jobs", o.jobs, "Seeds played at once, 1 to 64 (default 1)")
      ->type_name("J")
      ->check(whole_number_from(1, 64));
  // Each --scenes takes exactly one folder, so `--scenes a --scenes b` gives a, then b, and a
  // further bare word is not taken as another folder.
  bot->add_option("--scenes", o.scene_dirs,
                  "A folder of one's own scenes, before the shipped ones; repeatable, in order")
      ->type_name("DIR")
      ->allow_extra_args(false);
  bot->add_flag("--no-shipped-scenes", o.no_shipped_scenes,
                "Search only the --scenes folders, not the game's own scenes");
  bot->add_option("--scene", o.scene, "The scene to start in (default MainMenu)")
      ->type_name("NAME");
  // Whether the file exists is not checked while parsing; run_bot does that and returns 2 if it is
  // missing.
  bot->add_option("--prefs", o.prefs,
                  "A store file to start each seed from, copied (default an empty store)")
      ->type_name("FILE");
  bot->add_option("--seconds", o.seconds, "Game time per seed, 0.1 to 1000000 (default 2400)")
      ->type_name("S")
      ->check(number_from(0.1, 1e6));
  bot->add_option("--stuck-seconds", o.stuck_seconds,
                  "Game time without a scene or store change that counts as stuck, 1 to "
                  "1000000 (default 60)")
      ->type_name("S")
      ->check(number_from(1, 1e6));
  bot->add_flag("--trace", o.trace, "Write what the bot saw into the scripts, as comments");
  bot->add_option("--out", o.out, "Folder for each seed's script, log and result (default bot-out)")
      ->type_name("DIR");
  return bot;
}

}  // namespace bw
