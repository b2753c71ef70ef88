/*
 * Pins down the easing curves: their values, their behaviour at and beyond the ends of the time
 * range, and the mapping between types, numbers and names. Most tests walk all the indexes below
 * kEaseCount through type_at, so a new curve is covered as soon as the count grows. Two tables
 * back them up, one written here from the equations and one read from a fixture file. Punch is the
 * exception throughout, because it ends at 0 where the other curves end at 1.
 */
#include "platform/ease.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace bw {
namespace {

// Does no range check, which lets the tests make types just outside the valid range, such as -1
// and kEaseCount.
EaseType type_at(int index) { return static_cast<EaseType>(index); }

// Values at t = 0.25, 0.5 and 0.75, worked out from each curve's equation (docs/eases.md) to nine
// significant digits.
struct Known {
  // Stored so that a row can be checked against its index before its numbers are used.
  EaseType type;
  std::array<double, 3> at;
};

// Rows must stand in the order of the enum, since a row's index is taken as its type's number. As
// an example, easeOutCubic is 1 - (1 - t)^3, which at 0.25 gives 1 - 0.421875 = 0.578125.
constexpr Known kKnown[] = {
    {EaseType::easeInQuad, {0.0625, 0.25, 0.5625}},
    {EaseType::easeOutQuad, {0.4375, 0.75, 0.9375}},
    {EaseType::easeInOutQuad, {0.125, 0.5, 0.875}},
    {EaseType::easeInCubic, {0.015625, 0.125, 0.421875}},
    {EaseType::easeOutCubic, {0.578125, 0.875, 0.984375}},
    {EaseType::easeInOutCubic, {0.0625, 0.5, 0.9375}},
    {EaseType::easeInQuart, {0.00390625, 0.0625, 0.31640625}},
    {EaseType::easeOutQuart, {0.68359375, 0.9375, 0.99609375}},
    {EaseType::easeInOutQuart, {0.03125, 0.5, 0.96875}},
    {EaseType::easeInQuint, {0.0009765625, 0.03125, 0.237304688}},
    {EaseType::easeOutQuint, {0.762695313, 0.96875, 0.999023438}},
    {EaseType::easeInOutQuint, {0.015625, 0.5, 0.984375}},
    {EaseType::easeInSine, {0.0761204675, 0.292893219, 0.617316568}},
    {EaseType::easeOutSine, {0.382683432, 0.707106781, 0.923879533}},
    {EaseType::easeInOutSine, {0.146446609, 0.5, 0.853553391}},
    {EaseType::easeInExpo, {0.00552427173, 0.03125, 0.176776695}},
    {EaseType::easeOutExpo, {0.823223305, 0.96875, 0.994475728}},
    {EaseType::easeInOutExpo, {0.015625, 0.5, 0.984375}},
    {EaseType::easeInCirc, {0.0317541634, 0.133974596, 0.338562172}},
    {EaseType::easeOutCirc, {0.661437828, 0.866025404, 0.968245837}},
    {EaseType::easeInOutCirc, {0.0669872981, 0.5, 0.933012702}},
    {EaseType::linear, {0.25, 0.5, 0.75}},
    {EaseType::spring, {0.663336709, 1.0510158, 0.986345141}},
    {EaseType::easeInBounce, {0.02734375, 0.234375, 0.52734375}},
    {EaseType::easeOutBounce, {0.47265625, 0.765625, 0.97265625}},
    {EaseType::easeInOutBounce, {0.1171875, 0.5, 0.8828125}},
    {EaseType::easeInBack, {-0.0641365625, -0.0876975, 0.182590312}},
    {EaseType::easeOutBack, {0.817409687, 1.0876975, 1.06413656}},
    {EaseType::easeInOutBack, {-0.0996818437, 0.5, 1.09968184}},
    {EaseType::easeInElastic, {-0.00552427173, -0.015625, 0.0883883476}},
    {EaseType::easeOutElastic, {0.911611652, 1.015625, 1.00552427}},
    {EaseType::easeInOutElastic, {0.0119694444, 0.5, 0.988030556}},
    {EaseType::punch, {-0.195299986, -0.0488249966, -0.00610312458}},
};

TEST(Ease, EveryCurveHasKnownValues) {
  // Stops the test when a curve has no row, before the loop could index past the table.
  ASSERT_EQ(std::size(kKnown), static_cast<size_t>(kEaseCount));
  for (int i = 0; i < kEaseCount; ++i) {
    const Known& known = kKnown[i];
    ASSERT_EQ(known.type, type_at(i)) << "table out of order at " << i;
    // These three times are exact in binary, so float input adds no error of its own to the
    // comparison.
    const float ts[] = {0.25f, 0.5f, 0.75f};
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(ease(known.type, ts[k]), known.at[k], 1e-6)
          << ease_name(known.type) << " at t = " << ts[k];
    }
  }
}

TEST(Ease, EndValuesAreExact) {
  for (int i = 0; i < kEaseCount; ++i) {
    const EaseType type = type_at(i);
    const float end = type == EaseType::punch ? 0.0f : 1.0f;
    // Compared without tolerance: a tween that ends must land on its target and not merely near
    // it. A plain 2^(10(t - 1)) would give about 0.00098 at t = 0, so that end needs its own
    // answer.
    EXPECT_EQ(ease(type, 0.0f), 0.0f) << ease_name(type);
    EXPECT_EQ(ease(type, 1.0f), end) << ease_name(type);
  }
}

TEST(Ease, CurvesMeetTheirEndValues) {
  // Penner's expo and elastic jump by at most 2^-10 at their flat end and the circ curves leave
  // theirs with an infinite slope; everything else meets its end value smoothly.
  for (int i = 0; i < kEaseCount; ++i) {
    const EaseType type = type_at(i);
    const float end = type == EaseType::punch ? 0.0f : 1.0f;
    // The tolerance covers both exceptions: 2^-10 is about 0.00098, and a circ curve 1e-6 from its
    // steep end is still about sqrt(2e-6) = 0.0014 away.
    EXPECT_NEAR(ease(type, 1e-6f), 0.0f, 2e-3) << ease_name(type);
    EXPECT_NEAR(ease(type, 1.0f - 1e-6f), end, 2e-3) << ease_name(type);
  }
}

TEST(Ease, TimeIsClamped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i < kEaseCount; ++i) {
    const EaseType type = type_at(i);
    EXPECT_EQ(ease(type, -0.5f), 0.0f) << ease_name(type);
    EXPECT_EQ(ease(type, 3.0f), ease(type, 1.0f)) << ease_name(type);
    // NaN fails every ordered comparison, so an ordinary clamp would hand it through; it has to
    // read as time 0.
    EXPECT_EQ(ease(type, nan), 0.0f) << ease_name(type);
  }
}

TEST(Ease, SpringOvershootsAndSettles) {
  float top = 0;
  // The curve passes 1 on its way, already 1.051 at t = 0.5, so the peak is searched for over 1001
  // samples instead of being read at one point.
  for (int i = 0; i <= 1000; ++i) top = std::max(top, ease(EaseType::spring, i / 1000.0f));
  EXPECT_GT(top, 1.05f);
  EXPECT_LT(top, 1.1f);
  EXPECT_NEAR(ease(EaseType::spring, 0.99f), 1.0f, 5e-3);
}

TEST(Ease, PunchPeaksAtOneEarlyAndDiesAway) {
  float top = 0;
  float top_t = 0;
  for (int i = 0; i <= 10000; ++i) {
    const float t = i / 10000.0f;
    const float v = ease(EaseType::punch, t);
    // The strict comparison keeps the earliest time at which the peak is reached. Samples lie
    // 0.0001 apart, well inside the 0.001 allowed for top_t.
    if (v > top) top = v, top_t = t;
  }
  EXPECT_NEAR(top, 1.0f, 1e-5);
  EXPECT_NEAR(top_t, 0.0575f, 1e-3);
  EXPECT_LT(std::abs(ease(EaseType::punch, 0.9f)), 5e-3f);
}

// ease() falls back to a straight line for an unknown type, while ease_from_index refuses such a
// number with nullopt.
TEST(Ease, OutOfRangeTypeReadsAsLinear) {
  EXPECT_EQ(ease(type_at(kEaseCount), 0.3f), 0.3f);
  EXPECT_EQ(ease(type_at(-1), 0.3f), 0.3f);
  EXPECT_EQ(ease_name(type_at(kEaseCount)), "");
}

// Literal numbers are used on purpose: inserting or reordering an enum entry shifts the ones after
// it and fails here, even if all the tables were changed along with it.
TEST(Ease, FixedNumbers) {
  EXPECT_EQ(ease_from_index(0), EaseType::easeInQuad);
  EXPECT_EQ(ease_from_index(21), EaseType::linear);
  EXPECT_EQ(ease_from_index(26), EaseType::easeInBack);
  EXPECT_EQ(ease_from_index(32), EaseType::punch);
  EXPECT_EQ(ease_from_index(-1), std::nullopt);
  EXPECT_EQ(ease_from_index(kEaseCount), std::nullopt);
  EXPECT_EQ(ease_name(EaseType::linear), "linear");
  EXPECT_EQ(ease_name(EaseType::easeInBack), "easeInBack");
  EXPECT_EQ(ease_name(EaseType::punch), "punch");
  EXPECT_EQ(ease_name(EaseType::easeInOutElastic), "easeInOutElastic");
}

TEST(Ease, NamesRoundTrip) {
  for (int i = 0; i < kEaseCount; ++i) {
    const EaseType type = type_at(i);
    const std::string_view name = ease_name(type);
    ASSERT_FALSE(name.empty()) << i;
    // Also proves that no two curves share a name, since a shared one could lead back to only one
    // of them.
    EXPECT_EQ(ease_from_name(name), type) << name;
    EXPECT_EQ(ease_from_index(i), type);
  }
  EXPECT_EQ(ease_from_name("EaseInQuad"), std::nullopt);  // names are case-sensitive
  EXPECT_EQ(ease_from_name("easeInQuad "), std::nullopt);
  EXPECT_EQ(ease_from_name(""), std::nullopt);
}

// Every curve at every point that `bunnyworks eases --csv` prints, against the values it
// printed before the curves were rewritten inline and in float.
TEST(Ease, KeepsTheValuesItFirstPrinted) {
  std::ifstream in(BW_TEST_FIXTURES "/eases/values.csv");
  ASSERT_TRUE(in);
  std::string line;
  // Read and dropped, because its first column is no curve name and would fail the lookup below.
  std::getline(in, line);  // the header
  int checked = 0;
  while (std::getline(in, line)) {
    std::stringstream fields(line);
    std::string name, t, value;
    std::getline(fields, name, ',');
    std::getline(fields, t, ',');
    std::getline(fields, value, ',');
    const std::optional<EaseType> type = ease_from_name(name);
    // An unknown name ends the test here, before the empty optional is dereferenced.
    ASSERT_TRUE(type) << line;
    EXPECT_NEAR(ease(*type, std::stof(t)), std::stod(value), 1e-5) << line;
    ++checked;
  }
  // Without this count a file cut short, or one with only a header, would pass. The table above
  // has 33 curves, so 33 * 101 = 3333 rows are expected.
  EXPECT_EQ(checked, kEaseCount * 101);
}

}  // namespace
}  // namespace bw
