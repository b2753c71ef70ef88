// Easing curves: the progress of a tween as a function of its elapsed fraction. Pure functions of
// the standard library only; safe to call from anywhere, at any time.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/ease_curves.h"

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
static_assert(static_cast<int>(EaseType::punch) + 1 == kEaseCount);

// The curves' names, letter for letter, in the order of the enumeration: scene data, the
// `eases` command and messages all read them here.
inline constexpr std::array<std::string_view, kEaseCount> kEaseNames{
    "easeInQuad",      "easeOutQuad",      "easeInOutQuad", "easeInCubic",    "easeOutCubic",
    "easeInOutCubic",  "easeInQuart",      "easeOutQuart",  "easeInOutQuart", "easeInQuint",
    "easeOutQuint",    "easeInOutQuint",   "easeInSine",    "easeOutSine",    "easeInOutSine",
    "easeInExpo",      "easeOutExpo",      "easeInOutExpo", "easeInCirc",     "easeOutCirc",
    "easeInOutCirc",   "linear",           "spring",        "easeInBounce",   "easeOutBounce",
    "easeInOutBounce", "easeInBack",       "easeOutBack",   "easeInOutBack",  "easeInElastic",
    "easeOutElastic",  "easeInOutElastic", "punch",
};

// Progress of the curve at t, the elapsed fraction of the pass (t is clamped to [0, 1]; NaN reads
// as 0). Exactly 0 at t = 0 and exactly 1 at t = 1 for every curve but punch, which is exactly 0
// at both ends. Between the ends a curve may leave [0, 1] (back, elastic, spring, punch). A type
// outside the enumeration reads as linear. The curves and their constants are in docs/eases.md.
inline float ease(EaseType type, float t) {
  if (!(t > 0)) return 0.0f;  // also NaN
  if (t >= 1) return type == EaseType::punch ? 0.0f : 1.0f;
  using namespace curves;
  switch (type) {
    // clang-format off
    case EaseType::easeInQuad: return in_quad(t);
    case EaseType::easeOutQuad: return out<in_quad>(t);
    case EaseType::easeInOutQuad: return in_out<in_quad>(t);
    case EaseType::easeInCubic: return in_cubic(t);
    case EaseType::easeOutCubic: return out<in_cubic>(t);
    case EaseType::easeInOutCubic: return in_out<in_cubic>(t);
    case EaseType::easeInQuart: return in_quart(t);
    case EaseType::easeOutQuart: return out<in_quart>(t);
    case EaseType::easeInOutQuart: return in_out<in_quart>(t);
    case EaseType::easeInQuint: return in_quint(t);
    case EaseType::easeOutQuint: return out<in_quint>(t);
    case EaseType::easeInOutQuint: return in_out<in_quint>(t);
    case EaseType::easeInSine: return in_sine(t);
    case EaseType::easeOutSine: return out<in_sine>(t);
    case EaseType::easeInOutSine: return in_out<in_sine>(t);
    case EaseType::easeInExpo: return in_expo(t);
    case EaseType::easeOutExpo: return out<in_expo>(t);
    case EaseType::easeInOutExpo: return in_out<in_expo>(t);
    case EaseType::easeInCirc: return in_circ(t);
    case EaseType::easeOutCirc: return out<in_circ>(t);
    case EaseType::easeInOutCirc: return in_out<in_circ>(t);
    case EaseType::linear: return t;
    case EaseType::spring: return spring(t);
    case EaseType::easeInBounce: return in_bounce(t);
    case EaseType::easeOutBounce: return out_bounce(t);
    case EaseType::easeInOutBounce: return in_out<in_bounce>(t);
    case EaseType::easeInBack: return in_back(t);
    case EaseType::easeOutBack: return out<in_back>(t);
    case EaseType::easeInOutBack: return in_out<in_back_wide>(t);
    case EaseType::easeInElastic: return in_elastic(t);
    case EaseType::easeOutElastic: return out<in_elastic>(t);
    case EaseType::easeInOutElastic: return in_out<in_elastic_wide>(t);
    case EaseType::punch: return punch(t);
      // clang-format on
  }
  return t;
}

// The enumerator's name, letter for letter ("easeInQuad", "linear", "punch"); "" for a type
// outside the enumeration. The view points into static storage.
std::string_view ease_name(EaseType type);

// The curve with exactly this name (case-sensitive), or nothing.
std::optional<EaseType> ease_from_name(std::string_view name);

// The curve with this number (0 to kEaseCount - 1), or nothing.
std::optional<EaseType> ease_from_index(int index);

}  // namespace bw
