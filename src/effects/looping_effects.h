// Pulsing, wobbling, nudging, swinging and spinning: each effect issues one looping tween
// request on its object when it starts.
#pragma once

#include "effects/looping_tween.h"

namespace bw {

namespace looping {
using K = TweenKind;
using E = EaseType;
using L = LoopType;
// turn_z, kind, x, y, z, from_start, time, speed, ease, loop, on_complete
inline constexpr LoopingTweenSpec kHeart{0, K::ScaleTo,        0.8f,       0.8f, {}, false, 0.5f,
                                         0, E::easeOutElastic, L::pingPong};
// The row's scale is passed to the tween as given, so 1.1 is the target for x and y, not a factor
// multiplied here with the object's own scale.
inline constexpr LoopingTweenSpec kScaleBtn{0, K::ScaleTo,        1.1f,       1.1f, {}, false, 0.5f,
                                            0, E::easeOutElastic, L::pingPong};
// The only row with an on_complete; the name must match the op that jellyeffect binds.
inline constexpr LoopingTweenSpec kJellySquash{
    0, K::ScaleTo, 0.9f, 1, {}, false, 0.3f, 0, E::easeOutElastic, L::pingPong, "scaleeffect"};
// Swaps the axes of the squash: y now goes to 0.9 and x to 1, over 0.8 seconds instead of 0.3.
inline constexpr LoopingTweenSpec kJellyWobble{
    0, K::ScaleTo, 1, 0.9f, {}, false, 0.8f, 0, E::easeOutElastic, L::pingPong};
// Only x is given, y and z stay empty. The time is 0 because the speed is used in its place.
inline constexpr LoopingTweenSpec kArrow{0,     K::ScaleTo, 0.98f, {},        {},
                                         false, 0,          0.1f,  E::linear, L::pingPong};
// With from_start, x and y are added to the position read at start, while z is passed on as it is.
// An object at (3, 2) heads for (3.2, 2) with z -1.
inline constexpr LoopingTweenSpec kLeftArrow{0,    K::MoveTo, 0.2f,           0,          -1, true,
                                             0.5f, 0,         E::easeOutSine, L::pingPong};
// The mirror of kLeftArrow: from (3, 2) the target is (2.8, 2).
inline constexpr LoopingTweenSpec kRightArrow{0,    K::MoveTo, -0.2f,          0,          -1, true,
                                              0.5f, 0,         E::easeOutSine, L::pingPong};
// Moves on both axes: from (3, 2) the target is (2.8, 1.8), with z 0.
inline constexpr LoopingTweenSpec kArrowNew{0,    K::MoveTo, -0.2f, -0.2f,          0,
                                            true, 0.5f,      0,     E::easeOutSine, L::pingPong};
inline constexpr LoopingTweenSpec kDownArrow{0,    K::MoveTo, 0, -0.2f,          -1,
                                             true, 0.5f,      0, E::easeOutSine, L::pingPong};
// Without from_start this is a fixed point, the same for any object that uses the row, wherever it
// begins.
inline constexpr LoopingTweenSpec kIndicator{0,     K::MoveTo, 1.41f, -2.06f,    {},
                                             false, 1,         0,     E::linear, L::loop};
inline constexpr LoopingTweenSpec kLoopRotate{0,     K::RotateTo, {}, {},        -1080,
                                              false, 0,           45, E::linear, L::loop};
// The only row with LoopType::none, so its request is not repeated.
inline constexpr LoopingTweenSpec kRotation{5,     K::RotateTo, {}, {},        -15000,
                                            false, 0,           20, E::linear, L::none};
// The 5 is added to the object's present angle, while -5 is the end angle itself. An object at 0
// is first set to 5 and then swings between 5 and -5; another starting angle shifts only the first
// end.
inline constexpr LoopingTweenSpec kButton{5,     K::RotateTo, {}, {},        -5,
                                          false, 0,           45, E::linear, L::pingPong};
// From 0 the object is set to -5, then swings to 5 and back, 0.7 seconds each way.
inline constexpr LoopingTweenSpec kNiddle{-5,    K::RotateTo, {}, {},        5,
                                          false, 0.7f,        0,  E::linear, L::pingPong};
inline constexpr LoopingTweenSpec kNiddleNew{-3,    K::RotateTo, {}, {},        3,
                                             false, 0.7f,        0,  E::linear, L::pingPong};
// The same angles as kNiddleNew, but 1 second for each pass.
inline constexpr LoopingTweenSpec kCrane{-3,    K::RotateTo, {}, {},        3,
                                         false, 1,           0,  E::linear, L::pingPong};
}  // namespace looping

// The row is a template argument by reference. Being inline constexpr, it is one object across all
// translation units, so the base is the same type everywhere.
struct hearteffect final : LoopingTween<looping::kHeart> {
  BW_CLASS(hearteffect, Component);
};
struct ScaleBtnEffect final : LoopingTween<looping::kScaleBtn> {
  BW_CLASS(ScaleBtnEffect, Component);
};
struct ArrowEffect final : LoopingTween<looping::kArrow> {
  BW_CLASS(ArrowEffect, Component);
};
// Indi1 also adds this at run time; the object must be at its resting place before start() reads
// its position.
struct LeftArrowEffect final : LoopingTween<looping::kLeftArrow> {
  BW_CLASS(LeftArrowEffect, Component);
};
struct rightarrow final : LoopingTween<looping::kRightArrow> {
  BW_CLASS(rightarrow, Component);
};
struct arrowneweffect final : LoopingTween<looping::kArrowNew> {
  BW_CLASS(arrowneweffect, Component);
};
struct DownArrowEffect final : LoopingTween<looping::kDownArrow> {
  BW_CLASS(DownArrowEffect, Component);
};
struct LoopRotate final : LoopingTween<looping::kLoopRotate> {
  BW_CLASS(LoopRotate, Component);
};
struct Rotation final : LoopingTween<looping::kRotation> {
  BW_CLASS(Rotation, Component);
};
struct ButtonEffect final : LoopingTween<looping::kButton> {
  BW_CLASS(ButtonEffect, Component);
};
struct niddle final : LoopingTween<looping::kNiddle> {
  BW_CLASS(niddle, Component);
};
struct niddleNew final : LoopingTween<looping::kNiddleNew> {
  BW_CLASS(niddleNew, Component);
};
struct CranEffect final : LoopingTween<looping::kCrane> {
  BW_CLASS(CranEffect, Component);
};

// Squashes, then hands over to a slower wobble at the end of its first pass.
class jellyeffect final : public LoopingTween<looping::kJellySquash> {
 public:
  BW_CLASS(jellyeffect, Component);
  // The tween calls this op by name, so the string must equal the on_complete in kJellySquash.
  static void bind(Binder<jellyeffect>& b) { b.op("scaleeffect", &jellyeffect::scaleeffect); }
  void scaleeffect() { play_looping_tween(object(), looping::kJellyWobble); }
};

}  // namespace bw
