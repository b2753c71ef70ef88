// The engine: owns the scene objects and the services, and runs the frame loop.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/clock.h"
#include "platform/function_ref.h"
#include "platform/object.h"
#include "platform/random.h"

namespace bw {

class Lifecycle;
class Prefs;
class SequenceScheduler;
class SceneManager;

struct EngineConfig {
  double step = 1.0 / 60.0;  // seconds of game time per frame
  uint64_t seed = 0;
  std::string prefs_path = ":memory:";
  std::vector<std::string> scene_dirs;  // searched in order for NAME.json
  std::string application_id = "com.bunnyworks.game";
  std::string store_address = "https://store.invalid";  // host of the app store's pages
  bool online = true;                                   // the platform's internet reachability
  bool real_clock = false;  // a window sets real time from the wall clock; else it is game time
};

// A part of the engine, created on first use so that one nothing uses costs nothing. The frame
// loop steps each kind by name (Engine::frame); the hooks here are only the engine's own
// bookkeeping, so a service can forget what is gone.
class Service {
 public:
  virtual ~Service() = default;
  // Called when an object is destroyed or a component removed, before either is freed.
  virtual void object_destroyed(SceneObject&) {}
  virtual void component_removed(Component&) {}
};

// Watches whole frames from outside the game (benchmarks, tools): told when a frame begins,
// once its time has advanced, and when it has ended.
class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  virtual void frame_begun() = 0;
  virtual void frame_ended() = 0;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // True while a scene load takes the old scene's objects away.
  bool unloading_scene() const { return unloading_scene_; }

  const EngineConfig& config() const { return config_; }
  EngineConfig& config() { return config_; }
  Clock& clock() { return clock_; }
  Random& random() { return random_; }
  Prefs& prefs() { return *prefs_; }
  void set_prefs(std::unique_ptr<Prefs> prefs);
  SequenceScheduler& sequences() { return *sequences_; }
  SceneManager& scenes() { return *scenes_; }
  // The only code that moves components between lifecycle stages (platform/lifecycle.h).
  Lifecycle& lifecycle() { return *lifecycle_; }

  template <class S>
  S& service() {
    auto index = service_index<S>();
    if (index >= service_slots_.size()) service_slots_.resize(index + 1, nullptr);
    if (!service_slots_[index]) {
      auto s = std::make_unique<S>(*this);
      service_slots_[index] = s.get();
      services_.push_back(std::move(s));
    }
    return static_cast<S&>(*service_slots_[index]);
  }
  template <class S>
  S* find_service() const {
    auto index = service_index<S>();
    return index < service_slots_.size() ? static_cast<S*>(service_slots_[index]) : nullptr;
  }

  // Objects. New objects are active and belong to the current scene.
  SceneObject& create_object(std::string_view name, SceneObject* parent = nullptr);
  // Destroys at once for the engine (hooks, handles, events, sequences); freed at frame end.
  void destroy(SceneObject& object);
  void destroy(SceneObject& object, double delay);
  // A copy of `original` (any object or template) with its whole subtree. References inside
  // the copy to objects of the original's subtree point to the copy's own objects.
  SceneObject& instantiate(const SceneObject& original, Vec3 position, Vec3 euler_degrees = {});
  SceneObject& instantiate(const SceneObject& original, SceneObject* parent);
  // Keeps a root object and its subtree when scenes change.
  void keep_across_scenes(SceneObject& object);

  // The first active object with exactly this name, in hierarchy order.
  SceneObject* find(std::string_view name) const;
  // The first component of class T on an active object, in hierarchy order.
  template <class T>
  T* find_component() const {
    T* found = nullptr;
    visit_active([&](SceneObject& o) {
      found = o.get_component<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  void find_components(std::vector<T*>& out) const {
    visit_active([&](SceneObject& o) {
      o.get_components(out);
      return true;
    });
  }
  // Calls `fn` on every active object in hierarchy order until it returns false.
  void visit_active(FunctionRef<bool(SceneObject&)> fn) const;
  std::span<SceneObject* const> roots() const { return roots_; }

  // Objects whose transform changed since the last physics step (each once).
  std::span<SceneObject* const> moved_objects();
  void clear_moved();

  // By object slot (ObjectId::slot): whether the object is active in the hierarchy and whether
  // it is top-level, kept up to date as they change, so that a per-frame service can skip or
  // write an object without first reading it. 0 for a free slot.
  static constexpr uint8_t kSlotActive = 1;
  static constexpr uint8_t kSlotTopLevel = 2;
  uint8_t slot_state(uint32_t slot) const {
    return slot < slot_state_.size() ? slot_state_[slot] : 0;
  }
  // Transform::set_local_position, inline for the tween steps: the position, then the object
  // queued as moved.
  void set_local_position(SceneObject& object, Vec3 position) {
    object.transform_.local_position_ = position;
    object_moved(object);
  }

  // Runs one frame, or frames until `seconds` have passed. While a full-screen ad is on
  // screen a frame is held: input and the ads services go on, and a press begun before the ad
  // still moves and ends, but no scene load, start, trigger, new press, update, sequence,
  // tween or animator runs, game time stands still and the sound output is paused.
  void frame();
  bool holding() const { return held_; }  // the last frame was held
  void run_frames(int count);
  // At most one; null for none. The observer must outlive its frames.
  void set_frame_observer(FrameObserver* observer) { observer_ = observer; }
  void run_seconds(double seconds);
  // The fixed-step loop of a window: `elapsed` seconds of real time went by (at most
  // kMaxRealElapsed count). Runs the fixed frames that came due, at most kMaxCatchUpFrames (after
  // a stall the game slows down instead of jumping), each between `before_frame` and
  // `after_frame`; real time advances by `elapsed`. The first call runs a frame at once.
  // Returns the frames run.
  static constexpr double kMaxRealElapsed = 0.25;
  static constexpr int kMaxCatchUpFrames = 4;
  int run_real_time(double elapsed, const std::function<void()>& before_frame = {},
                    const std::function<void()>& after_frame = {});
  uint64_t frame_count() const { return clock_.ticks(); }  // held ones too

  // Loads a scene by name at the start of the next frame. Unknown names are refused with an
  // error line; the game stays where it is. An empty name asks for nothing.
  void load_scene(std::string_view name);
  const std::string& active_scene_name() const;
  // Game time at which a scene replaced another (the first scene is no change); < 0 before.
  double scene_changed_at() const;

 private:
  friend class SceneObject;
  friend class Transform;
  friend class SceneLoader;
  friend class SceneManager;

  template <class S>
  static size_t service_index() {
    static const size_t index = next_service_index();
    return index;
  }
  static size_t next_service_index();

  void register_object(SceneObject& object);
  void object_moved(SceneObject& object);
  void sync_slot_state(const SceneObject& object);
  // A list of objects whose activity changes, reused so that activating and deactivating do
  // not allocate; a hook that changes another object's activity meanwhile takes the next one.
  class ChangedList {
   public:
    explicit ChangedList(Engine& engine) : engine_(engine), list_(engine.take_changed_list()) {}
    ~ChangedList() { --engine_.changed_lists_used_; }
    ChangedList(const ChangedList&) = delete;
    ChangedList& operator=(const ChangedList&) = delete;
    std::vector<SceneObject*>& operator*() { return list_; }

   private:
    Engine& engine_;
    std::vector<SceneObject*>& list_;
  };
  std::vector<SceneObject*>& take_changed_list() {
    if (changed_lists_used_ == changed_lists_.size()) changed_lists_.emplace_back();
    std::vector<SceneObject*>& list = changed_lists_[changed_lists_used_++];
    list.clear();
    return list;
  }
  void drop_destroyed_moved();
  void destroy_now(SceneObject& object);
  bool game_held();
  bool hold_game(bool held);  // notes the change; returns `held`
  void run_delayed_destroys();
  void free_dead();
  SceneObject& copy_tree(const SceneObject& original, SceneObject* parent);
  // See copy_tree.
  using CopyPair = std::pair<const SceneObject*, SceneObject*>;
  struct CopyLists {
    std::vector<CopyPair> pairs;  // originals and their copies, in build order
    std::vector<CopyPair> stack;  // originals still to copy, each with its copy's parent
    std::string name;
  };
  // At each scene load: what the first uses in its play would otherwise allocate.
  void prepare_for_play();
  // Destroys the scene's objects except those kept across scenes and `staged` (a new scene).
  void unload_scene_objects(std::span<SceneObject* const> staged);

  EngineConfig config_;
  Clock clock_;
  Random random_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<SequenceScheduler> sequences_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<Service>> services_;
  std::vector<Service*> service_slots_;
  std::unique_ptr<Lifecycle> lifecycle_;

  std::vector<std::unique_ptr<SceneObject>> objects_;  // every live object, any order
  std::vector<SceneObject*> roots_;                    // top-level objects, in order
  bool roots_left_in_place_ = false;  // destroyed roots stay in roots_ until a switch ends
  std::vector<SceneObject*> moved_;
  bool unloading_scene_ = false;
  bool moved_has_destroyed_ = false;                     // moved_ names destroyed objects
  std::deque<std::vector<SceneObject*>> changed_lists_;  // see ChangedList
  size_t changed_lists_used_ = 0;
  std::vector<uint8_t> slot_state_;  // see slot_state()
  struct DelayedDestroy {
    Ref<SceneObject> object;
    double time;
  };
  std::vector<DelayedDestroy> delayed_destroys_;
  CopyLists copy_lists_;
  std::vector<std::unique_ptr<SceneObject>> dead_objects_;
  double real_due_ = -1;  // seconds of real time not yet run as frames; < 0 before the first
  double real_now_ = 0;
  FrameObserver* observer_ = nullptr;
  bool held_ = false;
};

inline void Engine::object_moved(SceneObject& object) {
  if (object.moved_) return;
  object.moved_ = true;
  moved_.push_back(&object);
}

inline void Engine::sync_slot_state(const SceneObject& o) {
  const uint32_t slot = o.handle_.slot;
  if (slot >= slot_state_.size()) slot_state_.resize(slot + 1, 0);
  slot_state_[slot] = static_cast<uint8_t>((o.active_in_hierarchy_ ? kSlotActive : 0) |
                                           (o.parent_ ? 0 : kSlotTopLevel));
}

}  // namespace bw
