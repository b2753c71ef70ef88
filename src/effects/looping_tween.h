// The looping effects that issue one tween request when they start and nothing afterwards,
// each described by a row of constants.
#pragma once

#include <optional>

#include "platform/reflect.h"
#include "platform/tween.h"

namespace bw {

struct LoopingTweenSpec {
  float turn_z = 0;  // degrees added to the rotation about z before the request
  TweenKind kind = TweenKind::ScaleTo;
  std::optional<float> x, y, z;
  bool from_start = false;  // x and y are offsets from the object's position at start
  float time = 0;
  float speed = 0;  // when > 0, instead of the time
  EaseType ease = EaseType::linear;
  LoopType loop = LoopType::pingPong;
  const char* on_complete = nullptr;  // sent to the object itself
};

// Turns the object by the spec's angle, then issues the spec's request on it (world values).
void play_looping_tween(SceneObject& object, const LoopingTweenSpec& spec);

template <const LoopingTweenSpec& Spec>
class LoopingTween : public Component {
 public:
  void start() override { play_looping_tween(object(), Spec); }
};

}  // namespace bw
