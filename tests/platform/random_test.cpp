/*
 * Checks the bounds of the integer and float ranges by drawing many values, and that a seed fixes
 * the sequence.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>

namespace bw {
namespace {

TEST(RandomTest, IntegerRangesExcludeTheUpperBoundAndReachEveryOtherValue) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(1, 9);  // praise sounds 1..8
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 9);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 8u);
  // An empty or reversed range gives its lower bound.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 2), 5);
  EXPECT_GE(r.range(-3, -1), -3);
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
  Random r(3);
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    float v = r.range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Of 200000 even draws about 20 fall this close to each end, so the margin does not depend on
  // luck.
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1 - 1e-4f);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int x = a.range(0, 1000);
    EXPECT_EQ(x, b.range(0, 1000));
    differs = differs || x != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace bw
