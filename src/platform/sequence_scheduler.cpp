#include "platform/sequence_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"

namespace bw {
namespace {

constexpr size_t kWheelSize = 4096;  // frames; about a minute at 60 frames per second

bool invoke_later(const auto& a, const auto& b) {
  return a.due_frame != b.due_frame ? a.due_frame > b.due_frame : a.order > b.order;
}

}  // namespace

void Sequence::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Component* owner = scheduler ? scheduler->owner_of(record) : nullptr;
  Log::error("sequence of " +
             (owner ? owner->class_info().name + " on '" + owner->name() + "'"
                    : std::string("an unknown component")) +
             " failed: " + what);
}

namespace detail {

void WaitAwaiter::await_suspend(Sequence::Handle h) const {
  auto& p = h.promise();
  switch (kind) {
    case Kind::game_time:
      p.scheduler->suspend_game_time(p.record, seconds);
      break;
    case Kind::real_time:
      p.scheduler->suspend_real_time(p.record, seconds);
      break;
    case Kind::frame:
      p.scheduler->suspend_frame(p.record);
      break;
  }
}

void UntilAwaiter::await_suspend(Sequence::Handle h) const {
  auto& p = h.promise();
  p.scheduler->suspend_until(p.record, test, predicate);
}

}  // namespace detail

SequenceScheduler::SequenceScheduler(Clock& clock)
    : clock_(clock), records_(1), wheel_(kWheelSize) {}

SequenceScheduler::~SequenceScheduler() {
  for (Record& r : records_)
    if (r.state != State::free && r.handle) r.handle.destroy();
}

Component* SequenceScheduler::owner_of(uint32_t record) const {
  return record < records_.size() ? records_[record].owner : nullptr;
}

uint32_t SequenceScheduler::allocate(Component& owner, Sequence::Handle handle) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
  }
  Record& r = records_[index];
  r.handle = handle;
  r.owner = &owner;
  r.state = State::running;
  r.cancelled = false;
  r.prev = 0;
  r.next = owner.sequence_head_;
  if (r.next) records_[r.next].prev = index;
  owner.sequence_head_ = index;
  ++live_;
  return index;
}

void SequenceScheduler::release(uint32_t index) {
  Record& r = records_[index];
  if (r.prev)
    records_[r.prev].next = r.next;
  else if (r.owner)
    r.owner->sequence_head_ = r.next;
  if (r.next) records_[r.next].prev = r.prev;
  if (r.handle) r.handle.destroy();
  r = Record{.generation = r.generation + 1};
  free_.push_back(index);
  --live_;
}

void SequenceScheduler::start(Component& owner, Sequence sequence) {
  Sequence::Handle h = sequence.release();
  if (!h) return;
  if (!owner.alive() || !owner.object().active_in_hierarchy()) {
    // Sequences end with their object's deactivation, so one cannot begin on an inactive object.
    Log::warning("sequence of " + owner.class_info().name + " not started: '" + owner.name() +
                 "' is inactive");
    h.destroy();
    return;
  }
  uint32_t index = allocate(owner, h);
  h.promise().scheduler = this;
  h.promise().record = index;
  resume(index);
}

void SequenceScheduler::resume(uint32_t index) {
  records_[index].state = State::running;
  Sequence::Handle h = records_[index].handle;
  h.resume();
  // records_ may have grown while the sequence ran: index again.
  Record& r = records_[index];
  if (h.done() || r.cancelled) release(index);
}

void SequenceScheduler::stop_all(Component& owner) {
  uint32_t index = owner.sequence_head_;
  while (index) {
    uint32_t next = records_[index].next;
    if (records_[index].state == State::running)
      records_[index].cancelled = true;  // still on the stack: ends when it suspends
    else
      release(index);
    index = next;
  }
}

void SequenceScheduler::schedule_frame(uint32_t index, uint64_t frame) {
  Record& r = records_[index];
  r.state = State::game_time;
  r.due_frame = frame;
  wheel_[frame % kWheelSize].push_back({index, r.generation});
}

void SequenceScheduler::suspend_game_time(uint32_t index, double seconds) {
  uint64_t now = clock_.frame();
  uint64_t due = seconds <= 0 ? now + 1 : clock_.frame_at(clock_.time() + seconds);
  schedule_frame(index, std::max(due, now + 1));
}

void SequenceScheduler::suspend_frame(uint32_t index) {
  schedule_frame(index, clock_.frame() + 1);
}

void SequenceScheduler::suspend_real_time(uint32_t index, double seconds) {
  Record& r = records_[index];
  r.state = State::real_time;
  r.due_real = clock_.real_time() + seconds;
  r.due_frame = clock_.frame() + 1;  // never in the frame in which it began
  real_time_.push_back({index, r.generation});
}

void SequenceScheduler::suspend_until(uint32_t index, bool (*test)(void*), void* predicate) {
  Record& r = records_[index];
  r.state = State::until;
  r.test = test;
  r.predicate = predicate;
  r.due_frame = clock_.frame() + 1;
  until_.push_back({index, r.generation});
}

void SequenceScheduler::step() {
  const uint64_t now = clock_.frame();
  auto live = [&](const Entry& e, State s) {
    const Record& r = records_[e.record];
    return r.generation == e.generation && r.state == s;
  };

  scratch_.clear();
  std::swap(scratch_, wheel_[now % kWheelSize]);
  for (const Entry& e : scratch_) {
    if (!live(e, State::game_time)) continue;
    if (records_[e.record].due_frame > now) {
      wheel_[now % kWheelSize].push_back(e);  // a later lap of the wheel
      continue;
    }
    resume(e.record);
  }

  // Real-time and condition waits are polled; they are few.
  for (std::vector<Entry>* list : {&real_time_, &until_}) {
    polled_scratch_.clear();
    std::swap(polled_scratch_, *list);
    for (const Entry& e : polled_scratch_) {
      const State s = list == &real_time_ ? State::real_time : State::until;
      if (!live(e, s)) continue;
      const Record& r = records_[e.record];
      bool due =
          r.due_frame <= now &&
          (s == State::real_time ? clock_.real_time() + 1e-9 >= r.due_real : r.test(r.predicate));
      if (due)
        resume(e.record);
      else
        list->push_back(e);
    }
  }
  run_invokes();
}

void SequenceScheduler::invoke(Component& owner, const OpInfo& op, double delay) {
  uint64_t due =
      std::max(clock_.frame_at(clock_.time() + std::max(0.0, delay)), clock_.frame() + 1);
  invokes_.push_back({due, invoke_order_++, owner.handle(), &op});
  std::push_heap(invokes_.begin(), invokes_.end(), invoke_later<Invoke, Invoke>);
}

void SequenceScheduler::cancel_invokes(Component& owner) {
  std::erase_if(invokes_, [&](const Invoke& i) { return i.owner == owner.handle(); });
  std::make_heap(invokes_.begin(), invokes_.end(), invoke_later<Invoke, Invoke>);
}

void SequenceScheduler::run_invokes() {
  const uint64_t now = clock_.frame();
  while (!invokes_.empty() && invokes_.front().due_frame <= now) {
    std::pop_heap(invokes_.begin(), invokes_.end(), invoke_later<Invoke, Invoke>);
    Invoke call = invokes_.back();
    invokes_.pop_back();
    auto* owner = static_cast<Component*>(component_handles().get(call.owner));
    if (owner) call.op->call(*owner, OpArg{});
  }
}

}  // namespace bw
