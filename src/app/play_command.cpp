/*
 * Declares the play command and ties each option to a field of PlayOptions, which the parse then
 * fills directly. Values that can be judged alone are checked here; the texts of --ads and
 * --window-size are taken as they come and parsed when the run is set up.
 */
#include "app/play_command.h"

#include "app/command_line.h"
#include "app/script.h"

namespace bw {

// CLI11 keeps references to the fields of o, so o must outlive the parse. An option that is not
// given leaves its field as it was.
CLI::App* add_play_command(CLI::App& cli, PlayOptions& o) {
  CLI::App* play = cli.add_subcommand("play", "Play the game (the default command)");
  play->add_flag("--headless", o.headless, "Run without a window (also when there is no display)");
  // Without allow_extra_args(false) a list option would go on taking the words after its first
  // value. Here each --scenes takes one folder, and repeats add to the list in order.
  play->add_option("--scenes", o.scene_dirs,
                   "A folder of one's own scenes, searched before the shipped ones; repeatable, "
                   "in order")
      ->type_name("DIR")
      ->allow_extra_args(false);
  play->add_flag("--no-shipped-scenes", o.no_shipped_scenes,
                 "Search only the --scenes folders, not the game's own scenes");
  play->add_option("--scene", o.scene, "The scene to start in (default MainMenu)")
      ->type_name("NAME");
  play->add_option("--seed", o.seed,
                   "Seed of the random numbers, 0 to 18446744073709551615 (default 0 headless, "
                   "drawn in a window)")
      ->type_name("N")
      ->check(whole_number());
  // An empty path means the default store to GameSession, so an empty value typed by the user is
  // refused here.
  play->add_option("--prefs", o.prefs,
                   "The store file; :memory: keeps nothing (default "
                   "$XDG_DATA_HOME/bunnyworks/prefs.sqlite)")
      ->type_name("PATH")
      ->check(not_empty("give a file, or :memory: for none"));
  // The empty description keeps the validator's own wording out of the help; the check still runs.
  play->add_option("--script", o.script, "An input script or a recording, played in the run")
      ->type_name("FILE")
      ->check(CLI::ExistingFile.description(""));
  play->add_option("--seconds", o.seconds,
                   "Game time to run, 0 to 86400 (default 10; with a script, until it ends)")
      ->type_name("S")
      ->check(number_from(0, max_game_seconds));
  // The lower bound keeps the step above zero, so that game time advances with each frame.
  play->add_option("--step", o.step, "Game time per frame, 0.0001 to 10000 (default 1/60)")
      ->type_name("S")
      ->check(number_from(1e-4, 1e4));
  play->add_flag("--dump-prefs", o.dump_prefs, "Print every stored key at exit");
  play->add_option("--dump-scene", o.dump_scene, "Write the hierarchy as JSON at exit")
      ->type_name("FILE");
  play->add_flag("--quiet-per-frame", o.quiet_per_frame, "Leave out log lines written every frame");
  play->add_flag(
      "--sound-log", o.sound_log,
      "Print each sound as it starts and stops, as 'sound TIME start|stop CLIP VOLUME OBJECT'");
  play->add_option("--ads", o.ads,
                   "Local ads service settings, e.g. fill=1,latency=0.5,online=1 (docs/cli.md)")
      ->type_name("SETTINGS");
  play->add_flag("--ads-log", o.ads_log, "Print every ads call at exit");
  // When not given it stays empty, which GameSession reads as fail and with_player_defaults()
  // turns into ask.
  play->add_option("--gate", o.gate,
                   "Answer the parental gate: pass, fail or ask (default fail headless, ask in a "
                   "window)")
      ->type_name("MODE")
      ->check(CLI::IsMember({"pass", "fail", "ask"}).description(""));
  play->add_option("--screenshot", o.screenshot,
                   "No window: run --seconds headless, then draw the scene into this PNG")
      ->type_name("FILE");
  play->add_option("--window-size", o.window_size, "The window's first size (default 1280x720)")
      ->type_name("WxH");
  play->add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 toggles)");
  play->add_option("--record", o.record,
                   "In the window: write what the player does into FILE, to replay headless")
      ->type_name("FILE");
  return play;
}

}  // namespace bw
