// Tween requests: move, scale and rotate a scene object over time, stepped by the frame loop.
// A request is a plain definition; the `Tweens` service runs it. See docs/tweens.md.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ease.h"
#include "platform/engine.h"
#include "platform/reflect.h"

namespace bw {

enum class TweenKind : uint8_t {
  MoveTo,
  MoveFrom,
  ScaleTo,
  ScaleFrom,
  RotateTo,
  RotateFrom,
  RotateBy
};

// What a request does after a pass: stop, restart from the beginning, or run back.
enum class LoopType : int { none = 0, loop = 1, pingPong = 2 };

template <>
struct EnumNames<LoopType> {
  static constexpr std::array<std::string_view, 3> names{"none", "loop", "pingPong"};
};

template <>
struct EnumNames<EaseType> {
  static constexpr const std::array<std::string_view, kEaseCount>& names = kEaseNames;
};

// One request. Values are positions (world or local), local scales, or rotations in degrees
// (Euler angles; for RotateBy the amount to turn). Validated when added.
struct TweenRequest {
  TweenKind kind = TweenKind::MoveTo;
  std::optional<Vec3> value;     // every axis at once
  std::optional<float> x, y, z;  // single axes (override `value`); axes not named keep theirs
  float time = 1;                // seconds per pass; or
  float speed = 0;               // units (degrees) per second when > 0: time = distance / speed
  float delay = 0;               // seconds before the motion begins
  EaseType ease = EaseType::linear;
  LoopType loop = LoopType::none;
  bool local = false;       // positions and rotations local to the parent; scales always are
  std::string on_complete;  // operation sent as a message at the end of every pass
  Ref<SceneObject> on_complete_target;  // receives it; none: the tweened object

  friend bool operator==(const TweenRequest&, const TweenRequest&) = default;
};

// Runs tween requests. A request's delay and motion advance only while its object is active
// in the hierarchy; a request on an inactive object waits for it. When a request's motion
// begins it takes the place of a running request of the same kind on the object, unless the
// two are identical, in which case the newer one is dropped.
class Tweens : public Service {
 public:
  explicit Tweens(Engine& engine);
  ~Tweens() override;

  // Queues a request on `target`. An invalid request (NaN or negative time, speed or delay,
  // NaN values) is refused with an error line naming the object.
  void add(SceneObject& target, const TweenRequest& request);
  // Holds or resumes every request on the object (waiting ones included).
  void pause(SceneObject& target);
  void resume(SceneObject& target);
  // Ends the object's requests (or those of one kind) without completion calls.
  void stop(SceneObject& target);
  void stop(SceneObject& target, TweenKind kind);

  bool running(const SceneObject& target) const;  // any request on it, waiting or moving
  size_t active_count() const { return live_; }

  void tween_step();
  void object_destroyed(SceneObject& object) override;

 private:
  struct Tween;
  struct Bookkeeping;
  template <class F>
  void each_on(const SceneObject& target, F&& fn);
  void remove(uint32_t index);
  void compact();
  bool begin(uint32_t index);
  void settle(uint32_t index);
  void apply(uint32_t index, float progress);
  void write_axes(uint32_t index, Vec3 value) const;
  void complete_pass(uint32_t index);
  void link(uint32_t index);
  uint32_t head(uint32_t slot) const { return slot < heads_.size() ? heads_[slot] : 0; }

  Engine& engine_;
  std::vector<Tween> tweens_;           // in the order they were added
  std::vector<TweenRequest> requests_;  // the definitions, parallel to tweens_
  std::vector<Bookkeeping> books_;      // parallel to tweens_
  std::vector<uint32_t> heads_;         // by object slot: first tween index + 1 (0: none)
  std::string call_name_;               // the completion call being made
  size_t live_ = 0;
  size_t dead_ = 0;  // removed entries not yet compacted away
  uint64_t next_sequence_ = 1;
  uint64_t step_ = 0;
};

// Short forms of the common requests, on the service of the object's engine.
void move_to(SceneObject& target, Vec3 position, float time, EaseType ease = EaseType::linear,
             LoopType loop = LoopType::none, bool local = false);
void scale_to(SceneObject& target, Vec3 scale, float time, EaseType ease = EaseType::linear,
              LoopType loop = LoopType::none);
void rotate_to(SceneObject& target, Vec3 degrees, float time, EaseType ease = EaseType::linear,
               LoopType loop = LoopType::none, bool local = false);
void add_tween(SceneObject& target, const TweenRequest& request);

}  // namespace bw
