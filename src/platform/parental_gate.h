// The grown-ups' gate in front of everything that leaves the game: a multiplication written in
// words, which a child who cannot read yet cannot answer, answered by typing the product on a
// digit pad and pressing OK. Nothing on the gate shows the answer, so no place or size gives it
// away, and a child tapping at random passes about once in a thousand tries; after a wrong
// answer the gate stays shut for a few seconds.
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
// locked: asked during the pause after a wrong answer; nothing showed.
enum class GateOutcome { waiting, passed, failed, dismissed, busy, locked };

std::string_view gate_outcome_name(GateOutcome outcome);
// "pass", "fail" or "ask"; nothing for any other text.
std::optional<GateMode> parse_gate_mode(std::string_view text);

struct GateQuestion {
  int a = 0, b = 0;
  std::string text;  // "seven times three"
  int answer() const { return a * b; }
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

// The pad's keys: the digits 0 to 9 at their own index, then erase and OK.
inline constexpr int kGateErase = 10;
inline constexpr int kGateOk = 11;
inline constexpr int kGateKeys = 12;
// A key's label as drawn: "0".."9", "<" and "OK".
std::string_view gate_key_label(int key);

struct GateLayout {
  GateRect card;
  GateRect title, question;  // where the two lines of words go (centred)
  GateRect entry;            // the digits typed so far
  std::array<GateRect, kGateKeys> keys;
  GateRect close;
};
// The keys lie in two rows of six (1 to 6; 7, 8, 9, 0, erase, OK) in the lower half of the card,
// with OK at the right end, clear of the main menu's buttons.
GateLayout gate_layout(ScreenSize design);

// A new question: two factors from 3 to 9 whose product has two digits, never the previous pair.
GateQuestion make_gate_question(Random& random, const GateQuestion* previous);

class ParentalGate {
 public:
  // The entry holds this many digits; more are ignored.
  static constexpr size_t kEntryDigits = 3;
  // Seconds of real time the gate stays shut after a wrong answer.
  static constexpr double kLockoutSeconds = 5;

  explicit ParentalGate(uint64_t seed) : random_(seed ^ 0x9a7e5eedull) {}

  void set_mode(GateMode mode) { mode_ = mode; }
  GateMode mode() const { return mode_; }
  void set_lockout(double seconds) { lockout_ = seconds; }

  // Asks about `address` at `now` (seconds of real time). In the modes pass and fail the record
  // is finished at once; in ask it waits for press() and release(). A call while the gate shows
  // is recorded as busy, one within the lockout after a failed answer as locked.
  const GateRecord& ask(std::string_view address, double now);
  // The record on screen, or null.
  const GateRecord* showing() const;
  // The digits typed so far on the gate on screen.
  const std::string& entry() const { return entry_; }

  // The pointer over the gate, in design-screen pixels. A tap is a press and a release on the
  // same key or on the close button. OK ends the gate, passed when the entry is the product;
  // the close button dismisses it. The finished record is returned then.
  void press(Vec2 screen);
  const GateRecord* release(Vec2 screen, double now);

  const std::vector<GateRecord>& records() const { return records_; }

 private:
  int hit(Vec2 screen) const;  // key index, kGateKeys for the close button, -1 for nothing
  const GateRecord* finish(GateOutcome outcome, double now);

  GateMode mode_ = GateMode::fail;
  Random random_;
  std::vector<GateRecord> records_;
  std::optional<size_t> showing_;  // index into records_
  std::string entry_;
  int pressed_ = -1;
  double lockout_ = kLockoutSeconds;
  std::optional<double> shut_until_;  // real time the lockout ends
};

}  // namespace bw
