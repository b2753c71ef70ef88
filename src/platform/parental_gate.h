// The grown-ups' gate in front of everything that leaves the game: a multiplication written in
// words, which a child who cannot read yet cannot answer, with three large answers to tap.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/random.h"
#include "platform/render.h"

namespace bw {

// ask: the gate shows over the game and waits for taps (the window); pass and fail answer it at
// once (headless runs, tests).
enum class GateMode { ask, pass, fail };
enum class GateOutcome { waiting, passed, failed, dismissed, busy };

std::string_view gate_outcome_name(GateOutcome outcome);
// "pass", "fail" or "ask"; nothing for any other text.
std::optional<GateMode> parse_gate_mode(std::string_view text);

struct GateQuestion {
  int a = 0, b = 0;
  std::string text;              // "seven times three"
  std::array<int, 3> answers{};  // in the order shown, left to right
  int correct = 0;               // index into answers
};

// One call of the gate: the address asked for, the question put and how it ended.
struct GateRecord {
  std::string address;
  GateQuestion question;
  GateOutcome outcome = GateOutcome::waiting;
};

// Where the gate shows, in design-screen pixels ((0, 0) at the bottom left).
struct GateRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  Vec2 centre() const { return {x + width / 2, y + height / 2}; }
};
struct GateLayout {
  GateRect card;
  std::array<GateRect, 3> answers;
  GateRect close;
};
GateLayout gate_layout(ScreenSize design);

// A new question: two factors from 3 to 9, never the previous pair, the product and two near
// misses shuffled.
GateQuestion make_gate_question(Random& random, const GateQuestion* previous);

class ParentalGate {
 public:
  explicit ParentalGate(uint64_t seed) : random_(seed ^ 0x9a7e5eedull) {}

  void set_mode(GateMode mode) { mode_ = mode; }
  GateMode mode() const { return mode_; }

  // Asks about `address`. In the modes pass and fail the record is finished at once; in ask it
  // waits for press() and release(). A call while the gate shows is recorded as busy.
  const GateRecord& ask(std::string_view address);
  // The record on screen, or null.
  const GateRecord* showing() const;

  // The pointer over the gate, in design-screen pixels. A tap (press and release on the same
  // answer or on the close button) ends the gate; the finished record is returned then.
  void press(Vec2 screen);
  const GateRecord* release(Vec2 screen);

  const std::vector<GateRecord>& records() const { return records_; }

 private:
  int hit(Vec2 screen) const;  // answer index, 3 for the close button, -1 for nothing

  GateMode mode_ = GateMode::fail;
  Random random_;
  std::vector<GateRecord> records_;
  std::optional<size_t> showing_;  // index into records_
  int pressed_ = -1;
};

}  // namespace bw
