/*
 * Runs suspended coroutines and delayed component calls against the engine clock. Starting a
 * sequence gives it a record, links that into its owner's list and runs it at once up to its first
 * wait, which files it by due frame in a wheel of lists, in the next-frame list or in a polled
 * list. Each step resumes what is due from the wheel, then the frame waiters, then the polled
 * waits, and makes the delayed calls last. Index 0 stands for "none" in the record links, so
 * records_ and polled_ begin with an unused entry.
 */
#include "platform/detail/sequence_scheduler.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>

#include "platform/block_pool.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace bw {
namespace {

// The standard heap functions keep the greatest element in front, so "later" counts as less here
// and the earliest call surfaces. Equal frames fall back to the order of the requests: (frame 10,
// order 3) runs before (frame 10, order 5).
bool invoke_later(const auto& a, const auto& b) {
  return a.due_frame != b.due_frame ? a.due_frame > b.due_frame : a.order > b.order;
}

}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
  return detail::frame_pool().take(size);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  detail::frame_pool().give(frame, size);
}

// Runs while the exception is being handled, so the bare throw raises it again to learn its type.
// Nothing is passed on: the coroutine goes to its final suspend point, and resume() finds it done
// and releases it.
void Sequence::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Component* owner = scheduler ? scheduler->owner_of(id.slot) : nullptr;
  Log::error("sequence of " +
             (owner ? owner->class_info().name + " on '" + owner->name() + "'"
                    : std::string("an unknown component")) +
             " failed: " + what);
}

namespace detail {

void WaitAwaiter::suspend_timed(Sequence::Handle h) const {
  auto& p = h.promise();
  if (kind == Kind::real_time)
    p.scheduler->suspend_real_time(p.id.slot, seconds);
  else
    p.scheduler->suspend_game_time(p.id.slot, seconds);
}

// The predicate lives in the awaiter, inside the coroutine's own frame, so the pointer stays valid
// for as long as the sequence waits here.
void UntilAwaiter::await_suspend(Sequence::Handle h) const {
  auto& p = h.promise();
  p.scheduler->suspend_until(p.id.slot, test, predicate);
}

}  // namespace detail

SequenceScheduler::SequenceScheduler(Clock& clock)
    : clock_(clock), records_(1), polled_(1), heads_(kWheelSize + 1, 0), tails_(kWheelSize + 1, 0) {
  // The sequences and named calls of a scene's play: room taken once, not at each first use.
  constexpr size_t kRoom = 256;
  ids_.reserve(kRoom);
  records_.reserve(kRoom + 1);
  polled_.reserve(kRoom + 1);
  real_time_.reserve(kRoom);
  until_.reserve(kRoom);
  polled_scratch_.reserve(kRoom);
  invokes_.reserve(kRoom);
  next_frame_.reserve(kRoom);
  this_frame_.reserve(kRoom);
}

SequenceScheduler::~SequenceScheduler() {
  for (Record& r : records_)
    if (r.state != State::free && r.handle) r.handle.destroy();
}

Component* SequenceScheduler::owner_of(uint32_t record) const {
  return record < records_.size() ? records_[record].owner : nullptr;
}

SequenceId SequenceScheduler::allocate(Component& owner, Sequence::Handle handle) {
  const SequenceId id = ids_.add();
  const uint32_t index = id.slot;
  // A slot is either a reused one or exactly one past the end; both arrays grow together so that
  // one index serves both.
  if (index == records_.size()) {
    records_.emplace_back();
    polled_.emplace_back();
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
  return id;
}

// Appends at the tail, so sequences filed in one list resume in the order they were filed. The
// record must not be in a list already.
void SequenceScheduler::link(uint32_t index, uint32_t list) {
  Record& r = records_[index];
  r.list = list;
  r.list_next = 0;
  r.list_prev = tails_[list];
  if (r.list_prev)
    records_[r.list_prev].list_next = index;
  else
    heads_[list] = index;
  tails_[list] = index;
}

void SequenceScheduler::unlink(uint32_t index) {
  Record& r = records_[index];
  // Running sequences and those in the flat lists are in no linked list, so release() can call
  // this for any record.
  if (r.list == kNoList) return;
  if (r.list_prev)
    records_[r.list_prev].list_next = r.list_next;
  else
    heads_[r.list] = r.list_next;
  if (r.list_next)
    records_[r.list_next].list_prev = r.list_prev;
  else
    tails_[r.list] = r.list_prev;
  r.list = kNoList;
  r.list_prev = r.list_next = 0;
}

// The coroutine must be suspended, since a running one cannot be destroyed. Removing the id is
// what makes entries left behind in next_frame_, real_time_ or until_ fail the check in step().
void SequenceScheduler::release(uint32_t index) {
  unlink(index);
  Record& r = records_[index];
  if (r.prev)
    records_[r.prev].next = r.next;
  else if (r.owner)
    r.owner->sequence_head_ = r.next;
  if (r.next) records_[r.next].prev = r.prev;
  if (r.handle) r.handle.destroy();
  r = Record{};
  ids_.remove(ids_.id_at(index));
}

void SequenceScheduler::start(Component& owner, Sequence sequence) {
  Sequence::Handle h = sequence.release();
  if (!h) return;
  if (!owner.alive() || !owner.object().active_in_hierarchy()) {
    // Sequences end with their object's deactivation, so one cannot begin on an inactive object.
    Log::warning("sequence of " + owner.class_info().name + " not started: '" + owner.name() +
                 "' is inactive");
    // release() took the handle out of the Sequence, whose destructor will no longer destroy it.
    h.destroy();
    return;
  }
  const SequenceId id = allocate(owner, h);
  // The awaiters read these from the promise, so they are set before the body first runs.
  h.promise().scheduler = this;
  h.promise().next_frame = &next_frame_;
  h.promise().id = id;
  resume(id.slot);
}

void SequenceScheduler::resume(uint32_t index) {
  // Tells stop_all() that this coroutine is on the stack, and lets the code below see whether a
  // suspend function set another state.
  records_[index].state = State::running;
  Sequence::Handle h = records_[index].handle;
  h.resume();
  // records_ may have grown while the sequence ran: index again.
  Record& r = records_[index];
  if (h.done() || r.cancelled)
    release(index);
  else if (r.state == State::running)
    r.state = State::game_time;  // the awaiter queued it for the next frame itself
}

void SequenceScheduler::stop_all(Component& owner) {
  uint32_t index = owner.sequence_head_;
  while (index) {
    // Read first, because release() clears the record.
    uint32_t next = records_[index].next;
    if (records_[index].state == State::running)
      records_[index].cancelled = true;  // still on the stack: ends when it suspends
    else
      release(index);
    index = next;
  }
}

// Frames a whole number of laps apart share a slot; due_frame tells them apart. With 64 slots,
// frames 70 and 134 would both land in slot 6.
void SequenceScheduler::schedule_frame(uint32_t index, uint64_t frame) {
  Record& r = records_[index];
  r.state = State::game_time;
  r.due_frame = frame;
  link(index, static_cast<uint32_t>(frame % kWheelSize));
}

void SequenceScheduler::suspend_game_time(uint32_t index, double seconds) {
  uint64_t now = clock_.frame();
  uint64_t due = seconds <= 0 ? now + 1 : clock_.frame_at(clock_.time() + seconds);
  // The wheel takes only waits beyond the next frame. At frame 100, a due frame of 105 goes to the
  // wheel, while 101 or less joins the flat list.
  if (due > now + 1) return schedule_frame(index, due);
  records_[index].state = State::game_time;
  next_frame_.push_back(ids_.id_at(index));
}

void SequenceScheduler::suspend_real_time(uint32_t index, double seconds) {
  Record& r = records_[index];
  r.state = State::real_time;
  polled_[index].due_real = clock_.real_time() + seconds;
  r.due_frame = clock_.frame() + 1;  // never in the frame in which it began
  real_time_.push_back(ids_.id_at(index));
}

void SequenceScheduler::suspend_until(uint32_t index, bool (*test)(void*), void* predicate) {
  Record& r = records_[index];
  r.state = State::until;
  polled_[index].test = test;
  polled_[index].predicate = predicate;
  // await_ready() has already tested the condition in this frame, so polling starts with the next.
  r.due_frame = clock_.frame() + 1;
  until_.push_back(ids_.id_at(index));
}

void SequenceScheduler::step() {
  const uint64_t now = clock_.frame();
  auto live = [&](SequenceId id, State s) {
    return ids_.contains(id) && records_[id.slot].state == s;
  };

  // Taken before anything resumes: what waits for a frame from now on resumes in the next.
  this_frame_.clear();
  std::swap(this_frame_, next_frame_);

  // This frame's slot moves to the processing list; resuming may end any sequence, which
  // unlinks it from wherever it waits, so the list is always taken from its front.
  const auto slot = static_cast<uint32_t>(now % kWheelSize);
  if (heads_[slot]) {
    heads_[kProcessing] = heads_[slot];
    tails_[kProcessing] = tails_[slot];
    heads_[slot] = tails_[slot] = 0;
    // unlink() finds the head and tail to repair through this number, so it must follow the move.
    for (uint32_t i = heads_[kProcessing]; i; i = records_[i].list_next)
      records_[i].list = kProcessing;
    while (uint32_t index = heads_[kProcessing]) {
      unlink(index);
      if (records_[index].due_frame > now)
        link(index, slot);  // a later lap of the wheel
      else
        resume(index);
    }
  }
  // Those that waited one frame began waiting after everything in the wheel: they come after.
  for (const SequenceId id : this_frame_)
    if (live(id, State::game_time)) resume(id.slot);

  // Real-time and condition waits are polled; they are few.
  for (std::vector<SequenceId>* list : {&real_time_, &until_}) {
    polled_scratch_.clear();
    // A sequence that waits again while being resumed is pushed to the emptied list, not the one
    // being walked.
    std::swap(polled_scratch_, *list);
    for (const SequenceId id : polled_scratch_) {
      const State s = list == &real_time_ ? State::real_time : State::until;
      if (!live(id, s)) continue;
      const Record& r = records_[id.slot];
      const Polled& p = polled_[id.slot];
      // The frame check comes first, so a predicate is not called before its due frame. The 1e-9
      // absorbs rounding: 0.7 + 0.1 gives slightly less than 0.8, yet counts as reached.
      bool due =
          r.due_frame <= now &&
          (s == State::real_time ? clock_.real_time() + 1e-9 >= p.due_real : p.test(p.predicate));
      if (due)
        resume(id.slot);
      else
        list->push_back(id);
    }
  }
  run_invokes();
}

// A call is due in the next frame at the earliest, even for a zero or negative delay, so one that
// requests itself again cannot keep run_invokes() looping. Only op's address is kept: it must
// outlive the wait.
void SequenceScheduler::invoke(Component& owner, const OpInfo& op, double delay) {
  uint64_t due =
      std::max(clock_.frame_at(clock_.time() + std::max(0.0, delay)), clock_.frame() + 1);
  invokes_.push_back({due, invoke_order_++, owner.handle(), &op});
  std::push_heap(invokes_.begin(), invokes_.end(), invoke_later<Invoke, Invoke>);
}

void SequenceScheduler::cancel_invokes(Component& owner) {
  std::erase_if(invokes_, [&](const Invoke& i) { return i.owner == owner.handle(); });
  // Erasing from the middle breaks the heap order, so it is rebuilt.
  std::make_heap(invokes_.begin(), invokes_.end(), invoke_later<Invoke, Invoke>);
}

void SequenceScheduler::run_invokes() {
  const uint64_t now = clock_.frame();
  while (!invokes_.empty() && invokes_.front().due_frame <= now) {
    std::pop_heap(invokes_.begin(), invokes_.end(), invoke_later<Invoke, Invoke>);
    // Copied out and removed before the call, which may itself add or cancel entries in invokes_.
    Invoke call = invokes_.back();
    invokes_.pop_back();
    // The handle is looked up only now; if it no longer resolves, the call is dropped.
    if (void* const* owner = component_handles().get(call.owner))
      call.op->call(*static_cast<Component*>(*owner), OpArg{});
  }
}

}  // namespace bw
