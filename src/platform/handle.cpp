#include "platform/detail/handle.h"

namespace bw {

Handle HandleTable::add(void* target) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.push_back({});
  }
  Entry& e = entries_[slot];
  e.target = target;
  return {slot, e.generation};
}

void HandleTable::remove(Handle h) {
  if (get(h) == nullptr) return;
  Entry& e = entries_[h.slot];
  e.target = nullptr;
  ++e.generation;
  free_.push_back(h.slot);
}

HandleTable& object_handles() {
  static HandleTable table;
  return table;
}

HandleTable& component_handles() {
  static HandleTable table;
  return table;
}

}  // namespace bw
