/*
 * Puts a multiplication question on screen and takes its answer from a digit pad. ask() appends a
 * record, and only one left waiting becomes the shown one. press() remembers the key under the
 * pointer, release() acts when the pointer is still on that key, and finish() writes the outcome
 * into the record. showing_ is an index, so it stays right when records_ grows and moves its
 * elements.
 */
#include "platform/parental_gate.h"

#include <utility>

namespace bw {

namespace {

// One past the last key index, so hit() can report keys and the close button in one int, with -1
// left for a miss.
constexpr int kClose = kGateKeys;
constexpr int kKeysPerRow = 6;
// With factors from 3 to 9 this rules out just 3 times 3, the one product below 10.
constexpr int kSmallestAnswer = 10;

std::string_view number_word(int n) {
  static constexpr std::string_view words[] = {"zero", "one", "two",   "three", "four",
                                               "five", "six", "seven", "eight", "nine"};
  return n >= 0 && n <= 9 ? words[n] : "";
}

// Where key `key` sits on the pad: row 0 (the upper) holds 1 to 6, row 1 holds 7, 8, 9, 0,
// erase and OK.
int pad_slot(int key) {
  // Key 7 gets slot 6, which gate_layout() turns into row 1, column 0; key 0 gets slot 9, column 3
  // of that row.
  if (key >= 1 && key <= 9) return key - 1;
  if (key == 0) return 9;
  return key == kGateErase ? 10 : 11;
}

}  // namespace

std::string_view gate_outcome_name(GateOutcome outcome) {
  switch (outcome) {
    case GateOutcome::waiting:
      return "waiting";
    case GateOutcome::passed:
      return "passed";
    case GateOutcome::failed:
      return "failed";
    case GateOutcome::dismissed:
      return "dismissed";
    case GateOutcome::busy:
      return "busy";
    case GateOutcome::locked:
      return "locked";
  }
  return "";
}

std::optional<GateMode> parse_gate_mode(std::string_view text) {
  if (text == "pass") return GateMode::pass;
  if (text == "fail") return GateMode::fail;
  if (text == "ask") return GateMode::ask;
  return std::nullopt;
}

std::string_view gate_key_label(int key) {
  static constexpr std::string_view digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  if (key >= 0 && key <= 9) return digits[key];
  return key == kGateErase ? "<" : key == kGateOk ? "OK" : "";
}

GateLayout gate_layout(ScreenSize d) {
  const float w = d.width * 0.7f, h = d.height * 0.7f;
  const float x = (d.width - w) / 2, y = (d.height - h) / 2;
  GateLayout l;
  l.card = {x, y, w, h};
  l.title = {x, y + h * 0.82f, w, h * 0.12f};
  l.question = {x, y + h * 0.66f, w, h * 0.14f};
  const float kw = w * 0.123f, kh = h * 0.18f, gap = w * 0.016f;
  // Six keys and five gaps take 6 * 0.123 + 5 * 0.016 = 0.818 of the card's width, leaving 0.091
  // on either side.
  const float row_width = kKeysPerRow * kw + (kKeysPerRow - 1) * gap;
  const float left = x + (w - row_width) / 2;
  l.entry = {x + (w - 2.5f * kw) / 2, y + h * 0.51f, 2.5f * kw, h * 0.13f};
  for (int key = 0; key < kGateKeys; ++key) {
    const int slot = pad_slot(key);
    // y grows upwards, so the larger offset is the upper row.
    const float row_y = slot < kKeysPerRow ? y + h * 0.3f : y + h * 0.1f;
    l.keys[static_cast<size_t>(key)] = {left + static_cast<float>(slot % kKeysPerRow) * (kw + gap),
                                        row_y, kw, kh};
  }
  const float c = 64;
  l.close = {x + w - c - 12, y + h - c - 12, c, c};
  return l;
}

GateQuestion make_gate_question(Random& random, const GateQuestion* previous) {
  GateQuestion q;
  do {
    q.a = random.range(3, 10);
    q.b = random.range(3, 10);
  } while (q.answer() < kSmallestAnswer || (previous && previous->a == q.a && previous->b == q.b));
  q.text = std::string(number_word(q.a)) + " times " + std::string(number_word(q.b));
  return q;
}

const GateRecord& ParentalGate::ask(std::string_view address, double now) {
  // Points into records_, so it must be used before the push_back below, which may move the
  // elements.
  const GateQuestion* previous = records_.empty() ? nullptr : &records_.back().question;
  GateRecord record{std::string(address), make_gate_question(random_, previous),
                    GateOutcome::waiting};
  // The order matters: a gate on screen or a running lockout wins even over the mode pass. A
  // failure given here by the mode starts no lockout, since only finish() sets shut_until_.
  if (showing_)
    record.outcome = GateOutcome::busy;
  else if (shut_until_ && now < *shut_until_)
    record.outcome = GateOutcome::locked;
  else if (mode_ == GateMode::pass)
    record.outcome = GateOutcome::passed;
  else if (mode_ == GateMode::fail)
    record.outcome = GateOutcome::failed;
  records_.push_back(std::move(record));
  if (records_.back().outcome == GateOutcome::waiting) {
    showing_ = records_.size() - 1;
    pressed_ = -1;
    entry_.clear();
  }
  return records_.back();
}

const GateRecord* ParentalGate::showing() const {
  return showing_ ? &records_[*showing_] : nullptr;
}

int ParentalGate::hit(Vec2 p) const {
  const GateLayout l = gate_layout(screen_size());
  if (l.close.contains(p)) return kClose;
  for (int i = 0; i < kGateKeys; ++i)
    if (l.keys[static_cast<size_t>(i)].contains(p)) return i;
  return -1;
}

void ParentalGate::press(Vec2 screen) {
  if (showing_) pressed_ = hit(screen);
}

// Needs a record on screen, as showing_ is dereferenced unchecked. A failure at 100 with a lockout
// of 5 shuts the gate until 105, and an ask at exactly 105 gets through.
const GateRecord* ParentalGate::finish(GateOutcome outcome, double now) {
  GateRecord& r = records_[*showing_];
  showing_.reset();
  entry_.clear();
  r.outcome = outcome;
  if (outcome == GateOutcome::failed) shut_until_ = now + lockout_;
  return &r;
}

const GateRecord* ParentalGate::release(Vec2 screen, double now) {
  if (!showing_) return nullptr;
  // Forgets the press whatever follows, so one press acts at most once.
  const int key = std::exchange(pressed_, -1);
  if (key < 0 || hit(screen) != key) return nullptr;
  if (key == kClose) return finish(GateOutcome::dismissed, now);
  if (key == kGateOk) {
    // Compares text, not numbers: for 21, "021" fails, and so does an empty entry.
    const bool right = entry_ == std::to_string(records_[*showing_].question.answer());
    return finish(right ? GateOutcome::passed : GateOutcome::failed, now);
  }
  if (key == kGateErase) {
    if (!entry_.empty()) entry_.pop_back();
  } else if (entry_.size() < kEntryDigits) {
    entry_ += gate_key_label(key);
  }
  return nullptr;
}

}  // namespace bw
