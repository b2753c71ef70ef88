// Handles: slot plus generation into a process-wide table. A handle to something destroyed
// reads as null; zero is the null handle.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bw {

struct Handle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  friend bool operator==(Handle, Handle) = default;
};

// Maps handles to live engine-owned things. Slot 0 is never used, so {0, 0} is null.
class HandleTable {
 public:
  HandleTable() : entries_(1) {}
  Handle add(void* target);
  void remove(Handle h);
  void* get(Handle h) const {
    if (h.slot == 0 || h.slot >= entries_.size()) return nullptr;
    const Entry& e = entries_[h.slot];
    return e.generation == h.generation ? e.target : nullptr;
  }
  size_t live() const { return entries_.size() - 1 - free_.size(); }

 private:
  struct Entry {
    void* target = nullptr;
    uint32_t generation = 0;
  };
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
};

HandleTable& object_handles();
HandleTable& component_handles();

}  // namespace bw
