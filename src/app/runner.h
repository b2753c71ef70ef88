// `bunnyworks play`: options, and the headless run of a scene with scripted input.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bw {

struct PlayOptions {
  bool headless = false;
  std::vector<std::string> scene_dirs;  // searched in order, before the shipped scenes
  bool no_shipped_scenes = false;       // search the scene_dirs alone
  std::string scene = "MainMenu";
  std::optional<uint64_t> seed;  // none: 0 headless, drawn at start in a window
  bool log_seed = false;         // say the seed in the log at start
  std::string prefs;             // empty: the user's store; ":memory:" for none
  std::string script;
  std::optional<double> seconds;
  double step = 1.0 / 60.0;
  bool dump_prefs = false;
  std::string dump_scene;
  bool quiet_per_frame = false;
  bool sound_log = false;                // print each sound as it starts and stops
  std::string ads;                       // local ads service settings (parse_ads_settings)
  bool ads_log = false;                  // print the ads service's call record at exit
  std::string screenshot;                // draw the scene into this PNG after `seconds`, no window
  std::string window_size = "1280x720";  // the window's first size, WIDTHxHEIGHT
  bool fullscreen = false;
  std::string record;  // write the window run down in this file as a recording
  std::string gate;    // parental gate: "pass", "fail" or "ask"; empty: ask in a window, else fail
  std::string asset_dir;  // empty: default_asset_dir()
};

class Engine;
class ScriptPlayer;
struct AssetManifest;

// A game set up from the options: classes registered, the log printed, the asset manifests
// read, the store opened and the first scene loaded. The headless loop and the window both run
// its frames; `before_frame` must be called before each one.
struct GameRun {
  Engine& engine;
  const AssetManifest& assets;
  ScriptPlayer& script;
  bool has_script;
  std::optional<double> requested_seconds;
  std::vector<std::pair<std::string, int32_t>> store_at_start;  // before the first scene
  void before_frame();
  // Game time to run for: the options' seconds, else until the script ends (10 s without one).
  double seconds() const;
};
using FrameLoop = std::function<int(GameRun& run)>;

// A game set up from the options and kept, for a front end that runs its frames itself when they
// come due (the browser's animation frames); run_game is this with a loop in between.
class GameSession {
 public:
  explicit GameSession(const PlayOptions& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The game, or null when it could not be set up (then code() says why: 2 for a bad option or
  // script, 1 when the first scene did not load).
  GameRun* run();
  int code() const;
  // Writes what the options ask for at exit (the ads record, the store, the scene dump), ends
  // the game and returns the exit code: `loop_code`, or 1 when an output cannot be written.
  int finish(int loop_code);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The options a player's front end (a window, a page) plays with: the player closes full-screen
// ads and answers the parental gate unless the options say otherwise, and a seed is drawn at
// start, said in the log.
PlayOptions with_player_defaults(const PlayOptions& options);

// Sets the game up, hands it to `loop`, then writes what the options ask for at exit. Returns
// the process exit code.
int run_game(const PlayOptions& options, const FrameLoop& loop);

// Runs headless; prints the log to stdout. Returns the process exit code.
int run_headless(const PlayOptions& options);

// A window's size in pixels.
struct WindowSize {
  int width = 0;
  int height = 0;
};
// "WIDTHxHEIGHT", each from 64 to 16384; otherwise nothing, after saying so on stderr.
std::optional<WindowSize> window_size(const std::string& text);

// True when this build has a window and a display is there.
bool window_available();
// Runs in a window (see docs/window.md); prints the log to stdout.
int run_windowed(const PlayOptions& options);
// Runs headless for `seconds`, then draws the scene into the PNG `options.screenshot`.
int run_screenshot(const PlayOptions& options);

// The default scene folder: assets/scenes of the source tree or beside the executable.
std::string default_scene_dir();
// The folders a run searches for scenes: the options' own, then the shipped folder unless told
// otherwise.
std::vector<std::string> scene_search_path(const std::vector<std::string>& own,
                                           bool no_shipped_scenes, const std::string& shipped);
// The asset folder (sprites, sounds, fonts, scenes), found the same way.
std::string default_asset_dir();

}  // namespace bw
