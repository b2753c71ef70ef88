// Easing curves: the progress of a tween as a function of its elapsed fraction. Pure functions of
// the standard library only; safe to call from anywhere, at any time.
#pragma once

#include <optional>
#include <string_view>

namespace bw {

// The curves a tween request names. The numbers are fixed: scene data stores them.
enum class EaseType : int {
  easeInQuad = 0,
  easeOutQuad,
  easeInOutQuad,
  easeInCubic,
  easeOutCubic,
  easeInOutCubic,
  easeInQuart,
  easeOutQuart,
  easeInOutQuart,
  easeInQuint,
  easeOutQuint,
  easeInOutQuint,
  easeInSine,
  easeOutSine,
  easeInOutSine,
  easeInExpo,
  easeOutExpo,
  easeInOutExpo,
  easeInCirc,
  easeOutCirc,
  easeInOutCirc,
  linear,  // 21
  spring,
  easeInBounce,
  easeOutBounce,
  easeInOutBounce,
  easeInBack,  // 26
  easeOutBack,
  easeInOutBack,
  easeInElastic,
  easeOutElastic,
  easeInOutElastic,
  punch,  // 32
};

inline constexpr int kEaseCount = 33;

// Progress of the curve at t, the elapsed fraction of the pass (t is clamped to [0, 1]; NaN reads
// as 0). Exactly 0 at t = 0 and exactly 1 at t = 1 for every curve but punch, which is exactly 0
// at both ends. Between the ends a curve may leave [0, 1] (back, elastic, spring, punch). A type
// outside the enumeration reads as linear. The curves and their constants are in docs/eases.md.
float ease(EaseType type, float t);

// The enumerator's name, letter for letter ("easeInQuad", "linear", "punch"); "" for a type
// outside the enumeration. The view points into static storage.
std::string_view ease_name(EaseType type);

// The curve with exactly this name (case-sensitive), or nothing.
std::optional<EaseType> ease_from_name(std::string_view name);

// The curve with this number (0 to kEaseCount - 1), or nothing.
std::optional<EaseType> ease_from_index(int index);

}  // namespace bw
