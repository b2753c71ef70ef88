// The engine's one slot-and-generation pool. Handles to objects and components, collision shape
// ids, fluent tween handles and sequence records are all ids into one of these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace bw {

// An id into the pool of Tag (by convention the class that owns the pool). Ids of different
// pools are different types and do not convert. Slot 0 is never used, so a zeroed id is null.
template <class Tag>
struct Id {
  uint32_t slot = 0;
  uint32_t generation = 0;
  friend bool operator==(Id, Id) = default;
};

// For a pool that only hands out ids, its owner keeping the records in arrays of its own.
struct NoPayload {};

// Slots with a generation each, and a value of T per slot. Removing bumps the slot's generation,
// so every id handed out for it reads as stale from then on; freed slots are reused last-freed
// first. Generations wrap at GenerationBits, for owners that pack ids into fewer bits.
// A removed slot's value is left as it was (a reused record keeps its storage); the owner
// resets what it must.
template <class Tag, class T = NoPayload, unsigned GenerationBits = 32>
class SlotPool {
 public:
  using Id = bw::Id<Tag>;
  static constexpr uint32_t kGenerationMask =
      GenerationBits >= 32 ? ~0u : (1u << GenerationBits) - 1;

  SlotPool() : slots_(1) {}
  // Room for `count` live ids without allocating.
  void reserve(size_t count) {
    slots_.reserve(count + 1);
    free_.reserve(count);
  }

  // A new id; a reused slot keeps its old value.
  Id add() {
    uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    slots_[slot].used = true;
    return {slot, slots_[slot].generation};
  }
  Id add(T value) {
    const Id id = add();
    slots_[id.slot].value = std::move(value);
    return id;
  }
  // False, doing nothing, for a null or stale id.
  bool remove(Id id) {
    if (!contains(id)) return false;
    Slot& s = slots_[id.slot];
    s.used = false;
    s.generation = (s.generation + 1) & kGenerationMask;
    free_.push_back(id.slot);
    return true;
  }

  bool contains(Id id) const {
    if (id.slot == 0 || id.slot >= slots_.size()) return false;
    const Slot& s = slots_[id.slot];
    return s.used && s.generation == id.generation;
  }
  T* get(Id id) { return contains(id) ? &slots_[id.slot].value : nullptr; }
  const T* get(Id id) const { return contains(id) ? &slots_[id.slot].value : nullptr; }

  // By slot, for owners that keep slot numbers elsewhere (a tree's user data, a linked list).
  // The slot must be below slot_count().
  T& at(uint32_t slot) { return slots_[slot].value; }
  const T& at(uint32_t slot) const { return slots_[slot].value; }
  // The id of a slot as it stands: the live id while the slot is used.
  Id id_at(uint32_t slot) const { return {slot, slots_[slot].generation}; }

  size_t size() const { return slots_.size() - 1 - free_.size(); }  // the ids in use
  // One past the highest slot handed out so far: how long an owner's arrays by slot must be.
  uint32_t slot_count() const { return static_cast<uint32_t>(slots_.size()); }

 private:
  struct Slot {
    [[no_unique_address]] T value{};
    uint32_t generation = 0;
    bool used = false;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace bw
