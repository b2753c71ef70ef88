// Input scripts for headless runs: one command per line, in world coordinates of the main
// camera. See docs/cli.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace bw {

class Engine;

struct ScriptCommand {
  enum class Kind {
    wait,
    frames,
    press,
    move,
    release,
    tap,
    drag,
    touch_begin,
    touch_move,
    touch_end,
    touch_cancel,
    // Recordings (docs/cli.md): one frame with its real time, the player's answers to a
    // full-screen ad, and the settings the run started with.
    frame,
    ad_close,
    ad_finish,
    scene,
    seed,
    ads,
    step,
    store,
    gate,       // the run's --gate
    gate_asked  // the gate was asked for its answers, which a recording does not hold
  } kind;
  int line = 0;
  double seconds = 0;  // also a frame's game step
  double real = 0;     // a frame's real-time step
  int frames = 0;      // also a stored value
  int finger = 0;
  Vec2 a, b;
  std::string text;     // a setting's scene name, ads settings, stored key or gate mode
  uint64_t number = 0;  // the seed
};

// What a recording starts from; each setting is there when the recording gives it.
struct ScriptSettings {
  std::optional<std::string> scene, ads, gate;
  std::optional<uint64_t> seed;
  std::optional<double> step;                          // a recording's own, else that of its frames
  std::vector<std::pair<std::string, int32_t>> store;  // the store's keys at the start
  bool recording = false;  // the script has frame lines: its input takes no frames of its own
};
ScriptSettings script_settings(const std::vector<ScriptCommand>& commands);

// The most game time a run may take: a script's waits and drags in all, --seconds. A day; more
// is a mistake that would keep a headless run going for good.
inline constexpr double max_game_seconds = 86400;
// The most frames a script may let pass with `frames`: a day at 60 frames a second.
inline constexpr int max_script_frames = 5'184'000;
// The largest script or recording read: a recording of many hours at 60 frames a second; a
// larger file is refused before it is read.
inline constexpr size_t max_script_bytes = size_t{256} << 20;

// Parses a script (a UTF-8 byte-order mark at its start is skipped); on a bad line returns
// nothing and sets `error` to "FILE:LINE: message".
std::optional<std::vector<ScriptCommand>> parse_script(const std::string& text,
                                                       const std::string& file_label,
                                                       std::string& error);

// Where a script's pointer and touches go (design-screen pixels): the engine's input, unless a
// front end takes them to send them on its own way (a page replays them as its own touches).
class ScriptInput {
 public:
  virtual ~ScriptInput() = default;
  virtual void queue_pointer_move(Vec2 screen) = 0;
  virtual void queue_pointer_down(Vec2 screen) = 0;
  virtual void queue_pointer_up() = 0;
  virtual void queue_touch_begin(int finger_id, Vec2 screen) = 0;
  virtual void queue_touch_move(int finger_id, Vec2 screen) = 0;
  virtual void queue_touch_end(int finger_id) = 0;
  virtual void queue_touch_cancel(int finger_id) = 0;
};

// Feeds a parsed script to the engine's input, one frame at a time.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(const std::vector<ScriptCommand>& commands)
      : commands_(commands.begin(), commands.end()) {}
  // More commands after the last; played as if the script had held them from the start.
  void append(const std::vector<ScriptCommand>& commands) {
    commands_.insert(commands_.end(), commands.begin(), commands.end());
  }
  // In a recording input takes no frame of its own and each frame line is one frame.
  void set_recording(bool recording) { recording_ = recording; }
  // Sends the pointer and touches to `input` instead of the engine's (null: the engine's again).
  void set_input(ScriptInput* input) { input_ = input; }
  // Queues this frame's input; call before each frame. Returns false when the script is done.
  bool before_frame(Engine& engine);
  bool done() const { return next_ >= commands_.size() && !busy_; }

 private:
  bool play_recorded(Engine& engine, const ScriptCommand& c);
  ScriptInput* input_ = nullptr;
  std::deque<ScriptCommand> commands_;  // a deque: `current_` stays valid when appending
  size_t next_ = 0;
  bool busy_ = false;  // a wait or drag still running
  double until_ = 0;   // game time at which it ends
  uint64_t until_frame_ = 0;
  double started_ = 0;
  bool release_pending_ = false;
  const ScriptCommand* current_ = nullptr;
  bool recording_ = false;
};

}  // namespace bw
