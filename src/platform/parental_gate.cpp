/*
 * Asks a multiplication question on a card with three answers and a close button, and keeps a
 * record of each request. `ask` settles a record at once when the mode decides it or another
 * question is showing; otherwise it waits for a `press` and a `release` on the same button.
 */
#include "platform/parental_gate.h"

#include <utility>

namespace bw {

namespace {

constexpr int kAnswers = 3;
// Follows the answer indices 0 to 2, so one int can name whatever was hit.
constexpr int kClose = 3;

std::string_view number_word(int n) {
  static constexpr std::string_view words[] = {"zero", "one", "two",   "three", "four",
                                               "five", "six", "seven", "eight", "nine"};
  return n >= 0 && n <= 9 ? words[n] : "";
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
  }
  return "";
}

std::optional<GateMode> parse_gate_mode(std::string_view text) {
  if (text == "pass") return GateMode::pass;
  if (text == "fail") return GateMode::fail;
  if (text == "ask") return GateMode::ask;
  return std::nullopt;
}

GateLayout gate_layout(ScreenSize d) {
  const float w = d.width * 0.7f, h = d.height * 0.7f;
  const float x = (d.width - w) / 2, y = (d.height - h) / 2;
  GateLayout l;
  l.card = {x, y, w, h};
  const float gap = w * 0.05f;
  // Four gaps: one at each side and two between the answers. On a 1000 by 800 screen the card is
  // 700 wide from x = 150, the gap is 35 and each answer about 186.7, so the last ends at 815, one
  // gap before the card's edge at 850.
  const float aw = (w - 4 * gap) / kAnswers, ah = h * 0.36f;
  for (int i = 0; i < kAnswers; ++i)
    l.answers[static_cast<size_t>(i)] = {x + gap + static_cast<float>(i) * (aw + gap), y + h * 0.1f,
                                         aw, ah};
  const float c = 64;
  l.close = {x + w - c - 12, y + h - c - 12, c, c};
  return l;
}

GateQuestion make_gate_question(Random& random, const GateQuestion* previous) {
  GateQuestion q;
  // Repeats only for the same pair in the same order: 4 times 6 may follow 6 times 4.
  do {
    q.a = random.range(3, 10);
    q.b = random.range(3, 10);
  } while (previous && previous->a == q.a && previous->b == q.b);
  q.text = std::string(number_word(q.a)) + " times " + std::string(number_word(q.b));
  // Near misses: one factor off by one, so a guess from the size of the numbers fails too.
  std::array<int, kAnswers> values{q.a * q.b, (q.a + 1) * q.b, q.a * (q.b - 1)};
  for (int i = kAnswers - 1; i > 0; --i)
    std::swap(values[static_cast<size_t>(i)], values[static_cast<size_t>(random.range(0, i + 1))]);
  q.answers = values;
  // Searched for after the shuffle, which moved the right product; exactly one value matches.
  for (int i = 0; i < kAnswers; ++i)
    if (values[static_cast<size_t>(i)] == q.a * q.b) q.correct = i;
  return q;
}

const GateRecord& ParentalGate::ask(std::string_view address) {
  const GateQuestion* previous = records_.empty() ? nullptr : &records_.back().question;
  GateRecord record{std::string(address), make_gate_question(random_, previous),
                    GateOutcome::waiting};
  // Tested before the mode, so a question already showing stays open whatever the mode.
  if (showing_)
    record.outcome = GateOutcome::busy;
  else if (mode_ == GateMode::pass)
    record.outcome = GateOutcome::passed;
  else if (mode_ == GateMode::fail)
    record.outcome = GateOutcome::failed;
  records_.push_back(std::move(record));
  if (records_.back().outcome == GateOutcome::waiting) {
    // An index still points at the right record after later requests are appended.
    showing_ = records_.size() - 1;
    pressed_ = -1;
  }
  return records_.back();
}

const GateRecord* ParentalGate::showing() const {
  return showing_ ? &records_[*showing_] : nullptr;
}

int ParentalGate::hit(Vec2 p) const {
  const GateLayout l = gate_layout(screen_size());
  // Close is tested first, so it wins where a small screen makes it overlap an answer.
  if (l.close.contains(p)) return kClose;
  for (int i = 0; i < kAnswers; ++i)
    if (l.answers[static_cast<size_t>(i)].contains(p)) return i;
  return -1;
}

void ParentalGate::press(Vec2 screen) {
  if (showing_) pressed_ = hit(screen);
}

const GateRecord* ParentalGate::release(Vec2 screen) {
  if (!showing_) return nullptr;
  // Cleared on each release, so one press counts once. Letting go elsewhere changes nothing and
  // leaves the question open.
  const int pressed = std::exchange(pressed_, -1);
  if (pressed < 0 || hit(screen) != pressed) return nullptr;
  GateRecord& r = records_[*showing_];
  // Frees the card for the next `ask`; `r` still refers to the record.
  showing_.reset();
  if (pressed == kClose)
    r.outcome = GateOutcome::dismissed;
  else
    r.outcome = pressed == r.question.correct ? GateOutcome::passed : GateOutcome::failed;
  return &r;
}

}  // namespace bw
