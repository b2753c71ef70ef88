// The engine's finger numbers for a platform's touch ids: each new touch takes the lowest free
// number, and a lifted finger frees its number. SDL and the browser name touches their own way.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bw {

class FingerTable {
 public:
  // The number of `touch`; when it has none, a new one if `add`, else -1.
  int number(int64_t touch, bool add) {
    auto it = std::find(touches_.begin(), touches_.end(), Entry{true, touch});
    if (it != touches_.end()) return static_cast<int>(it - touches_.begin());
    if (!add) return -1;
    it = std::find_if(touches_.begin(), touches_.end(), [](const Entry& e) { return !e.used; });
    if (it == touches_.end()) it = touches_.insert(touches_.end(), Entry{});
    *it = {true, touch};
    return static_cast<int>(it - touches_.begin());
  }
  void forget(int64_t touch) {
    for (Entry& e : touches_)
      if (e.used && e.touch == touch) e.used = false;
  }

 private:
  struct Entry {
    bool used = false;
    int64_t touch = 0;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> touches_;  // index = finger number
};

}  // namespace bw
