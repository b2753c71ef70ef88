// Fluent tweens: one property of one target (a position, a UI image's fill amount, a sprite's
// opacity) animated to a value over a duration, with a handle to adjust or end it.
// See docs/tweens.md.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ease.h"
#include "platform/engine.h"
#include "platform/slot_pool.h"

namespace bw {

class UIImage;
class SpriteRenderer;
class FluentTweens;
using FluentId = Id<FluentTweens>;

// Refers to one fluent tween; harmless once the tween has ended (calls do nothing).
class FluentHandle {
 public:
  FluentHandle() = default;
  FluentHandle& set_ease(EaseType ease);      // default easeOutQuad
  FluentHandle& set_snapping(bool snapping);  // moves: positions rounded to whole units
  void kill();                                // ends it where it is, no final value
  bool active() const;

 private:
  friend class FluentTweens;
  FluentHandle(FluentTweens* service, FluentId id) : service_(service), id_(id) {}
  FluentTweens* service_ = nullptr;
  FluentId id_;
};

// Each call starts at once from the property's current value. A duration of 0 (or less) sets
// the end value at once. A new tween of a property that a running one animates on the same
// target replaces it: the old one stops where it is.
class FluentTweens : public Service {
 public:
  explicit FluentTweens(Engine& engine);
  ~FluentTweens() override;

  FluentHandle move(SceneObject& target, Vec3 world, float duration, bool snapping = false);
  FluentHandle move_x(SceneObject& target, float world_x, float duration, bool snapping = false);
  FluentHandle move_y(SceneObject& target, float world_y, float duration, bool snapping = false);
  FluentHandle move_z(SceneObject& target, float world_z, float duration, bool snapping = false);
  FluentHandle move_local_x(SceneObject& target, float x, float duration, bool snapping = false);
  FluentHandle move_local_y(SceneObject& target, float y, float duration, bool snapping = false);
  FluentHandle move_local_z(SceneObject& target, float z, float duration, bool snapping = false);
  // Travels to `world` in `jumps` hops of height `jump_power` over the straight path.
  FluentHandle jump(SceneObject& target, Vec3 world, float jump_power, int jumps, float duration,
                    bool snapping = false);
  FluentHandle fill(UIImage& image, float target_amount, float duration);
  FluentHandle fade(SpriteRenderer& renderer, float target_alpha, float duration);

  size_t active_count() const { return ids_.size(); }
  bool running(const SceneObject& target) const;  // any fluent tween on it or its components

  void fluent_step();
  void object_destroyed(SceneObject& object) override;
  void component_removed(Component& component) override;

 private:
  friend class FluentHandle;
  struct Tween;
  enum class Property : uint8_t;
  FluentHandle move_axes(SceneObject& target, Property property, uint8_t axes, Vec3 to,
                         float duration, bool snapping);
  Tween& claim(SceneObject& object, Property property, Component* component);
  void release_claim();
  FluentHandle start();
  void finish(uint32_t slot);
  Tween* find(FluentId id);
  static bool same_property(const Tween& a, const Tween& b);
  void apply(Tween& t, float progress);
  uint32_t object_head(const SceneObject& object) const;

  Engine& engine_;
  SlotPool<FluentTweens> ids_;   // handles; the records sit apart, by its slots
  std::vector<Tween> slots_;     // stable slots: handles stay valid while tweens come and go
  std::vector<uint32_t> heads_;  // by object slot: first tween slot + 1 (0: none)
  uint32_t claimed_ = 0;         // the slot being filled in by a starting call
};

}  // namespace bw
