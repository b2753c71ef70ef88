/*
 * Turns script text into a checked list of commands and plays that list back as pointer, touch and
 * ad input, frame by frame. parse_script reads each line into a ScriptCommand that keeps its line
 * number, then uses script_settings to learn whether the list is a recording and checks the rules
 * that depend on it. ScriptPlayer::before_frame walks the list with state kept between calls, so a
 * wait, drag or tap can span several frames. In recording mode it hands each command to
 * play_recorded, where frame lines alone end a frame. Positions stay in world coordinates until
 * the moment they are queued.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <sstream>
#include <string_view>

#include "platform/ads_service.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/local_ads.h"
#include "platform/log.h"
#include "platform/parental_gate.h"
#include "platform/parse_whole.h"
#include "platform/reflect.h"
#include "platform/render.h"

namespace bw {
namespace {

using Kind = ScriptCommand::Kind;

// A script's input straight into the engine's.
class EngineInput final : public ScriptInput {
 public:
  explicit EngineInput(Input& input) : input_(input) {}
  void queue_pointer_move(Vec2 screen) override { input_.queue_pointer_move(screen); }
  void queue_pointer_down(Vec2 screen) override { input_.queue_pointer_down(screen); }
  void queue_pointer_up() override { input_.queue_pointer_up(); }
  void queue_touch_begin(int finger, Vec2 screen) override {
    input_.queue_touch_begin(finger, screen);
  }
  void queue_touch_move(int finger, Vec2 screen) override {
    input_.queue_touch_move(finger, screen);
  }
  void queue_touch_end(int finger) override { input_.queue_touch_end(finger); }
  void queue_touch_cancel(int finger) override { input_.queue_touch_cancel(finger); }

 private:
  // Held by reference, so the adapter must not outlive the engine's Input; the player builds a new
  // one inside each call.
  Input& input_;
};

struct Syntax {
  Kind kind;
  const char* usage;
};

// The map is built on the first call and lives until exit, so views of its names and pointers to
// its entries stay valid. A new command that takes numbers also needs an entry in parse_script's
// arity map and a case in its switch.
const std::map<std::string, Syntax, std::less<>>& commands() {
  static const std::map<std::string, Syntax, std::less<>> table = {
      {"wait", {Kind::wait, "wait SECONDS"}},
      {"frames", {Kind::frames, "frames N"}},
      {"press", {Kind::press, "press X Y"}},
      {"move", {Kind::move, "move X Y"}},
      {"release", {Kind::release, "release"}},
      {"tap", {Kind::tap, "tap X Y"}},
      {"drag", {Kind::drag, "drag X1 Y1 X2 Y2 SECONDS"}},
      {"touch-begin", {Kind::touch_begin, "touch-begin ID X Y"}},
      {"touch-move", {Kind::touch_move, "touch-move ID X Y"}},
      {"touch-end", {Kind::touch_end, "touch-end ID"}},
      {"touch-cancel", {Kind::touch_cancel, "touch-cancel ID"}},
      {"frame", {Kind::frame, "frame GAME_STEP REAL_STEP"}},
      {"ad-close", {Kind::ad_close, "ad-close"}},
      {"ad-finish", {Kind::ad_finish, "ad-finish"}},
      {"scene", {Kind::scene, "scene NAME"}},
      {"seed", {Kind::seed, "seed N"}},
      {"ads", {Kind::ads, "ads SETTINGS"}},
      {"step", {Kind::step, "step SECONDS"}},
      {"store", {Kind::store, "store KEY VALUE"}},
      {"gate", {Kind::gate, "gate pass|fail|ask"}},
      {"gate-asked", {Kind::gate_asked, "gate-asked"}},
  };
  return table;
}

// What an unknown command should have been: the nearest command, then all of them.
std::string unknown_command(const std::string& word) {
  std::vector<std::string_view> names;
  // The map is sorted by name, so the message lists the commands alphabetically.
  for (const auto& [name, syntax] : commands()) names.push_back(name);
  std::string text = "unknown command '" + printable(word) + "'";
  if (auto near = closest_name(word, names))
    text += " (did you mean '" + std::string(*near) + "'?)";
  text += "; the commands are";
  for (std::string_view name : names) text.append(" ").append(name);
  return text;
}

// The whole word as a decimal whole number that fits `out`.
template <class Whole>
bool whole_word(const std::string& word, Whole& out) {
  // The type of `out` sets the range: uint64_t for a seed, int for a stored value. On failure
  // `out` keeps its old value.
  const std::optional<Whole> n = parse_whole<Whole>(word);
  if (n) out = *n;
  return n.has_value();
}

bool parse_number(const std::string& word, double& out) {
  std::istringstream in(word);
  in >> out;
  // Reaching the end of the word proves that all of it was read: "12px" stops at the p, leaves eof
  // unset and is refused.
  return in && in.eof() && std::isfinite(out);
}

// The main camera is looked up on each call, so a position follows the camera as it is in that
// frame. Without a main camera the world coordinates pass through unchanged.
Vec2 to_screen(Engine& engine, Vec2 world) {
  Camera* cam = Camera::main(engine);
  if (!cam) return world;
  Vec3 s = cam->world_to_screen({world.x, world.y, 0});
  return {s.x, s.y};
}

}  // namespace

std::optional<std::vector<ScriptCommand>> parse_script(const std::string& text,
                                                       const std::string& file_label,
                                                       std::string& error) {
  std::vector<ScriptCommand> out;
  constexpr std::string_view bom = "\xef\xbb\xbf";
  // Left in place, the mark's three bytes would stick to the first word and make it an unknown
  // command.
  std::istringstream lines(text.starts_with(bom) ? text.substr(bom.size()) : text);
  std::string line;
  int number = 0;
  double seconds = 0;  // of waits and drags so far
  // Counts the frames passed by `frames` lines and one for each `frame` line. As a double the sum
  // cannot overflow the way an int could: two lines of `frames 3000000` reach 6000000, and the
  // second is refused.
  double frames = 0;
  const std::string too_long = "the script would run past " +
                               std::to_string(static_cast<int>(max_game_seconds)) +
                               " seconds of game time";
  while (std::getline(lines, line)) {
    ++number;
    // A # starts a comment anywhere in the line, even inside a word, so no setting's value can
    // contain one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    // Splitting on white space also drops the carriage return of a Windows line ending.
    for (std::string x; words >> x;) w.push_back(x);
    // Blank and comment lines are skipped after being counted, so error messages still name the
    // right line.
    if (w.empty()) continue;
    auto fail = [&](const std::string& message) {
      error = printable(file_label) + ":" + std::to_string(number) + ": " + message;
      return std::nullopt;
    };
    auto it = commands().find(w[0]);
    if (it == commands().end()) return fail(unknown_command(w[0]));
    const Syntax& syntax = it->second;
    // Settings of a recording whose values are words, not numbers.
    if (syntax.kind == Kind::scene || syntax.kind == Kind::ads || syntax.kind == Kind::seed ||
        syntax.kind == Kind::store || syntax.kind == Kind::gate) {
      // A store line has a key and a value after its name, the other settings one word; a value
      // with a space in it therefore fails the count.
      const size_t words_wanted = syntax.kind == Kind::store ? 3 : 2;
      if (w.size() != words_wanted)
        return fail(std::string("wrong number of arguments; usage: ") + syntax.usage);
      ScriptCommand c{};
      c.kind = syntax.kind;
      c.line = number;
      c.text = w[1];
      std::string ads_error;
      // These checks also fill the command: whole_word puts the seed in `number` and, in the next
      // branch, the stored value in `frames`.
      if (syntax.kind == Kind::seed && !whole_word(w[1], c.number)) {
        return fail("a seed is a whole number from 0 to 18446744073709551615");
      } else if (syntax.kind == Kind::store && !whole_word(w[2], c.frames)) {
        return fail("a stored value is a 32-bit whole number");
      } else if (syntax.kind == Kind::ads && !parse_ads_settings(w[1], &ads_error)) {
        return fail(printable(ads_error));  // the settings are quoted raw
      } else if (syntax.kind == Kind::gate && !parse_gate_mode(w[1])) {
        return fail(std::string("usage: ") + syntax.usage);
      }
      out.push_back(c);
      continue;
    }
    // Refused whatever follows it on the line, so this kind does not get into a parsed list.
    if (syntax.kind == Kind::gate_asked) {
      return fail(
          "the run met the parental gate, whose taps a recording does not hold: it cannot be "
          "replayed to the same end");
    }
    std::vector<double> n;
    for (size_t i = 1; i < w.size(); ++i) {
      double v;
      if (!parse_number(w[i], v))
        return fail(in_quotes(w[i]) + " is not a number; usage: " + syntax.usage);
      // Every value ends up a float or an int: beyond a float it has no meaning.
      if (std::abs(v) > std::numeric_limits<float>::max())
        return fail(in_quotes(w[i]) + " is out of range; usage: " + syntax.usage);
      n.push_back(v);
    }
    // Settings have left the loop by now and need no entry. For any other kind missing here, at()
    // would throw instead of reporting a bad line.
    static const std::map<Kind, size_t> arity = {
        {Kind::wait, 1},      {Kind::frames, 1},       {Kind::press, 2},
        {Kind::move, 2},      {Kind::release, 0},      {Kind::tap, 2},
        {Kind::drag, 5},      {Kind::touch_begin, 3},  {Kind::touch_move, 3},
        {Kind::touch_end, 1}, {Kind::touch_cancel, 1}, {Kind::frame, 2},
        {Kind::ad_close, 0},  {Kind::ad_finish, 0},    {Kind::step, 1},
        {Kind::gate_asked, 0}};
    if (n.size() != arity.at(syntax.kind))
      return fail(std::string("wrong number of arguments; usage: ") + syntax.usage);
    // The upper bound matters for the casts below: converting a double too large for an int is
    // undefined behaviour.
    auto whole = [](double v) { return v >= 0 && v == std::floor(v) && v <= INT32_MAX; };
    ScriptCommand c{};
    c.kind = syntax.kind;
    c.line = number;
    switch (syntax.kind) {
      case Kind::wait:
        if (n[0] < 0) return fail("a wait cannot be negative");
        // The total is shared with drags and may reach the limit exactly. After `wait 86000`, a
        // drag of 500 seconds makes 86500, above 86400, and is refused.
        if ((seconds += n[0]) > max_game_seconds) return fail(too_long);
        c.seconds = n[0];
        break;
      case Kind::frames:
        if (!whole(n[0])) return fail("frames takes a whole number >= 0");
        if ((frames += n[0]) > max_script_frames)
          return fail("the script would let more than " + std::to_string(max_script_frames) +
                      " frames pass");
        c.frames = static_cast<int>(n[0]);
        break;
      case Kind::press:
      case Kind::move:
      case Kind::tap:
        c.a = {static_cast<float>(n[0]), static_cast<float>(n[1])};
        break;
      case Kind::drag:
        if (n[4] < 0) return fail("a drag cannot last a negative time");
        if ((seconds += n[4]) > max_game_seconds) return fail(too_long);
        c.a = {static_cast<float>(n[0]), static_cast<float>(n[1])};
        c.b = {static_cast<float>(n[2]), static_cast<float>(n[3])};
        c.seconds = n[4];
        break;
      case Kind::touch_begin:
      case Kind::touch_move:
        if (!whole(n[0])) return fail("a finger ID is a whole number >= 0");
        c.finger = static_cast<int>(n[0]);
        c.a = {static_cast<float>(n[1]), static_cast<float>(n[2])};
        break;
      case Kind::touch_end:
      case Kind::touch_cancel:
        if (!whole(n[0])) return fail("a finger ID is a whole number >= 0");
        c.finger = static_cast<int>(n[0]);
        break;
      case Kind::frame:
      case Kind::step:
        if (n[0] < 1e-4 || n[0] > 1e4) return fail("a game step is from 0.0001 to 10000 seconds");
        // Only a frame line counts towards the frame limit; a step line shares the range check but
        // is a setting.
        if (syntax.kind == Kind::frame && ++frames > max_script_frames)
          return fail("the recording would play more than " + std::to_string(max_script_frames) +
                      " frames");
        if (syntax.kind == Kind::frame && n[1] < 0) return fail("real time does not go back");
        c.seconds = n[0];
        c.real = syntax.kind == Kind::frame ? n[1] : 0;
        break;
      case Kind::release:
      case Kind::ad_close:
      case Kind::ad_finish:
      case Kind::scene:
      case Kind::seed:
      case Kind::ads:
      case Kind::store:
      case Kind::gate:
      case Kind::gate_asked:
        break;
    }
    out.push_back(c);
  }
  // A recording's frames all step the same game time, its own.
  const ScriptSettings settings = script_settings(out);
  for (const ScriptCommand& c : out) {
    auto fail = [&](const std::string& message) {
      error = printable(file_label) + ":" + std::to_string(c.line) + ": " + message;
      return std::nullopt;
    };
    if (!settings.recording) break;
    // The step is present here because script_settings fills it in for a recording. The comparison
    // is exact: after `step 0.02`, a line `frame 0.01 0.01` is refused.
    if (c.kind == Kind::frame && c.seconds != *settings.step)
      return fail("this frame steps other game time than the recording's step (" +
                  std::to_string(*settings.step) + " s)");
    // play_recorded has no case for these four kinds and would pass over them silently, so they
    // must be stopped here.
    if (c.kind == Kind::wait || c.kind == Kind::frames || c.kind == Kind::tap ||
        c.kind == Kind::drag)
      return fail("a recording (a script with frame lines) counts its frames with frame lines");
  }
  return out;
}

// A setting given twice keeps its last value, while store lines pile up in script order, repeated
// keys included.
ScriptSettings script_settings(const std::vector<ScriptCommand>& commands) {
  ScriptSettings s;
  double first_frame_step = 0;
  for (const ScriptCommand& c : commands) {
    switch (c.kind) {
      case Kind::scene:
        s.scene = c.text;
        break;
      case Kind::ads:
        s.ads = c.text;
        break;
      case Kind::seed:
        s.seed = c.number;
        break;
      case Kind::step:
        s.step = c.seconds;
        break;
      case Kind::store:
        s.store.emplace_back(c.text, c.frames);
        break;
      case Kind::gate:
        s.gate = c.text;
        break;
      case Kind::frame:
        // Remembers the first frame's step as a fallback. It is used after the loop only if no
        // step line turned up, so a step line placed after the frames still wins.
        if (!s.recording && !s.step) first_frame_step = c.seconds;
        s.recording = true;
        break;
      default:
        break;
    }
  }
  if (s.recording && !s.step) s.step = first_frame_step;
  return s;
}

// Each call deals first with a tap's pending release, then with a running wait or drag, and only
// then takes new commands. It must be called once per frame, because a second call would use up
// the next frame's input.
bool ScriptPlayer::before_frame(Engine& engine) {
  // A script is the player's hands: its waits run on while an ad holds the game.
  EngineInput engine_input(engine.service<Input>());
  ScriptInput& input = input_ ? *input_ : engine_input;
  const double now = engine.clock().platform_time();
  const uint64_t frame = engine.clock().ticks();
  // A tap spans two calls: the press in one, the release in the next, so the game sees the pointer
  // held for a frame.
  if (release_pending_) {
    input.queue_pointer_up();
    release_pending_ = false;
    return true;  // a tap's release takes its own frame
  }
  if (busy_) {
    if (current_->kind == Kind::drag) {
      // A drag of zero seconds goes straight to its end, which also avoids dividing by zero. For
      // `drag 0 0 10 0 2` started at time 5, a call at 5.5 gives t = 0.25 and the point (2.5, 0).
      double t = current_->seconds > 0 ? std::min(1.0, (now - started_) / current_->seconds) : 1;
      Vec2 p = current_->a + (current_->b - current_->a) * static_cast<float>(t);
      input.queue_pointer_move(to_screen(engine, p));
      // The last move is queued before the release, so the pointer goes up at the drag's end
      // point. The next command waits for the following call.
      if (t >= 1) {
        input.queue_pointer_up();
        busy_ = false;
      }
      return true;
    }
    // The small margin lets a clock that falls just short of the end through rounding count as
    // there, instead of costing another frame. `frames 3` begun at tick 10 holds at ticks 11 and
    // 12; at 13 the code goes on to the next command in the same call.
    if (current_->kind == Kind::frames ? frame < until_frame_ : now + 1e-9 < until_) return true;
    busy_ = false;
  }
  // Commands that take no time run together, up to the next one that waits.
  while (next_ < commands_.size()) {
    // The index moves on before the command is played, so none is played twice. `current_` must
    // keep pointing at it, as later calls read a drag's points and duration through it.
    const ScriptCommand& c = commands_[next_++];
    current_ = &c;
    if (recording_) {
      if (play_recorded(engine, c)) return true;
      continue;
    }
    switch (c.kind) {
      case Kind::wait:
        busy_ = true;
        until_ = now + c.seconds;
        return true;
      case Kind::frames:
        busy_ = true;
        until_frame_ = frame + static_cast<uint64_t>(c.frames);
        return true;
      case Kind::press:
        input.queue_pointer_down(to_screen(engine, c.a));
        return true;
      case Kind::move:
        input.queue_pointer_move(to_screen(engine, c.a));
        // A move does not end the frame, so `move` followed by `press` queues both in one call.
        break;
      case Kind::release:
        input.queue_pointer_up();
        return true;
      case Kind::tap:
        input.queue_pointer_down(to_screen(engine, c.a));
        release_pending_ = true;
        return true;
      case Kind::drag:
        input.queue_pointer_down(to_screen(engine, c.a));
        busy_ = true;
        // Nothing moves in this call; the first step along the path comes with the next one,
        // measured from this time.
        started_ = now;
        return true;
      case Kind::touch_begin:
        input.queue_touch_begin(c.finger, to_screen(engine, c.a));
        return true;
      case Kind::touch_move:
        input.queue_touch_move(c.finger, to_screen(engine, c.a));
        return true;
      case Kind::touch_end:
        input.queue_touch_end(c.finger);
        return true;
      case Kind::touch_cancel:
        input.queue_touch_cancel(c.finger);
        return true;
      default:  // settings, and what only recordings hold
        break;
    }
  }
  // Reached with all commands taken and nothing running, so the result is false. Input queued
  // earlier in this same call, such as a closing `move`, is still waiting for a frame.
  return !done();
}

// A recording's input and ad answers take effect at once; its frame line ends the frame.
bool ScriptPlayer::play_recorded(Engine& engine, const ScriptCommand& c) {
  EngineInput engine_input(engine.service<Input>());
  ScriptInput& input = input_ ? *input_ : engine_input;
  switch (c.kind) {
    case Kind::frame:
      // Only real time is moved on here. The line's game step is not applied, as parse_script has
      // made sure it equals the recording's single step.
      engine.clock().set_real_time(engine.clock().real_time() + c.real);
      // Ends the call, so input lines belong to the frame line that follows them: `press`,
      // `touch-move`, `frame` puts both inputs before that one frame.
      return true;
    case Kind::press:
      input.queue_pointer_down(to_screen(engine, c.a));
      break;
    case Kind::move:
      input.queue_pointer_move(to_screen(engine, c.a));
      break;
    case Kind::release:
      input.queue_pointer_up();
      break;
    case Kind::touch_begin:
      input.queue_touch_begin(c.finger, to_screen(engine, c.a));
      break;
    case Kind::touch_move:
      input.queue_touch_move(c.finger, to_screen(engine, c.a));
      break;
    case Kind::touch_end:
      input.queue_touch_end(c.finger);
      break;
    case Kind::touch_cancel:
      input.queue_touch_cancel(c.finger);
      break;
    case Kind::ad_close:
      // Replays the player's answer to a full-screen ad through the local ads service, at the same
      // place among the frames as in the recording.
      engine.service<AdsService>().local().close_fullscreen();
      break;
    case Kind::ad_finish:
      engine.service<AdsService>().local().finish_video();
      break;
    // Settings land here; they have no effect during play and reach a run through script_settings.
    default:
      break;
  }
  return false;
}

}  // namespace bw
