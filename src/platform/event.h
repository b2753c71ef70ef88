// Events and their subscriptions: the one signal type of the engine and the game. Raising an
// event never copies its handlers; a subscription detaches its handler when it goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bw {

namespace detail {
class HandlerList {
 public:
  virtual ~HandlerList() = default;
  virtual void remove(uint64_t id) = 0;
};
}  // namespace detail

// The link between one event and one handler. Move-only; the handler is detached when the token
// is reset or destroyed, and a detached handler is never called again, even later in a delivery
// that is under way. Outliving the event is fine.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::HandlerList> list, uint64_t id)
      : list_(std::move(list)), id_(id) {}
  Subscription(Subscription&& other) noexcept
      : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      list_ = std::move(other.list_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset() {
    if (auto list = list_.lock()) list->remove(id_);
    list_.reset();
    id_ = 0;
  }
  // True while the handler is attached to an event that still exists.
  bool attached() const { return id_ != 0 && !list_.expired(); }

 private:
  std::weak_ptr<detail::HandlerList> list_;
  uint64_t id_ = 0;
};

// An event with any number of handlers, called in the order they subscribed. Handlers may
// subscribe and detach while the event is delivered; one subscribed during a delivery is first
// called at the next one. The event data is transient: do not store references to it.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(const Args&...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription subscribe(Handler handler) {
    if (!list_) list_ = std::make_shared<List>();
    const uint64_t id = list_->next_id++;
    list_->slots.push_back(std::make_unique<Slot>(Slot{id, std::move(handler)}));
    return Subscription(list_, id);
  }
  std::size_t subscriber_count() const {
    std::size_t n = 0;
    if (list_)
      for (const auto& slot : list_->slots) n += slot->id != 0 ? 1 : 0;
    return n;
  }

 protected:
  void emit(const Args&... args) const {
    if (!list_) return;  // nobody ever subscribed
    // The local copy keeps the handlers alive when a handler destroys the event's owner.
    std::shared_ptr<List> list = list_;
    ++list->delivering;
    const std::size_t count = list->slots.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Slots live on the heap, so a handler that subscribes (growing the vector) is safe.
      Slot* slot = list->slots[i].get();
      if (slot->id != 0 && slot->handler) slot->handler(args...);
    }
    if (--list->delivering == 0) list->sweep();
  }

 private:
  struct Slot {
    uint64_t id;  // 0 once detached
    Handler handler;
  };
  struct List final : detail::HandlerList {
    std::vector<std::unique_ptr<Slot>> slots;
    uint64_t next_id = 1;
    int delivering = 0;

    void remove(uint64_t id) override {
      for (auto& slot : slots) {
        if (slot->id == id) slot->id = 0;
      }
      // A handler may be detaching itself: its slot is freed only after the delivery.
      if (delivering == 0) sweep();
    }
    void sweep() {
      std::erase_if(slots, [](const auto& slot) { return slot->id == 0; });
    }
  };
  std::shared_ptr<List> list_;  // made at the first subscription: idle events cost nothing
};

// An event that its owner can deliver.
template <class... Args>
class Signal : public Event<Args...> {
 public:
  using Event<Args...>::emit;
};

}  // namespace bw
