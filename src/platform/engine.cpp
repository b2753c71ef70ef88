#include "platform/engine.h"

#include <algorithm>

#include "platform/ads_service.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/block_pool.h"
#include "platform/detail/lifecycle.h"
#include "platform/detail/sequence_scheduler.h"
#include "platform/detail/ui_canvas_check.h"
#include "platform/fluent.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/pointer.h"
#include "platform/prefs.h"
#include "platform/reflect.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace bw {

size_t Engine::next_service_index() {
  static size_t next = 0;
  return next++;
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      clock_(config_.step > 0 ? config_.step : 1.0 / 60.0),
      random_(config_.seed),
      prefs_(Prefs::open(config_.prefs_path)),
      sequences_(std::make_unique<SequenceScheduler>(clock_)),
      scenes_(std::make_unique<SceneManager>(*this)),
      lifecycle_(std::make_unique<Lifecycle>(*sequences_, services_)) {
  delayed_destroys_.reserve(64);
  copy_lists_.pairs.reserve(256);  // an instantiate's originals and copies
  copy_lists_.stack.reserve(256);
  copy_lists_.name.reserve(64);
}

Engine::~Engine() {
  // Tear down in an order in which every hook still finds the engine whole.
  // Last first: each root then leaves the end of the list, so teardown stays linear.
  std::vector<SceneObject*> roots = roots_;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) destroy_now(**it);
  free_dead();
  services_.clear();
  service_slots_.clear();
}

void Engine::set_prefs(std::unique_ptr<Prefs> prefs) { prefs_ = std::move(prefs); }

SceneObject& Engine::create_object(std::string_view name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, name);
  SceneObject& o = *owned;
  o.index_ = objects_.size();
  objects_.push_back(std::move(owned));
  o.set_hierarchy(o.active_in_hierarchy_, parent);
  if (parent) {
    parent->children_.push_back(&o);
    o.template_ = parent->template_;
    o.staged_ = parent->staged_;
  } else {
    roots_.push_back(&o);
  }
  ChangedList changed(*this);
  o.update_active_in_hierarchy(*changed);
  return o;
}

std::span<SceneObject* const> Engine::moved_objects() {
  drop_destroyed_moved();
  return moved_;
}

void Engine::drop_destroyed_moved() {
  if (!moved_has_destroyed_) return;
  std::erase_if(moved_, [](SceneObject* o) { return o->destroyed_; });
  moved_has_destroyed_ = false;
}

void Engine::clear_moved() {
  for (SceneObject* o : moved_) o->moved_ = false;
  moved_.clear();
}

void Engine::destroy(SceneObject& object) { destroy_now(object); }

void Engine::destroy(SceneObject& object, double delay) {
  if (delay <= 0) {
    destroy_now(object);
    return;
  }
  delayed_destroys_.push_back({object.ref(), clock_.time() + delay});
}

void Engine::destroy_now(SceneObject& object) {
  if (object.destroyed_) return;
  // Engine-owned lists, so that destroying does not allocate; hooks that destroy meanwhile
  // take lists of their own.
  ChangedList subtree_list(*this), stack_list(*this), active_list(*this);
  std::vector<SceneObject*>& subtree = *subtree_list;
  std::vector<SceneObject*>& stack = *stack_list;
  std::vector<SceneObject*>& active = *active_list;
  stack.push_back(&object);
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  for (SceneObject* o : subtree)
    if (o->active_in_hierarchy_) active.push_back(o);
  for (SceneObject* o : active) o->set_hierarchy(false, o->parent_);
  lifecycle_->deactivate(active);
  for (SceneObject* o : subtree) {
    o->destroyed_ = true;
    for (size_t i = 0; i < o->components_.size(); ++i) lifecycle_->remove(*o->components_[i]);
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->object_destroyed(*o);
    slot_state_[o->handle_.slot] = 0;
    object_handles().remove(o->handle_);
    o->handle_ = {};
  }
  if (object.parent_)
    object.parent_->detach_child(&object);
  else if (!roots_left_in_place_)
    roots_.erase(std::find(roots_.rbegin(), roots_.rend(), &object).base() - 1);
  object.set_hierarchy(object.active_in_hierarchy_, nullptr);  // its slot is free already
  // Dropped from the moved list in one pass when it is next read: erasing here, once per
  // destroyed object, made tearing down many moved objects quadratic.
  if (std::any_of(subtree.begin(), subtree.end(), [](SceneObject* o) { return o->moved_; }))
    moved_has_destroyed_ = true;
  // Ownership moves to the graveyard; memory goes at the end of the frame.
  for (SceneObject* o : subtree) {
    size_t i = o->index_;
    dead_objects_.push_back(std::move(objects_[i]));
    if (i + 1 != objects_.size()) {
      objects_[i] = std::move(objects_.back());
      objects_[i]->index_ = i;
    }
    objects_.pop_back();
  }
}

void Engine::keep_across_scenes(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parent_) root = root->parent_;
  root->survives_ = true;
}

namespace {

// Depth first, in hierarchy order, without allocating: finds run during play.
bool visit_subtree(SceneObject& o, FunctionRef<bool(SceneObject&)> fn) {
  if (!o.active_in_hierarchy()) return true;
  if (!fn(o)) return false;
  for (size_t i = 0; i < o.children().size(); ++i)
    if (!visit_subtree(*o.children()[i], fn)) return false;
  return true;
}

}  // namespace

void Engine::visit_active(FunctionRef<bool(SceneObject&)> fn) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    if (!visit_subtree(*roots_[i], fn)) return;
}

SceneObject* Engine::find(std::string_view name) const {
  SceneObject* found = nullptr;
  visit_active([&](SceneObject& o) {
    if (o.name() == name) found = &o;
    return found == nullptr;
  });
  return found;
}

namespace {

using CopyPair = std::pair<const SceneObject*, SceneObject*>;

// Originals to copies, sorted by original for lookups.
class TreeRemap final : public RefRemap {
 public:
  explicit TreeRemap(std::vector<CopyPair>& sorted) : sorted_(sorted) {
    std::sort(sorted_.begin(), sorted_.end());
  }
  SceneObject* copy_of(const SceneObject* original) const {
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), CopyPair{original, nullptr});
    return it != sorted_.end() && it->first == original ? it->second : nullptr;
  }
  Ref<SceneObject> object(Ref<SceneObject> original) const override {
    SceneObject* copy = copy_of(original.get());
    return copy ? Ref<SceneObject>(copy) : original;
  }
  Ref<Component> component(Ref<Component> original) const override {
    Component* c = original.get();
    if (!c) return original;
    SceneObject* copy = copy_of(&c->object());
    if (!copy) return original;
    auto from = c->object().components();
    auto to = copy->components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
      if (from[i].get() == c) return Ref<Component>(to[i].get());
    return nullptr;
  }

 private:
  std::vector<CopyPair>& sorted_;
};

}  // namespace

SceneObject& Engine::copy_tree(const SceneObject& original, SceneObject* parent) {
  // The engine's lists, taken out while in use (so a nested copy takes fresh ones) and kept
  // with their storage for the next copy.
  CopyLists lists = std::move(copy_lists_);
  std::vector<CopyPair>& pairs = lists.pairs;
  std::vector<CopyPair>& stack = lists.stack;
  pairs.clear();
  stack.assign(1, {&original, parent});
  // Shells first (inactive while being built), so references can point anywhere in the copy.
  SceneObject* root = nullptr;
  while (!stack.empty()) {
    auto [from, into] = stack.back();
    stack.pop_back();
    if (from == &original) lists.name.assign(*from->name_).append(SceneObject::kCloneSuffix);
    SceneObject& to = create_object(from == &original ? lists.name : *from->name_, into);
    if (!root) root = &to;
    to.template_ = false;
    to.active_self_ = from == &original ? false : from->active_self_;
    to.set_hierarchy(false, to.parent_);
    to.tag_ = from->tag_;
    to.transform_.local_position_ = from->transform_.local_position_;
    to.transform_.local_euler_ = from->transform_.local_euler_;
    to.transform_.local_scale_ = from->transform_.local_scale_;
    to.components_.reserve(from->components_.size());
    to.children_.reserve(from->children_.size());
    pairs.push_back({from, &to});
    // A copy made under the original's own subtree is not part of what it copies.
    for (auto it = from->children_.rbegin(); it != from->children_.rend(); ++it)
      if (*it != root) stack.push_back({*it, &to});
  }
  for (auto [from, to] : pairs) {
    for (const auto& c : from->components_) {
      if (c->alive()) lifecycle_->construct(*to, c->class_info(), c.get());
    }
  }
  // Build order is done with: the remap sorts the pairs in place.
  TreeRemap remap(pairs);
  for (auto [from, to] : pairs)
    for (const auto& c : to->components_)
      for (const FieldInfo& f : c->class_info().fields) f.remap(*c, remap);
  copy_lists_ = std::move(lists);
  warn_ui_without_canvas(*root);
  return *root;
}

SceneObject& Engine::instantiate(const SceneObject& original, Vec3 position, Vec3 euler) {
  SceneObject& copy = copy_tree(original, nullptr);
  copy.transform_.set_position(position);
  copy.transform_.set_euler_angles(euler);
  copy.set_active(original.active_self_);
  return copy;
}

SceneObject& Engine::instantiate(const SceneObject& original, SceneObject* parent) {
  SceneObject& copy = copy_tree(original, parent);
  copy.transform_.changed();
  copy.set_active(original.active_self_);
  return copy;
}

void Engine::run_delayed_destroys() {
  if (delayed_destroys_.empty()) return;
  const double now = clock_.time() + 1e-9;
  // Destroyed objects stay in memory until the frame ends, and destroy_now skips them, so
  // plain pointers in an engine-owned list are safe here and need no allocation.
  ChangedList due_list(*this);
  std::vector<SceneObject*>& due = *due_list;
  std::erase_if(delayed_destroys_, [&](const DelayedDestroy& d) {
    if (!d.object) return true;
    if (d.time > now) return false;
    due.push_back(d.object.get());
    return true;
  });
  for (SceneObject* o : due) destroy_now(*o);
}

void Engine::free_dead() {
  lifecycle_->sweep();
  drop_destroyed_moved();  // before their memory goes
  dead_objects_.clear();
}

namespace {

// Steps one kind of service, if anything has used it yet.
template <class S>
void step(Engine& engine, void (S::*fn)()) {
  if (S* service = engine.find_service<S>()) (service->*fn)();
}

}  // namespace

// One frame, step by step in the order of docs/frame-order.md; a test pins this order.
void Engine::frame() {
  prefs_->begin_frame();  // the frame's sets are committed together, at its end
  clock_.tick();
  if (!config_.real_clock) clock_.set_real_time(clock_.platform_time());
  // Stamped as the game frame this will be; a held frame puts the stamp back below.
  Log::set_time(clock_.next_time());
  step(*this, &Input::frame_start);       // queued input takes effect
  step(*this, &AdsService::frame_start);  // the ads services deliver their events
  if (hold_game(game_held())) {
    Log::set_time(clock_.time());
    if (observer_) observer_->frame_begun();
    // Only what began before the ad goes on: a held press moves and ends.
    step(*this, &Pointer::pointer_step);
    free_dead();
    prefs_->end_frame();
    if (observer_) observer_->frame_ended();
    return;
  }
  clock_.advance();
  if (observer_) observer_->frame_begun();
  scenes_->apply_pending_load();
  lifecycle_->run_starts();
  step(*this, &Physics::physics_step);  // trigger-enter and collision-begin
  step(*this, &Pointer::pointer_step);  // press, drag, release; UI clicks
  lifecycle_->run_updates();
  sequences_->step();  // timed sequences and named calls that are due
  run_delayed_destroys();
  step(*this, &Tweens::tween_step);
  step(*this, &FluentTweens::fluent_step);
  step(*this, &Animators::animator_step);
  free_dead();
  prefs_->end_frame();
  if (observer_) observer_->frame_ended();
}

bool Engine::game_held() {
  AdsService* ads = find_service<AdsService>();
  return ads && ads->holds_game();
}

bool Engine::hold_game(bool held) {
  if (held != held_) {
    held_ = held;
    if (Audio* audio = find_service<Audio>()) audio->set_paused(held);
  }
  return held;
}

void Engine::run_frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

int Engine::run_real_time(double elapsed, const std::function<void()>& before_frame,
                          const std::function<void()>& after_frame) {
  const double step = clock_.step();
  if (real_due_ < 0) {
    real_due_ = step;  // the first picture shows the first frame
    real_now_ = clock_.real_time();
  }
  elapsed = std::min(elapsed, kMaxRealElapsed);
  real_due_ += elapsed;
  real_now_ += elapsed;
  int frames = 0;
  while (real_due_ >= step && frames < kMaxCatchUpFrames) {
    clock_.set_real_time(real_now_);
    if (before_frame) before_frame();
    frame();
    if (after_frame) after_frame();
    real_due_ -= step;
    ++frames;
  }
  if (frames == kMaxCatchUpFrames) real_due_ = std::min(real_due_, step);
  return frames;
}

void Engine::run_seconds(double seconds) {
  const uint64_t target = clock_.ticks() + clock_.frame_at(seconds);
  while (clock_.ticks() < target) frame();
}

void Engine::load_scene(std::string_view name) { scenes_->request(name); }

const std::string& Engine::active_scene_name() const { return scenes_->active_name(); }

void Engine::prepare_for_play() {
  // The engine's services and room in the block pools, so that a scene's first press, tween,
  // particle or sequence of a new size does not reach the heap in play.
  service<Input>();
  service<Physics>();
  service<Pointer>();
  service<Tweens>();
  service<FluentTweens>();
  service<Animators>();
  service<Particles>();
  service<Audio>();
  prefs_->reserve_keys(64);
  // Each object is listed once as moved, so room for every object made so far.
  moved_.reserve(slot_state_.size());
  constexpr size_t kPoolRoom = 32 * 1024;
  detail::scene_pool().reserve(kPoolRoom);
  detail::frame_pool().reserve(kPoolRoom);
}

double Engine::scene_changed_at() const { return scenes_->changed_at(); }

void Engine::unload_scene_objects(std::span<SceneObject* const> staged) {
  // Linear in the objects: the new scene's roots are marked rather than searched for, and the
  // destroyed roots leave the list in one pass at the end (until then they read as inactive, so
  // the hooks' finds still see every surviving object in its place).
  for (SceneObject* o : staged) o->new_scene_ = true;
  ChangedList doomed_list(*this);
  std::vector<SceneObject*>& doomed = *doomed_list;
  for (SceneObject* o : roots_)
    if (!o->survives_ && !o->new_scene_) doomed.push_back(o);
  for (SceneObject* o : staged) o->new_scene_ = false;
  roots_left_in_place_ = true;
  unloading_scene_ = true;
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) destroy_now(**it);
  unloading_scene_ = false;
  roots_left_in_place_ = false;
  std::erase_if(roots_, [](const SceneObject* o) { return o->destroyed_; });
}

}  // namespace bw
