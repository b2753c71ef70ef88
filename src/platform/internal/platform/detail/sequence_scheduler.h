// Runs timed sequences and named calls for the engine. Waits for the next frame go into a flat
// list swapped each frame; longer waits in game time are kept as frame numbers in a timing wheel
// of intrusive lists through the sequence records. Resuming costs the same however many
// sequences wait, and waiting never allocates once the lists have grown.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/clock.h"
#include "platform/reflect.h"
#include "platform/sequence.h"

namespace bw {

class SequenceScheduler {
 public:
  explicit SequenceScheduler(Clock& clock);
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // Runs the first step at once; the sequence then belongs to `owner`.
  void start(Component& owner, Sequence sequence);
  // Ends every sequence of `owner` (destroying their frames; one that is running right now
  // ends when it next suspends).
  void stop_all(Component& owner);
  void invoke(Component& owner, const OpInfo& op, double delay);
  void cancel_invokes(Component& owner);

  // Resumes the sequences that are due this frame, then runs the due named calls.
  void step();

  size_t live_sequences() const { return ids_.size(); }
  size_t pending_invokes() const { return invokes_.size(); }

  // For the awaiters.
  void suspend_game_time(uint32_t record, double seconds);
  void suspend_real_time(uint32_t record, double seconds);
  void suspend_until(uint32_t record, bool (*test)(void*), void* predicate);
  Component* owner_of(uint32_t record) const;

 private:
  enum class State : uint8_t { free, running, game_time, real_time, until };
  struct Record {
    Sequence::Handle handle;
    Component* owner = nullptr;
    uint32_t prev = 0, next = 0;  // the owner's list
    State state = State::free;
    bool cancelled = false;
    uint64_t due_frame = 0;
    uint32_t list = kNoList;  // the wheel slot (or the processing list) it waits in
    uint32_t list_prev = 0, list_next = 0;
  };
  static constexpr uint32_t kWheelSize = 4096;  // frames; about a minute at 60 frames a second
  static constexpr uint32_t kProcessing = kWheelSize;
  static constexpr uint32_t kNoList = ~0u;
  // What a real-time or condition wait tests; kept apart so the records stay small.
  struct Polled {
    double due_real = 0;
    bool (*test)(void*) = nullptr;
    void* predicate = nullptr;
  };
  struct Invoke {
    uint64_t due_frame;
    uint64_t order;
    ComponentId owner;
    const OpInfo* op;
  };

  SequenceId allocate(Component& owner, Sequence::Handle handle);
  void release(uint32_t index);
  void resume(uint32_t index);
  void schedule_frame(uint32_t index, uint64_t frame);
  void link(uint32_t index, uint32_t list);
  void unlink(uint32_t index);
  void run_invokes();

  Clock& clock_;
  SlotPool<SequenceScheduler> ids_;  // records_ and polled_ are by its slots
  std::vector<Record> records_;
  std::vector<Polled> polled_;
  std::vector<uint32_t> heads_, tails_;  // per wheel slot, plus the processing list
  detail::FrameWaiters next_frame_;      // resume in the next frame, in order of waiting
  detail::FrameWaiters this_frame_;      // being resumed
  std::vector<SequenceId> real_time_;
  std::vector<SequenceId> until_;
  std::vector<SequenceId> polled_scratch_;
  std::vector<Invoke> invokes_;  // a min-heap by due frame, then order of scheduling
  uint64_t invoke_order_ = 0;
};

}  // namespace bw
