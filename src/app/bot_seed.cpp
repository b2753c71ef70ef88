/*
 * Plays the game once for a seed and stores what happened. play_seed sets up a headless run and a
 * log sink, then SeedPlay steps the engine frame by frame; whenever the script player has nothing
 * to do, it looks at the scene, asks Hands for an action, and hands the resulting script lines
 * both to the player and to the script file. Visits, presses, stuck stretches and log lines gather
 * in one SeedResult, which write_result turns into tagged lines and read_result reads back.
 */
#include "app/bot_seed.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/bot_hands.h"
#include "app/bot_view.h"
#include "app/runner.h"
#include "app/script.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object_path.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/whole_file.h"

namespace bw {

namespace fs = std::filesystem;

SeedFiles SeedFiles::in(const std::string& dir, uint64_t seed) {
  // The six names differ only in their ending and fill the struct by position, so their order must
  // follow its members. Seed 7 gets seed-7.txt, seed-7.log and so on.
  const std::string base = (fs::path(dir) / ("seed-" + std::to_string(seed))).string();
  return {base + ".txt",    base + ".log",    base + ".err",
          base + ".result", base + ".sqlite", base + ".keys"};
}

namespace {

// The road is done: the market opened and every level paid out, back at the selection.
bool whole_road_done(Engine& e) {
  // One key that is not 1 keeps the seed playing: UnlockMarket and each of b-2 to b-6 are needed.
  if (e.active_scene_name() != "MainSelection" || e.prefs().get("UnlockMarket") != 1) return false;
  for (int level = 2; level <= 6; ++level)
    if (e.prefs().get("b-" + std::to_string(level)) != 1) return false;
  return true;
}

// Every object of the scene with a button, shown or not.
void collect_buttons(Engine& e, std::set<std::string>& out) {
  std::vector<SceneObject*> stack(e.roots().begin(), e.roots().end());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // Skips the template together with everything below it, since its children are not pushed.
    if (o->is_template()) continue;
    for (const auto& c : o->components())
      if (c->alive() &&
          (c->class_info().name == "UIButton" || c->class_info().name == "SpriteButton")) {
        // The same "scene|key" form as in SeedResult::pressed, so that the report can intersect
        // the two. The break is enough because an object counts once, however many button
        // components it has.
        out.insert(e.active_scene_name() + "|" + object_path(*o));
        break;
      }
    for (SceneObject* child : o->children()) stack.push_back(child);
  }
}

// Gives "12.500 error text", the form that the report splits again at its first two spaces.
std::string format_line(const LogEntry& entry) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f ", entry.time);
  return time + std::string(log_level_name(entry.level)) + " " + entry.text;
}

// Keeps references to the engine, options, script and result, which must all outlive it.
class SeedPlay {
 public:
  SeedPlay(Engine& engine, const BotOptions& options, uint64_t seed, std::ostream& script,
           SeedResult& result)
      : e_(engine),
        o_(options),
        script_(script),
        r_(result),
        hands_(seed * 0x9E3779B97F4A7C15ull + 1),  // apart from the game's own numbers
        player_({}) {}

  void run() {
    // Records the starting scene, which no later change would announce.
    new_scene();
    while (true) {
      // Read before before_frame, which may use up the last commands. If some were still left
      // here, the frame is played even when it is time to stop.
      const bool idle_at_check = player_.done();
      if (!player_.before_frame(e_)) {
        // A replay of the script stops where it has nothing left to do: so does the bot.
        if (stopping()) {
          if (idle_at_check) break;
        } else {
          act();
        }
      }
      e_.frame();
      if (scene_changed()) new_scene();
    }
    // A stretch still open at the end would otherwise go unreported.
    close_stuck();
    r_.end_time = e_.clock().time();
    for (const auto& [key, value] : e_.prefs().all())
      r_.keys.push_back(key + "=" + std::to_string(value));
  }

 private:
  // The limit counts platform time, while visits and stuck stretches are stamped with
  // clock().time().
  bool stopping() const { return e_.clock().platform_time() >= o_.seconds || whole_road_done(e_); }

  bool scene_changed() {
    const Camera* cam = Camera::main(e_);
    SceneObject* now = cam ? &cam->object() : nullptr;
    // Another main camera object counts as a new scene even when the name is the same, which
    // catches a scene that loads again.
    return now != camera_.get() || e_.active_scene_name() != scene_;
  }

  void new_scene() {
    const Camera* cam = Camera::main(e_);
    camera_ = cam ? cam->object().ref() : Ref<SceneObject>();
    const std::string previous = scene_;
    scene_ = e_.active_scene_name();
    SceneVisit visit{scene_, e_.clock().time(), 0};
    if (scene_ == "MarketScene") {
      // Only coming from the selection takes over the chosen level. After pressing b-3 the market
      // is entered at level 3, and coming back to it from the pay-out keeps 3.
      if (previous == "MainSelection") level_ = chosen_;
      visit.level = level_;
    }
    r_.visits.push_back(visit);
    collect_buttons(e_, r_.buttons);
    ++scene_loads_;
  }

  // What changed since the last look: the scene, or a stored key.
  bool changes() {
    std::vector<std::pair<std::string, int32_t>> keys = e_.prefs().all();
    // True at the first look, as new_scene has already counted one load. Each call replaces what
    // it compares with, so it may run only once per look.
    const bool changed = keys != keys_ || scene_loads_ != looked_loads_;
    keys_ = std::move(keys);
    looked_loads_ = scene_loads_;
    return changed;
  }

  void act() {
    look(e_, view_);
    const bool changed = changes();
    const double now = e_.clock().time();
    if (changed) {
      // Before progress_ moves on, because the report of the stretch starts from it.
      close_stuck();
      progress_ = now;
    } else if (!stuck_open_ && now - progress_ >= o_.stuck_seconds && !view_.targets.empty()) {
      stuck_open_ = true;
      std::string what;
      // The length is checked before a key is added, so the list ends with a whole key and may run
      // a little over 300 characters.
      for (const Target& t : view_.targets)
        if (what.size() < 300) what += (what.empty() ? "" : ", ") + t.key;
      stuck_what_ = scene_ + " (could press " + what + ")";
    }
    const Action a = hands_.next(view_, scene_, changed);
    // Idling, a tap anywhere and the end of a drag have no aim; the start of a drag counts as a
    // press on what is dragged.
    if (!a.aim.empty()) {
      r_.pressed.insert(scene_ + "|" + a.aim);
      if (scene_ == "MainSelection") note_choice(a.aim);
    }
    std::string error;
    std::optional<std::vector<ScriptCommand>> commands = parse_script(a.lines, "bot", error);
    if (!commands) {
      Log::error("bot: " + error);  // a fault of the bot itself
      return;
    }
    if (o_.trace) trace();
    script_ << a.lines;
    script_.flush();  // kept up to date, so that a crash leaves what led to it
    player_.append(*commands);
    // run() has already asked the player in vain for this frame; asking again lets the new
    // commands begin now instead of a frame later.
    player_.before_frame(e_);
  }

  // Writes a line starting with "#", as the header does, ahead of the action chosen from this
  // view.
  void trace() {
    char head[64];
    std::snprintf(head, sizeof head, "# %.3f s, ", e_.clock().time());
    script_ << head << scene_ << " shows";
    for (const Target& t : view_.targets) {
      char at[48];
      std::snprintf(at, sizeof at, " %.2f %.2f", t.at.x, t.at.y);
      script_ << " [" << t.key << " " << t.picture << at << "]";
    }
    script_ << "\n";
  }

  // Which market level the last open button pressed in the selection leads to: its own, or
  // for the market button the last one chosen.
  void note_choice(const std::string& aim) {
    const Target* t = view_.find(aim);
    if (!t || t->picture == "lock") return;
    // "b-4" gives 4. It takes effect only when new_scene sees the market follow the selection.
    if (aim.rfind("b-", 0) == 0) chosen_ = std::atoi(aim.c_str() + 2);
    if (aim == "MarketBtn") chosen_ = level_;
  }

  void close_stuck() {
    // Lets callers close without asking whether a stretch is open.
    if (!stuck_open_) return;
    stuck_open_ = false;
    char span[96];
    // With progress_ at 40 and the clock at 75.5 this reads "from 40.0 s for 35.5 s: ".
    std::snprintf(span, sizeof span, "from %.1f s for %.1f s: ", progress_,
                  e_.clock().time() - progress_);
    r_.stuck.push_back(span + stuck_what_);
  }

  Engine& e_;
  const BotOptions& o_;
  std::ostream& script_;
  SeedResult& r_;
  Hands hands_;
  ScriptPlayer player_;
  View view_;
  Ref<SceneObject> camera_;
  std::string scene_;
  int level_ = 5;  // the market plays level 5 until a level button is chosen
  int chosen_ = 5;
  // Scenes begun so far, and that number at the last look; a difference means a new scene.
  int scene_loads_ = 0, looked_loads_ = 0;
  std::vector<std::pair<std::string, int32_t>> keys_;
  // Time of the last look that found a change.
  double progress_ = 0;
  bool stuck_open_ = false;
  std::string stuck_what_;
};

std::string replay_command(const BotOptions& o, uint64_t seed, const SeedFiles& files) {
  std::string c = "bunnyworks play --headless --quiet-per-frame --scene " + o.scene + " --seed " +
                  std::to_string(seed);
  for (const std::string& d : o.scene_dirs) c += " --scenes " + d;
  if (o.no_shipped_scenes) c += " --no-shipped-scenes";
  // A given store appears as COPY_OF_ and its path, since play_seed plays on a copy too.
  c += " --prefs " + (o.prefs.empty() ? std::string(":memory:") : "COPY_OF_" + o.prefs);
  return c + " --script " + files.script;
}

}  // namespace

int play_seed(const BotOptions& o, uint64_t seed, const SeedFiles& files) {
  SeedResult result;
  result.seed = seed;
  std::ofstream script(files.script, std::ios::binary);
  script << "# bunnyworks bot, seed " << seed << "; replay with\n#   "
         << replay_command(o, seed, files) << "\n";
  // These options must agree with replay_command, or the printed command would play a different
  // game.
  PlayOptions play;
  play.headless = true;
  play.scene_dirs = o.scene_dirs;
  play.no_shipped_scenes = o.no_shipped_scenes;
  play.scene = o.scene;
  play.seed = seed;
  play.quiet_per_frame = true;
  play.prefs = ":memory:";
  if (!o.prefs.empty()) {
    std::error_code ec;
    // Play then writes to the copy and leaves the given store as it was. A leftover copy is
    // overwritten, and the error code form reports failure instead of throwing.
    fs::copy_file(o.prefs, files.store, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      std::fprintf(stderr, "bunnyworks bot: cannot copy the store '%s': %s\n",
                   printable(o.prefs).c_str(), ec.message().c_str());
      return 1;
    }
    play.prefs = files.store;
  }
  const int code = run_game(play, [&](GameRun& run) {
    // Taking the sink out returns it, so the new one can pass every entry on and keep those above
    // info for the result.
    Log::Sink print = Log::set_sink(nullptr);
    Log::set_sink([&](const LogEntry& entry) {
      if (print) print(entry);
      if (entry.level != LogLevel::info) result.lines.push_back(format_line(entry));
    });
    SeedPlay(run.engine, o, seed, script, result).run();
    // The sink in place refers to `print`, which ends with this function, so it has to be replaced
    // before returning.
    Log::set_sink(print);
    return 0;
  });
  result.finished = true;
  // Whole or not at all: a result cut short would read as a seed that played.
  std::ostringstream out;
  write_result(out, result);
  std::string error;
  if (write_whole_file(files.result, out.str(), error)) return code;
  std::fprintf(stderr, "bunnyworks bot: %s\n", error.c_str());
  // A failed write must not look like success, but a code from the game itself goes first.
  return code == 0 ? 1 : code;
}

// Times use the stream's default six significant digits: 1234.567 is written as 1234.57.
void write_result(std::ostream& out, const SeedResult& r) {
  out << "seed " << r.seed << "\n";
  for (const SceneVisit& v : r.visits)
    out << "visit " << v.time << " " << v.level << " " << v.name << "\n";
  for (const std::string& k : r.keys) out << "key " << k << "\n";
  for (const std::string& l : r.lines) out << "line " << l << "\n";
  for (const std::string& s : r.stuck) out << "stuck " << s << "\n";
  for (const std::string& p : r.pressed) out << "pressed " << p << "\n";
  for (const std::string& b : r.buttons) out << "button " << b << "\n";
  out << "end " << r.end_time << "\n";
  if (r.finished) out << "finished\n";
}

SeedResult read_result(std::istream& in) {
  SeedResult r;
  for (std::string line; std::getline(in, line);) {
    // A line without a space, such as "finished", is all tag with an empty rest. Unknown tags are
    // passed over.
    const size_t space = line.find(' ');
    const std::string tag = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    std::istringstream words(rest);
    if (tag == "seed") {
      words >> r.seed;
    } else if (tag == "visit") {
      SceneVisit v;
      // The name comes last and takes the rest of the line, so it may contain spaces: "12.5 3
      // MarketScene" gives time 12.5, level 3 and the name.
      words >> v.time >> v.level >> std::ws;
      std::getline(words, v.name);
      r.visits.push_back(v);
    } else if (tag == "key") {
      r.keys.push_back(rest);
    } else if (tag == "line") {
      r.lines.push_back(rest);
    } else if (tag == "stuck") {
      r.stuck.push_back(rest);
    } else if (tag == "pressed") {
      r.pressed.insert(rest);
    } else if (tag == "button") {
      r.buttons.insert(rest);
    } else if (tag == "end") {
      words >> r.end_time;
    } else if (tag == "finished") {
      r.finished = true;
    }
  }
  return r;
}

}  // namespace bw
