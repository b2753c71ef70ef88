// A list of callbacks with add and remove, raised by the input components at their moments.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace bw {

template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  // Returns a token for `remove`.
  int add(Callback callback) {
    entries_.push_back({++last_token_, std::move(callback)});
    return last_token_;
  }
  void remove(int token) {
    std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
  }
  bool empty() const { return entries_.empty(); }

  // Calls every callback in the order added; one may add or remove others meanwhile.
  void raise(Args... args) const {
    if (entries_.empty()) return;
    auto snapshot = entries_;
    for (const Entry& e : snapshot) e.callback(args...);
  }

 private:
  struct Entry {
    int token;
    Callback callback;
  };
  std::vector<Entry> entries_;
  int last_token_ = 0;
};

}  // namespace bw
