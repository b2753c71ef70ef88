// The mobile ads SDK and the video-ads service, as the game sees them. Everything here runs on
// the frame thread: events are delivered there only, never from inside a call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
    const uint64_t id = list_->next_id++;
    list_->slots.push_back(std::make_unique<Slot>(Slot{id, std::move(handler)}));
    return Subscription(list_, id);
  }
  std::size_t subscriber_count() const {
    std::size_t n = 0;
    for (const auto& slot : list_->slots) n += slot->id != 0 ? 1 : 0;
    return n;
  }

 protected:
  void emit(const Args&... args) const {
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
  std::shared_ptr<List> list_ = std::make_shared<List>();
};

// An event that its owner can deliver.
template <class... Args>
class Signal : public Event<Args...> {
 public:
  using Event<Args...>::emit;
};

// The mobile ads SDK.

enum class AdSize { standard, smart };  // smart: as wide as the screen
enum class AdPosition { top, bottom, top_left, top_right, bottom_left, bottom_right };

struct AdRequest {
  bool child_directed = false;  // the request is tagged for child-directed treatment
};

struct AdFailure {
  std::string message;  // the SDK's own text
};

struct Reward {
  std::string type;
  double amount = 0;
};

// A banner strip. The SDK shows it by itself once it has loaded, until it is hidden.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual void hide() = 0;
};

// A full-screen ad; a show uses up the loaded ad.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  // A load while one is under way or done changes nothing.
  virtual void load(const AdRequest& request) = 0;
  virtual bool is_loaded() const = 0;
  // Does nothing unless loaded.
  virtual void show() = 0;

  Event<>& loaded() { return loaded_; }
  Event<AdFailure>& failed_to_load() { return failed_to_load_; }
  Event<>& opening() { return opening_; }
  Event<>& closed() { return closed_; }
  Event<>& leaving_application() { return leaving_application_; }

 protected:
  Signal<> loaded_;
  Signal<AdFailure> failed_to_load_;
  Signal<> opening_;
  Signal<> closed_;
  Signal<> leaving_application_;
};

// The SDK's single shared rewarded video: every user loads, shows and listens to the same one.
class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  // A load while one is under way joins it; a load while loaded keeps the loaded video.
  virtual void load(const AdRequest& request, std::string_view ad_unit_id) = 0;
  virtual bool is_loaded() const = 0;
  // Does nothing unless loaded.
  virtual void show() = 0;

  Event<>& loaded() { return loaded_; }
  Event<AdFailure>& failed_to_load() { return failed_to_load_; }
  Event<>& opening() { return opening_; }
  Event<>& started() { return started_; }
  Event<Reward>& rewarded() { return rewarded_; }
  Event<>& closed() { return closed_; }
  Event<>& left_application() { return left_application_; }

 protected:
  Signal<> loaded_;
  Signal<AdFailure> failed_to_load_;
  Signal<> opening_;
  Signal<> started_;
  Signal<Reward> rewarded_;
  Signal<> closed_;
  Signal<> left_application_;
};

// Ad objects are shared with the SDK, which keeps one alive while it is loading or on screen
// (a shown interstitial that the game lets go still reports its closing).
class MobileAds {
 public:
  virtual ~MobileAds() = default;
  virtual void initialize(std::string_view app_id) = 0;
  virtual std::shared_ptr<BannerView> create_banner(std::string_view ad_unit_id, AdSize size,
                                                    AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> create_interstitial(std::string_view ad_unit_id) = 0;
  virtual std::shared_ptr<RewardedVideo> rewarded_video() = 0;
};

// The video-ads service. An empty placement name means the default placement.

enum class ShowResult : int32_t { failed = 0, skipped = 1, finished = 2 };

class VideoAds {
 public:
  using ResultHandler = std::function<void(ShowResult)>;

  virtual ~VideoAds() = default;
  virtual void initialize(std::string_view game_id, bool test_mode) = 0;
  virtual bool is_ready(std::string_view placement) const = 0;
  // Shows without observing the outcome.
  virtual void show(std::string_view placement) = 0;
  // The handler gets the outcome once, unless the token is let go first.
  [[nodiscard]] virtual Subscription show(std::string_view placement, ResultHandler on_result) = 0;
};

}  // namespace bw
