/*
 * Builds a game from PlayOptions, runs it with a frame loop and takes it down again. GameSession's
 * constructor checks the settings, creates the engine and loads the scene; only if all of that
 * works does run() give a GameRun, otherwise code() holds the exit code. The headless, windowed
 * and screenshot runs each pass their own loop to run_game(). finish() then writes the requested
 * dumps while the engine still exists and destroys everything in order. Settings found in the
 * script win over the options.
 */
#include "app/runner.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/classes.h"
#include "app/recording.h"
#include "app/script.h"
#include "common/road.h"
#include "platform/ads_service.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/detail/asset_manifest.h"
#include "platform/detail/scene_dump.h"
#include "platform/engine.h"
#include "platform/input_file.h"
#include "platform/log.h"
#include "platform/parse_whole.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/whole_file.h"
#ifdef BW_HAVE_FRONTEND
#include "app/window_loader.h"
#endif

namespace bw {

namespace fs = std::filesystem;

std::string default_asset_dir() {
  std::error_code ec;
  fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path() / "assets";
  // If the link cannot be read, the path is just "assets", relative to the working directory;
  // testing ec first keeps such a folder from being picked up. The source tree's assets are the
  // fallback.
  if (!ec && fs::is_directory(beside / "scenes", ec)) return beside.string();
  return (fs::path(BW_SOURCE_DIR) / "assets").string();
}

std::string default_scene_dir() { return (fs::path(default_asset_dir()) / "scenes").string(); }

// The order is the search order, so the shipped folder goes last.
std::vector<std::string> scene_search_path(const std::vector<std::string>& own,
                                           bool no_shipped_scenes, const std::string& shipped) {
  std::vector<std::string> dirs = own;
  if (!no_shipped_scenes) dirs.push_back(shipped);
  return dirs;
}

namespace {

void print_entry(const LogEntry& e) {
  std::printf("%.3f %s %s\n", e.time, std::string(log_level_name(e.level)).c_str(),
              printable(e.text).c_str());
}

void print_sound(const SoundEvent& e) {
  std::printf("sound %.3f %s %s %g %s\n", e.time, e.start ? "start" : "stop",
              printable(e.clip).c_str(), e.volume, printable(e.object).c_str());
}

// A whole number from `low` to `high`, the whole of `text`.
bool parse_int(std::string_view text, int low, int high, int& out) {
  const std::optional<int> n = parse_whole<int>(text);
  // out keeps its old value when the text is refused.
  if (!n || *n < low || *n > high) return false;
  out = *n;
  return true;
}

}  // namespace

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a whole number. The refusal is printed here, so callers only have to return.
std::optional<WindowSize> window_size(const std::string& text) {
  const size_t x = text.find('x');
  WindowSize size;
  if (x != std::string::npos &&
      parse_int(std::string_view(text).substr(0, x), 64, 16384, size.width) &&
      parse_int(std::string_view(text).substr(x + 1), 64, 16384, size.height))
    return size;
  std::fprintf(stderr,
               "bunnyworks: --window-size '%s': write WIDTHxHEIGHT, each from 64 to 16384, e.g. "
               "1280x720\n",
               printable(text).c_str());
  return std::nullopt;
}

// Each frame loop calls this before the engine's frame. Audio is brought up to the clock first,
// then the script acts.
void GameRun::before_frame() {
  engine.service<Audio>().pass_time(engine.clock().time());
  script.before_frame(engine);
}

// An explicit time wins. With a script the 0 leaves the length to the script; otherwise the run
// lasts 10 seconds.
double GameRun::seconds() const { return requested_seconds.value_or(has_script ? 0.0 : 10.0); }

// run is built from the engine, the assets and the player, so it is declared after them and would
// be destroyed before them.
struct GameSession::State {
  explicit State(const PlayOptions& o) : options(o) {}
  const PlayOptions options;
  int code = 0;
  std::optional<std::vector<ScriptCommand>> script;
  AssetManifest assets;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<ScriptPlayer> player;
  std::optional<GameRun> run;
  bool finished = false;
};

GameSession::GameSession(const PlayOptions& o) : state_(std::make_unique<State>(o)) {
  State& s = *state_;
  // The script is read and parsed before anything else is set up, so a faulty one ends the session
  // with code 2 before an engine exists.
  if (!o.script.empty()) {
    std::string error;
    std::optional<std::string> text = read_input_file(o.script, error, max_script_bytes);
    if (!text) {
      std::fprintf(stderr, "bunnyworks: --script: %s\n", error.c_str());
      s.code = 2;
      return;
    }
    s.script = parse_script(*text, o.script, error);
    if (!s.script) {
      std::fprintf(stderr, "bunnyworks: %s\n", error.c_str());
      s.code = 2;
      return;
    }
  }
  // Opening a FIFO or a device as the store would wait or write beside it.
  if (const std::string kind = not_a_file(o.prefs); !kind.empty()) {
    std::fprintf(stderr, "bunnyworks: --prefs '%s' is %s, not a file\n", printable(o.prefs).c_str(),
                 kind.c_str());
    s.code = 2;
    return;
  }
  // A recording brings the settings its run started from.
  const ScriptSettings recorded = s.script ? script_settings(*s.script) : ScriptSettings{};
  std::string ads_error;
  const std::optional<LocalAdsSettings> ads =
      parse_ads_settings(recorded.ads.value_or(o.ads), &ads_error);
  if (!ads) {
    std::fprintf(stderr, "bunnyworks: --ads: %s\n", printable(ads_error).c_str());
    s.code = 2;
    return;
  }
  // An empty option means fail at this point; a windowed run has already replaced it with ask.
  const std::optional<GateMode> gate =
      parse_gate_mode(recorded.gate.value_or(o.gate.empty() ? "fail" : o.gate));
  if (!gate) {
    std::fprintf(stderr, "bunnyworks: --gate '%s': write pass, fail or ask\n",
                 printable(o.gate).c_str());
    s.code = 2;
    return;
  }
  // The component classes have to be registered before load_now() builds a scene from them.
  register_all_classes();
  Log::set_capture(false);
  const bool quiet = o.quiet_per_frame;
  // The sink outlives this constructor, so it holds its own copy of the flag. finish() removes it.
  Log::set_sink([quiet](const LogEntry& e) {
    if (!(quiet && e.per_frame)) print_entry(e);
  });

  std::vector<std::string> asset_errors;
  const std::string asset_dir = o.asset_dir.empty() ? default_asset_dir() : o.asset_dir;
  s.assets = load_asset_manifests(asset_dir, asset_errors);
  // Manifest errors are logged but do not stop the run. The sink is already in place, so they get
  // printed.
  for (const std::string& e : asset_errors) Log::error(e);
  apply_asset_manifest(s.assets);

  EngineConfig config;
  config.step = recorded.step.value_or(o.step);
  config.seed = recorded.seed.value_or(o.seed.value_or(0));
  config.prefs_path = o.prefs.empty() ? Prefs::default_path() : o.prefs;
  // A replay has to start from the recorded store, and this way it neither reads nor changes the
  // player's file.
  if (recorded.recording) config.prefs_path = ":memory:";  // filled from the recording
  config.real_clock = recorded.recording;
  config.scene_dirs = scene_search_path(o.scene_dirs, o.no_shipped_scenes,
                                        (fs::path(asset_dir) / "scenes").string());
  s.engine = std::make_unique<Engine>(config);
  Engine& engine = *s.engine;
  // Its `online` is also the platform's reachability (EngineConfig::online).
  engine.service<AdsService>().configure(*ads);
  engine.service<App>().gate().set_mode(*gate);
  // The recorded values must be in the store before the scene loads and before the snapshot below
  // is taken.
  for (const auto& [key, value] : recorded.store) engine.prefs().set(key, value);
  if (o.log_seed || recorded.recording) Log::info("seed " + std::to_string(config.seed));
  if (o.sound_log) engine.service<Audio>().set_sound_sink(print_sound);
  // Taken before the scene loads, so that a new recording lists the store as the run found it,
  // without changes made by the scene.
  const std::vector<std::pair<std::string, int32_t>> store = engine.prefs().all();
  // Code 1 tells a scene that failed to load from the wrong options above, which give 2. run stays
  // empty although the engine exists.
  if (!engine.scenes().load_now(recorded.scene.value_or(o.scene))) {
    s.code = 1;
    return;
  }
  // Made even without a script, from an empty command list, so the loops can use the player
  // without a check.
  s.player = std::make_unique<ScriptPlayer>(s.script ? *s.script : std::vector<ScriptCommand>{});
  s.player->set_recording(recorded.recording);
  // Filled last: a non-null run() therefore means the whole setup succeeded.
  s.run.emplace(GameRun{engine, s.assets, *s.player, s.script.has_value(), o.seconds, store});
}

// Does nothing after an explicit finish(). For a session left early it still writes the dumps and
// releases the engine.
GameSession::~GameSession() { finish(state_->code); }

GameRun* GameSession::run() { return state_->run ? &*state_->run : nullptr; }

int GameSession::code() const { return state_->code; }

// loop_code counts only if the setup succeeded, and only in the first call; later calls return the
// stored code.
int GameSession::finish(int loop_code) {
  State& s = *state_;
  if (s.finished) return s.code;
  s.finished = true;
  if (s.run) {
    s.code = loop_code;
    const PlayOptions& o = s.options;
    Engine& engine = *s.engine;
    engine.service<Audio>().pass_time(engine.clock().time());  // sounds that ended last
    if (o.ads_log)
      for (const AdsCall& call : engine.service<AdsService>().local().calls())
        std::printf("ads %.3f %s %s\n", call.time, call.what.c_str(), call.args.c_str());
    if (o.dump_prefs)
      for (const auto& [key, value] : engine.prefs().all())
        std::printf("%s=%d\n", key.c_str(), value);
    std::string error;
    // A dump that cannot be written turns the exit code into 1, whatever the loop returned.
    if (!o.dump_scene.empty() && !write_whole_file(o.dump_scene, dump_scene_json(engine), error)) {
      std::fprintf(stderr, "bunnyworks: --dump-scene: %s\n", error.c_str());
      s.code = 1;
    }
  }
  // Noted before the engine is reset. An engine exists only once the log sink has been installed,
  // so without one there is no sink to remove.
  const bool set_up = s.engine != nullptr;
  // The run refers to the player and the engine, so it goes first and the engine last.
  s.run.reset();
  s.player.reset();
  s.engine.reset();
  if (set_up) {
    std::fflush(stdout);
    // Removed only after the engine is gone, so lines logged during its destruction are still
    // printed.
    Log::set_sink(nullptr);
  }
  return s.code;
}

// The loop is not called when the setup failed. The GameRun it gets is destroyed by finish(), so
// the loop must not keep a reference to it.
int run_game(const PlayOptions& o, const FrameLoop& loop) {
  GameSession session(o);
  GameRun* run = session.run();
  return session.finish(run ? loop(*run) : session.code());
}

namespace {

// Whether "key=value,key=value" text sets `key`.
bool names_setting(const std::string& settings, const std::string& key) {
  // rfind at position 0 is a test for a prefix. In "fill=1,player=0" the second item matches the
  // key "player"; "players=1" would not, as the '=' is part of what is compared.
  std::stringstream items(settings);
  std::string item;
  while (std::getline(items, item, ','))
    if (item.rfind(key + "=", 0) == 0) return true;
  return false;
}

}  // namespace

// Afterwards gate is not empty and seed has a value; run_windowed() relies on the latter when it
// dereferences the seed for the recording.
PlayOptions with_player_defaults(const PlayOptions& o) {
  // The player closes full-screen ads, unless --ads says otherwise...
  PlayOptions played = o;
  // "fill=1" becomes "player=1,fill=1"; text that already sets player is left as it is.
  if (!names_setting(o.ads, "player"))
    played.ads = o.ads.empty() ? "player=1" : "player=1," + o.ads;
  // ... and answers the parental gate, unless --gate says otherwise.
  if (played.gate.empty()) played.gate = "ask";
  // Each start plays other customers, and says which: any run can be played again.
  if (!played.seed) played.seed = std::random_device()();
  played.log_seed = true;
  return played;
}

namespace {

// Fixed frames until the script is done and the time has passed (held frames count: an ad that
// waits for nobody ends), at least `min_frames`.
void run_fixed_frames(GameRun& run, uint64_t min_frames = 0) {
  // At the default step of 1/60, ten seconds come to about 600 frames.
  const uint64_t last = std::max(run.engine.clock().frame_at(run.seconds()), min_frames);
  // Both conditions must be met, so a script longer than --seconds still plays to its end, and a
  // shorter one is followed by idle frames.
  while (!run.script.done() || run.engine.clock().ticks() < last) {
    run.before_frame();
    run.engine.frame();
  }
}

}  // namespace

int run_headless(const PlayOptions& o) {
  return run_game(o, [](GameRun& run) {
    run_fixed_frames(run);
    return 0;
  });
}

#ifdef BW_HAVE_FRONTEND

namespace {

// The window module, or null after saying why it is missing.
const WindowModule* loaded_window_module() {
  std::string error;
  const WindowModule* module = window_module(error);
  if (!module) std::fprintf(stderr, "bunnyworks: %s\n", printable(error).c_str());
  return module;
}

}  // namespace

// A missing module is reported on stderr even though this only asks a question.
bool window_available() {
  const WindowModule* module = loaded_window_module();
  return module && module->display_available();
}

int run_windowed(const PlayOptions& o) {
  const WindowModule* module = loaded_window_module();
  if (!module) return 1;
  WindowOptions window;
  // Checked before the session starts, so a bad size opens no window and no store.
  const std::optional<WindowSize> size = window_size(o.window_size);
  if (!size) return 2;
  window.width = size->width;
  window.height = size->height;
  window.font_dir = (fs::path(default_asset_dir()) / "fonts").string();
  // Passed on as given, without the 10 seconds that GameRun::seconds() would fill in.
  window.seconds = o.seconds;
  window.fullscreen = o.fullscreen;
  window.scenes_after = [](const std::string& scene) { return road_scenes_after(scene); };
  const PlayOptions windowed = with_player_defaults(o);
  // Written whole at the end; a place that cannot take it is said before the run.
  std::ostringstream record;
  if (!o.record.empty()) {
    std::string error;
    if (!can_write_beside(o.record, error)) {
      std::fprintf(stderr, "bunnyworks: --record: %s\n", error.c_str());
      return 1;
    }
  }
  // Capturing by reference works because run_game() calls the loop before it returns.
  return run_game(windowed, [&](GameRun& run) {
    // Created inside the loop because it needs the engine, and gone again before finish() destroys
    // that engine.
    std::optional<Recorder> recorder;
    if (!o.record.empty())
      recorder.emplace(record, run.engine,
                       RecordingStart{windowed.scene, windowed.ads, windowed.gate, *windowed.seed,
                                      windowed.step, run.store_at_start});
    window.after_frame = [&] {
      if (recorder) recorder->after_frame();
    };
    const int code = module->run_window(run.engine, run.assets, window, [&] {
      // The script acts first. The recorder then writes out the previous frame and notes the real
      // time of the one about to run.
      run.before_frame();
      if (recorder) recorder->before_frame();
    });
    if (!recorder) return code;
    // A frame is normally written when the next one begins, so the last one needs this call.
    recorder->finish();
    std::string error;
    // A recording that cannot be saved makes the run fail even if the window closed normally.
    if (write_whole_file(o.record, record.str(), error)) return code;
    std::fprintf(stderr, "bunnyworks: --record: %s\n", error.c_str());
    return 1;
  });
}

int run_screenshot(const PlayOptions& o) {
  const WindowModule* module = loaded_window_module();
  if (!module) return 1;
  // Uses the options unchanged, so the headless defaults hold: seed 0 and a gate that fails.
  return run_game(o, [&o, module](GameRun& run) {
    run_fixed_frames(run, 1);  // at least one frame, so the scene has started
    std::string error;
    const ScreenSize size = screen_size();
    // Drawn inside the loop function, while the session still owns the engine and its scene.
    std::optional<Image> image = module->render_image(
        run.engine, run.assets, (fs::path(default_asset_dir()) / "fonts").string(), size.width,
        size.height, error);
    // Both steps report through the same error string, so one message covers either failure.
    if (!image || !module->write_png(*image, o.screenshot, error)) {
      std::fprintf(stderr, "bunnyworks: %s\n", printable(error).c_str());
      return 1;
    }
    return 0;
  });
}

#else

bool window_available() { return false; }

// Without a frontend the game still runs, but with the headless defaults, since
// with_player_defaults() is not applied.
int run_windowed(const PlayOptions& o) { return run_headless(o); }

// Drawing needs the window module, so there is nothing to fall back on and the command fails with
// code 1.
int run_screenshot(const PlayOptions&) {
  std::fprintf(stderr, "bunnyworks: this build has no frontend: no screenshots\n");
  return 1;
}

#endif

}  // namespace bw
