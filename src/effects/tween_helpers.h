// Tween helpers: give a scene object one move, turn or scale from scene data alone, and a
// reusable move-to with a completion call.
#pragma once

#include <string_view>

#include "common/session.h"
#include "platform/reflect.h"
#include "platform/tween.h"

namespace bw {

class TweenMoveHelper : public Component {
 public:
  BW_CLASS(TweenMoveHelper, Component);
  enum class ToTransform : int32_t { MoveTo = 0, MoveFrom = 1 };

  bw::EaseType EaseType = bw::EaseType::linear;
  LoopType loopType = LoopType::none;
  ToTransform toTransform = ToTransform::MoveTo;
  Vec3 EndPoint;  // only x and y are used
  float time = 1;
  float delay = 0;
  bool playOnce = false;  // plays nothing at start; the first such helper plays once instead

  // Unclaimed until the first helper with `playOnce` starts; one per engine run.
  static bool& playTweenForOnce(Engine& engine) { return session(engine).playTweenForOnce; }

  static void bind(Binder<TweenMoveHelper>& b);
  void start() override;

  void PlayTween();
  // Moves to (or from) the end point without looping, then, after `time`, issues the same kind
  // of move with the object's position at that moment.
  Sequence PlayTweenForOnce();

 private:
  TweenRequest request(float x, float y, LoopType loop) const;
};

class TweenRotateHelper : public Component {
 public:
  BW_CLASS(TweenRotateHelper, Component);
  enum class ToTransform : int32_t { RotateTo = 0, RotateFrom = 1 };

  bw::EaseType EaseType = bw::EaseType::linear;
  LoopType loopType = LoopType::none;
  ToTransform toTransform = ToTransform::RotateTo;
  Vec3 EndingRotation;  // degrees about x, y and z
  float time = 1;
  float delay = 0;

  static void bind(Binder<TweenRotateHelper>& b);
  void start() override { PlayTween(); }
  void PlayTween();
};

// Scales to (or from) 0.7 on every activation and drops to nothing on every deactivation.
class TweenScaleHelper : public Component {
 public:
  BW_CLASS(TweenScaleHelper, Component);
  enum class ToTransform : int32_t { ScaleTo = 0, ScaleFrom = 1 };

  bw::EaseType EaseType = bw::EaseType::linear;
  LoopType loopType = LoopType::none;
  ToTransform toTransform = ToTransform::ScaleTo;
  float time = 1;
  float delay = 0;

  static void bind(Binder<TweenScaleHelper>& b);
  void on_enable() override { PlayTween(); }
  void on_disable() override;
  void PlayTween();

 private:
  TweenKind kind() const;
};

// A move-to request with a completion call, for any caller.
class MoveTo : public Component {
 public:
  BW_CLASS(MoveTo, Component);
  void Moveto(Ref<SceneObject> gameobjectname, float X, float Y, float time, float delaytime,
              bw::EaseType easingEffect, std::string_view oncompltefunction, Ref<SceneObject> obj);
};

template <>
struct EnumNames<TweenMoveHelper::ToTransform> {
  static constexpr std::array<std::string_view, 2> names{"MoveTo", "MoveFrom"};
};
template <>
struct EnumNames<TweenRotateHelper::ToTransform> {
  static constexpr std::array<std::string_view, 2> names{"RotateTo", "RotateFrom"};
};
template <>
struct EnumNames<TweenScaleHelper::ToTransform> {
  static constexpr std::array<std::string_view, 2> names{"ScaleTo", "ScaleFrom"};
};

}  // namespace bw
