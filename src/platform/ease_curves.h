// The easing curves themselves, inline so that a tween step dispatches with a switch and no
// call. Each is a curve on the open interval (0, 1); ease() answers the ends. In float: the
// curves agree with their double-precision forms to about 1e-7, far inside what a picture shows.
#pragma once

#include <cmath>
#include <numbers>

namespace bw::curves {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kBackOvershoot = 1.70158f;                      // about 10 % past the target
inline constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;  // the same in half the time
inline constexpr float kElasticPeriod = 0.3f;
inline constexpr float kElasticPeriodInOut = 0.3f * 1.5f;
// The largest value of 2^(-10 t) sin(7 pi t), reached at t = atan(7 pi / (10 ln 2)) / (7 pi),
// about 0.0575; dividing by it makes punch peak at 1.
inline constexpr float kPunchPeak = 0.640041007f;

using Curve = float (*)(float);

// Penner's out and in-out curves are his in curves turned half a turn about (0.5, 0.5), and run
// at double speed in each half; writing them so keeps one formula per family.
template <Curve In>
inline float out(float t) {
  return 1 - In(1 - t);
}
template <Curve In>
inline float in_out(float t) {
  return t < 0.5f ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}

inline float in_quad(float t) { return t * t; }
inline float in_cubic(float t) { return t * t * t; }
inline float in_quart(float t) { return t * t * t * t; }
inline float in_quint(float t) { return t * t * t * t * t; }
inline float in_sine(float t) { return 1 - std::cos(t * kPi / 2); }
inline float in_expo(float t) { return std::exp2(10 * t - 10); }
inline float in_circ(float t) { return 1 - std::sqrt(1 - t * t); }

inline float out_bounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  // Four parabolas of falling height, each starting where the previous one lands.
  auto arc = [&](float centre, float top) { return n * (t - centre) * (t - centre) + top; };
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return arc(1.5f / d, 0.75f);
  if (t < 2.5f / d) return arc(2.25f / d, 0.9375f);
  return arc(2.625f / d, 0.984375f);
}
inline float in_bounce(float t) { return 1 - out_bounce(1 - t); }

inline float back(float t, float overshoot) { return ((overshoot + 1) * t - overshoot) * t * t; }
inline float in_back(float t) { return back(t, kBackOvershoot); }
inline float in_back_wide(float t) { return back(t, kBackOvershootInOut); }

// Amplitude 1, so the phase shift is a quarter period.
inline float elastic(float t, float period) {
  return -std::exp2(10 * (t - 1)) * std::sin((t - 1 - period / 4) * 2 * kPi / period);
}
inline float in_elastic(float t) { return elastic(t, kElasticPeriod); }
inline float in_elastic_wide(float t) { return elastic(t, kElasticPeriodInOut); }

inline float spring(float t) {
  const float wobble = std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f);
  return (wobble + t) * (1 + 1.2f * (1 - t));
}

// 3.5 swings, so the last one ends on a zero of the sine and the curve reaches 0 smoothly.
inline float punch(float t) { return std::exp2(-10 * t) * std::sin(7 * kPi * t) / kPunchPeak; }

}  // namespace bw::curves
