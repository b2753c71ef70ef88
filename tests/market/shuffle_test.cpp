/*
 * Checks the market's shuffle over many seeds, starting from arrays that hold their own indices.
 * In such an array a[i] == i means that an element stayed in place, and following the values as
 * indices shows the cycles. The result has to be a permutation made of one single cycle.
 */
#include "market/shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace bw::test {
namespace {

std::vector<int32_t> identity(int n) {
  std::vector<int32_t> a(n);
  std::iota(a.begin(), a.end(), 0);
  return a;
}

// Following a[i] from 0 must visit every index before coming back.
int cycle_length_from_zero(const std::vector<int32_t>& a) {
  // The bound on length ends the walk when it is caught in a loop without 0. For {1, 1} it returns
  // 3, which differs from the size 2 and so fails the test.
  int length = 0, i = 0;
  do {
    i = a[i];
    ++length;
  } while (i != 0 && length <= static_cast<int>(a.size()));
  return length;
}

class ShuffleSizes : public ::testing::TestWithParam<int> {};

TEST_P(ShuffleSizes, LeavesNoElementInPlaceAndMakesOneCycle) {
  const int n = GetParam();
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    Random random(seed);
    std::vector<int32_t> a = identity(n);
    Shuffle(a, random);
    std::vector<int32_t> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, identity(n)) << "not a permutation, seed " << seed;
    for (int i = 0; i < n; ++i) ASSERT_NE(a[i], i) << "element " << i << " stayed, seed " << seed;
    ASSERT_EQ(cycle_length_from_zero(a), n) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Market, ShuffleSizes, ::testing::Values(2, 3, 5, 9, 20));

TEST(Shuffle, ShortArraysAreLeftAlone) {
  Random random(7);
  std::vector<int32_t> none;
  Shuffle(none, random);
  EXPECT_TRUE(none.empty());
  std::vector<int32_t> one{4};
  Shuffle(one, random);
  EXPECT_EQ(one, std::vector<int32_t>{4});
}

// Every single cycle of the 5 standing places comes up: the shuffle is not stuck on a few.
TEST(Shuffle, ReachesEveryCycleOfFive) {
  std::vector<std::vector<int32_t>> seen;
  for (uint64_t seed = 1; seed <= 2000; ++seed) {
    Random random(seed);
    std::vector<int32_t> a = identity(5);
    Shuffle(a, random);
    if (std::find(seen.begin(), seen.end(), a) == seen.end()) seen.push_back(a);
  }
  // An exact count works both ways: a missing cycle makes it smaller, and a result that is no
  // single cycle makes it larger.
  EXPECT_EQ(seen.size(), 24u);  // (5 - 1)! single cycles
}

}  // namespace
}  // namespace bw::test
