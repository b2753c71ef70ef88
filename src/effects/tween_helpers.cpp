/*
 * Turns fields set in scene data into tween requests for `add_tween`; the motion itself runs
 * elsewhere. The move and turn helpers issue theirs at start, while the scale helper issues one on
 * each activation and stops it on deactivation. A move helper with `playOnce` set instead competes
 * for a flag in the engine's session, and the winner runs a two-step sequence. `MoveTo` builds its
 * request from the caller's arguments and adds a completion call.
 */
#include "effects/tween_helpers.h"

namespace bw {

void TweenMoveHelper::bind(Binder<TweenMoveHelper>& b) {
  b.field("EaseType", &TweenMoveHelper::EaseType)
      .field("loopType", &TweenMoveHelper::loopType)
      .field("toTransform", &TweenMoveHelper::toTransform)
      .field("EndPoint", &TweenMoveHelper::EndPoint)
      .field("time", &TweenMoveHelper::time)
      .field("delay", &TweenMoveHelper::delay)
      .field("playOnce", &TweenMoveHelper::playOnce)
      .op("PlayTween", &TweenMoveHelper::PlayTween)
      .sequence("PlayTweenForOnce", &TweenMoveHelper::PlayTweenForOnce);
}

void TweenMoveHelper::start() {
  if (!playOnce) {
    PlayTween();
    return;
  }
  // The condition tests the flag's value, but the name stays a reference to the session's own
  // bool. Clearing it before the sequence starts makes later `playOnce` helpers find it false and
  // do nothing.
  if (bool& unclaimed = playTweenForOnce(engine())) {
    unclaimed = false;
    start_sequence(PlayTweenForOnce());
  }
}

// The loop type is a parameter so that `PlayTweenForOnce` can override the `loopType` field.
TweenRequest TweenMoveHelper::request(float x, float y, LoopType loop) const {
  return {.kind = toTransform == ToTransform::MoveFrom ? TweenKind::MoveFrom : TweenKind::MoveTo,
          .x = x,
          .y = y,
          .time = time,
          .delay = delay,
          .ease = EaseType,
          .loop = loop};
}

void TweenMoveHelper::PlayTween() {
  add_tween(object(), request(EndPoint.x, EndPoint.y, loopType));
}

Sequence TweenMoveHelper::PlayTweenForOnce() {
  add_tween(object(), request(EndPoint.x, EndPoint.y, LoopType::none));
  co_await wait(time);
  // Read after the wait, because the position is wanted as it stands then, not as it was when the
  // sequence began.
  Vec3 here = transform().position();
  add_tween(object(), request(here.x, here.y, LoopType::none));
}

void TweenRotateHelper::bind(Binder<TweenRotateHelper>& b) {
  b.field("EaseType", &TweenRotateHelper::EaseType)
      .field("loopType", &TweenRotateHelper::loopType)
      .field("toTransform", &TweenRotateHelper::toTransform)
      .field("EndingRotation", &TweenRotateHelper::EndingRotation)
      .field("time", &TweenRotateHelper::time)
      .field("delay", &TweenRotateHelper::delay)
      .op("PlayTween", &TweenRotateHelper::PlayTween);
}

void TweenRotateHelper::PlayTween() {
  add_tween(object(), {.kind = toTransform == ToTransform::RotateFrom ? TweenKind::RotateFrom
                                                                      : TweenKind::RotateTo,
                       .value = EndingRotation,
                       .time = time,
                       .delay = delay,
                       .ease = EaseType,
                       .loop = loopType});
}

void TweenScaleHelper::bind(Binder<TweenScaleHelper>& b) {
  b.field("EaseType", &TweenScaleHelper::EaseType)
      .field("loopType", &TweenScaleHelper::loopType)
      .field("toTransform", &TweenScaleHelper::toTransform)
      .field("time", &TweenScaleHelper::time)
      .field("delay", &TweenScaleHelper::delay)
      .op("PlayTween", &TweenScaleHelper::PlayTween);
}

// Shared by `PlayTween` and `on_disable`, so the stop names the same kind as the request, provided
// `toTransform` has not changed in between.
TweenKind TweenScaleHelper::kind() const {
  return toTransform == ToTransform::ScaleFrom ? TweenKind::ScaleFrom : TweenKind::ScaleTo;
}

void TweenScaleHelper::PlayTween() {
  add_tween(object(), {.kind = kind(),
                       .x = 0.7f,
                       .y = 0.7f,
                       .time = time,
                       .delay = delay,
                       .ease = EaseType,
                       .loop = loopType});
}

// The request it issued would otherwise wait, frozen, and resume over the zero scale on the
// next activation, where the new identical request would be dropped in its favour.
void TweenScaleHelper::on_disable() {
  // With `ScaleTo`, the next activation therefore grows the object from nothing to 0.7 again.
  transform().set_local_scale({0, 0, 0});
  // Without a tween service there is nothing to stop, so a null result is simply passed over.
  if (auto* tweens = engine().find_service<Tweens>()) tweens->stop(object(), kind());
}

void MoveTo::Moveto(Ref<SceneObject> gameobjectname, float X, float Y, float time, float delaytime,
                    bw::EaseType easingEffect, std::string_view oncompltefunction,
                    Ref<SceneObject> obj) {
  // Without an object to move, the whole call is dropped, and the completion call with it.
  if (!gameobjectname) return;
  // The completion name is copied into a string because the view's characters may be gone by the
  // time the move ends.
  add_tween(*gameobjectname, {.kind = TweenKind::MoveTo,
                              .x = X,
                              .y = Y,
                              .time = time,
                              .delay = delaytime,
                              .ease = easingEffect,
                              .on_complete = std::string(oncompltefunction),
                              .on_complete_target = obj});
}

}  // namespace bw
