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
  if (bool& unclaimed = playTweenForOnce(engine())) {
    unclaimed = false;
    start_sequence(PlayTweenForOnce());
  }
}

TweenRequest TweenMoveHelper::request(float x, float y, LoopType loop) const {
  TweenRequest r;
  r.kind = toTransform == ToTransform::MoveFrom ? TweenKind::MoveFrom : TweenKind::MoveTo;
  r.x = x;
  r.y = y;
  r.time = time;
  r.delay = delay;
  r.ease = EaseType;
  r.loop = loop;
  return r;
}

void TweenMoveHelper::PlayTween() {
  add_tween(object(), request(EndPoint.x, EndPoint.y, loopType));
}

Sequence TweenMoveHelper::PlayTweenForOnce() {
  add_tween(object(), request(EndPoint.x, EndPoint.y, LoopType::none));
  co_await wait(time);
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
  TweenRequest r;
  r.kind = toTransform == ToTransform::RotateFrom ? TweenKind::RotateFrom : TweenKind::RotateTo;
  r.value = EndingRotation;
  r.time = time;
  r.delay = delay;
  r.ease = EaseType;
  r.loop = loopType;
  add_tween(object(), r);
}

void TweenScaleHelper::bind(Binder<TweenScaleHelper>& b) {
  b.field("EaseType", &TweenScaleHelper::EaseType)
      .field("loopType", &TweenScaleHelper::loopType)
      .field("toTransform", &TweenScaleHelper::toTransform)
      .field("time", &TweenScaleHelper::time)
      .field("delay", &TweenScaleHelper::delay)
      .op("PlayTween", &TweenScaleHelper::PlayTween);
}

TweenKind TweenScaleHelper::kind() const {
  return toTransform == ToTransform::ScaleFrom ? TweenKind::ScaleFrom : TweenKind::ScaleTo;
}

void TweenScaleHelper::PlayTween() {
  TweenRequest r;
  r.kind = kind();
  r.x = 0.7f;
  r.y = 0.7f;
  r.time = time;
  r.delay = delay;
  r.ease = EaseType;
  r.loop = loopType;
  add_tween(object(), r);
}

// The request it issued would otherwise wait, frozen, and resume over the zero scale on the
// next activation, where the new identical request would be dropped in its favour.
void TweenScaleHelper::on_disable() {
  transform().set_local_scale({0, 0, 0});
  if (auto* tweens = engine().find_service<Tweens>()) tweens->stop(object(), kind());
}

void MoveTo::Moveto(Ref<SceneObject> gameobjectname, float X, float Y, float time, float delaytime,
                    bw::EaseType easingEffect, std::string_view oncompltefunction,
                    Ref<SceneObject> obj) {
  if (!gameobjectname) return;
  TweenRequest r;
  r.kind = TweenKind::MoveTo;
  r.x = X;
  r.y = Y;
  r.time = time;
  r.delay = delaytime;
  r.ease = easingEffect;
  r.on_complete = std::string(oncompltefunction);
  r.on_complete_target = obj;
  add_tween(*gameobjectname, r);
}

}  // namespace bw
