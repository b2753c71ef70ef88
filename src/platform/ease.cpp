#include "platform/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace bw {
namespace {

// A curve on the open interval (0, 1); ease() answers the ends itself, so a curve need not be
// exact there (Penner's expo and elastic are not).
using Curve = double (*)(double);

constexpr double kPi = std::numbers::pi;
constexpr double kBackOvershoot = 1.70158;                      // about 10 % past the target
constexpr double kBackOvershootInOut = kBackOvershoot * 1.525;  // the same 10 % in half the time
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticPeriodInOut = 0.3 * 1.5;
// The largest value of 2^(-10 t) sin(7 pi t), reached at t = atan(7 pi / (10 ln 2)) / (7 pi),
// about 0.0575; dividing by it makes punch peak at 1.
constexpr double kPunchPeak = 0.640041007097102377;

// Penner's out and in-out curves are his in curves turned half a turn about (0.5, 0.5), and run
// at double speed in each half; writing them so keeps one formula per family.
template <Curve In>
double out(double t) {
  return 1 - In(1 - t);
}
template <Curve In>
double in_out(double t) {
  return t < 0.5 ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}

double linear(double t) {
  return t;
}
double in_quad(double t) {
  return t * t;
}
double in_cubic(double t) {
  return t * t * t;
}
double in_quart(double t) {
  return t * t * t * t;
}
double in_quint(double t) {
  return t * t * t * t * t;
}
double in_sine(double t) {
  return 1 - std::cos(t * kPi / 2);
}
double in_expo(double t) {
  return std::exp2(10 * t - 10);
}
double in_circ(double t) {
  return 1 - std::sqrt(1 - t * t);
}

double out_bounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  // Four parabolas of falling height, each starting where the previous one lands.
  auto arc = [&](double centre, double top) { return n * (t - centre) * (t - centre) + top; };
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return arc(1.5 / d, 0.75);
  if (t < 2.5 / d) return arc(2.25 / d, 0.9375);
  return arc(2.625 / d, 0.984375);
}
double in_bounce(double t) {
  return 1 - out_bounce(1 - t);
}

double back(double t, double overshoot) {
  return ((overshoot + 1) * t - overshoot) * t * t;
}
double in_back(double t) {
  return back(t, kBackOvershoot);
}
double in_back_wide(double t) {
  return back(t, kBackOvershootInOut);
}

// Amplitude 1, so the phase shift is a quarter period.
double elastic(double t, double period) {
  return -std::exp2(10 * (t - 1)) * std::sin((t - 1 - period / 4) * 2 * kPi / period);
}
double in_elastic(double t) {
  return elastic(t, kElasticPeriod);
}
double in_elastic_wide(double t) {
  return elastic(t, kElasticPeriodInOut);
}

double spring(double t) {
  const double wobble = std::sin(t * kPi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2);
  return (wobble + t) * (1 + 1.2 * (1 - t));
}

// 3.5 swings, so the last one ends on a zero of the sine and the curve reaches 0 smoothly.
double punch(double t) {
  return std::exp2(-10 * t) * std::sin(7 * kPi * t) / kPunchPeak;
}

struct Entry {
  EaseType type;
  std::string_view name;
  Curve curve;
};

constexpr std::array<Entry, kEaseCount> kEntries{{
    {EaseType::easeInQuad, "easeInQuad", in_quad},
    {EaseType::easeOutQuad, "easeOutQuad", out<in_quad>},
    {EaseType::easeInOutQuad, "easeInOutQuad", in_out<in_quad>},
    {EaseType::easeInCubic, "easeInCubic", in_cubic},
    {EaseType::easeOutCubic, "easeOutCubic", out<in_cubic>},
    {EaseType::easeInOutCubic, "easeInOutCubic", in_out<in_cubic>},
    {EaseType::easeInQuart, "easeInQuart", in_quart},
    {EaseType::easeOutQuart, "easeOutQuart", out<in_quart>},
    {EaseType::easeInOutQuart, "easeInOutQuart", in_out<in_quart>},
    {EaseType::easeInQuint, "easeInQuint", in_quint},
    {EaseType::easeOutQuint, "easeOutQuint", out<in_quint>},
    {EaseType::easeInOutQuint, "easeInOutQuint", in_out<in_quint>},
    {EaseType::easeInSine, "easeInSine", in_sine},
    {EaseType::easeOutSine, "easeOutSine", out<in_sine>},
    {EaseType::easeInOutSine, "easeInOutSine", in_out<in_sine>},
    {EaseType::easeInExpo, "easeInExpo", in_expo},
    {EaseType::easeOutExpo, "easeOutExpo", out<in_expo>},
    {EaseType::easeInOutExpo, "easeInOutExpo", in_out<in_expo>},
    {EaseType::easeInCirc, "easeInCirc", in_circ},
    {EaseType::easeOutCirc, "easeOutCirc", out<in_circ>},
    {EaseType::easeInOutCirc, "easeInOutCirc", in_out<in_circ>},
    {EaseType::linear, "linear", linear},
    {EaseType::spring, "spring", spring},
    {EaseType::easeInBounce, "easeInBounce", in_bounce},
    {EaseType::easeOutBounce, "easeOutBounce", out_bounce},
    {EaseType::easeInOutBounce, "easeInOutBounce", in_out<in_bounce>},
    {EaseType::easeInBack, "easeInBack", in_back},
    {EaseType::easeOutBack, "easeOutBack", out<in_back>},
    {EaseType::easeInOutBack, "easeInOutBack", in_out<in_back_wide>},
    {EaseType::easeInElastic, "easeInElastic", in_elastic},
    {EaseType::easeOutElastic, "easeOutElastic", out<in_elastic>},
    {EaseType::easeInOutElastic, "easeInOutElastic", in_out<in_elastic_wide>},
    {EaseType::punch, "punch", punch},
}};

constexpr bool in_enumeration_order() {
  for (int i = 0; i < kEaseCount; ++i) {
    if (static_cast<int>(kEntries[i].type) != i) return false;
  }
  return true;
}
static_assert(static_cast<int>(EaseType::punch) + 1 == kEaseCount);
static_assert(in_enumeration_order(), "kEntries must list every EaseType in enumeration order");

const Entry* find(EaseType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kEaseCount ? &kEntries[i] : nullptr;
}

}  // namespace

float ease(EaseType type, float t) {
  const Entry* entry = find(type);
  if (!(t > 0)) return 0.0f;  // also NaN
  if (t >= 1) return type == EaseType::punch ? 0.0f : 1.0f;
  return entry ? static_cast<float>(entry->curve(t)) : t;
}

std::string_view ease_name(EaseType type) {
  const Entry* entry = find(type);
  return entry ? entry->name : std::string_view();
}

std::optional<EaseType> ease_from_name(std::string_view name) {
  for (const Entry& entry : kEntries) {
    if (entry.name == name) return entry.type;
  }
  return std::nullopt;
}

std::optional<EaseType> ease_from_index(int index) {
  if (index < 0 || index >= kEaseCount) return std::nullopt;
  return static_cast<EaseType>(index);
}

}  // namespace bw
