#include "frontend/picture_geometry.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// The area of a polygon fanned from its first point (shoelace formula).
float area(const FillPolygon& p) {
  float twice = 0;
  for (int i = 0; i < p.count; ++i) {
    Vec2 a = p.points[i], b = p.points[(i + 1) % p.count];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

Vec2 centroid_of_points(const FillPolygon& p) {
  Vec2 sum;
  for (int i = 0; i < p.count; ++i) sum = sum + p.points[i];
  return sum * (1.0f / static_cast<float>(p.count));
}

TEST(FillPolygon, CoversTheFillAmountOfThePicture) {
  const FillMethod methods[] = {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90,
                                FillMethod::Radial180, FillMethod::Radial360};
  // Radial fills cover their amount exactly where the square is symmetric about the sweep.
  for (FillMethod m : methods)
    for (int origin = 0; origin < 4; ++origin)
      for (float amount : {0.5f, 1.0f}) {
        FillPolygon p = fill_polygon(m, origin, amount);
        EXPECT_NEAR(area(p), amount, 1e-4) << static_cast<int>(m) << " " << origin << " " << amount;
      }
  // A quarter turn from the left edge covers the top left quarter exactly.
  EXPECT_NEAR(area(fill_polygon(FillMethod::Radial360, 3, 0.25f)), 0.25f, 1e-4);
  for (float amount : {0.1f, 0.25f, 0.8f}) {
    EXPECT_NEAR(area(fill_polygon(FillMethod::Horizontal, 0, amount)), amount, 1e-5);
    EXPECT_NEAR(area(fill_polygon(FillMethod::Vertical, 1, amount)), amount, 1e-5);
  }
}

TEST(FillPolygon, GrowsFromItsOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Vec2 near;  // the polygon's points gather around here
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.2f, {0.1f, 0.5f}},  // from the left
      {FillMethod::Horizontal, 1, 0.2f, {0.9f, 0.5f}},  // from the right
      {FillMethod::Vertical, 0, 0.2f, {0.5f, 0.1f}},    // from the bottom
      {FillMethod::Vertical, 1, 0.2f, {0.5f, 0.9f}},    // from the top
      // Clockwise sweeps: from the bottom toward the left, from the top toward the right.
      {FillMethod::Radial360, 0, 0.25f, {0.25f, 0.25f}},
      {FillMethod::Radial360, 2, 0.25f, {0.75f, 0.75f}},
      // About the bottom left corner, from straight up toward the right.
      {FillMethod::Radial90, 0, 0.2f, {0.1f, 0.55f}},
  };
  for (const Case& c : cases) {
    FillPolygon p = fill_polygon(c.method, c.origin, c.amount);
    Vec2 centre = centroid_of_points(p);
    EXPECT_NEAR(centre.x, c.near.x, 0.2) << static_cast<int>(c.method) << " " << c.origin;
    EXPECT_NEAR(centre.y, c.near.y, 0.2) << static_cast<int>(c.method) << " " << c.origin;
  }
}

TEST(FillPolygon, NothingAtZeroAndRectanglesMarked) {
  EXPECT_EQ(fill_polygon(FillMethod::Radial360, 0, 0).count, 0);
  EXPECT_EQ(fill_polygon(FillMethod::Horizontal, 0, -1).count, 0);
  EXPECT_EQ(fill_polygon(FillMethod::Horizontal, 0, std::nanf("")).count, 0);
  EXPECT_TRUE(fill_polygon(FillMethod::Vertical, 0, 0.3f).is_rectangle);
  EXPECT_FALSE(fill_polygon(FillMethod::Radial180, 0, 0.3f).is_rectangle);
  // Out-of-range origins wrap instead of reading outside the tables.
  EXPECT_NEAR(area(fill_polygon(FillMethod::Radial90, 7, 1)), 1, 1e-4);
  EXPECT_NEAR(area(fill_polygon(FillMethod::Radial180, -3, 1)), 1, 1e-4);
}

TEST(WrapSpans, SplitsWhereTheTextureWrapsAround) {
  struct Case {
    float offset;
    bool flip;
    float lo, hi;
    std::vector<WrapSpan> expected;
  };
  const Case cases[] = {
      {0, false, 0, 1, {{0, 1, 0, 1}}},
      {0, true, 0, 1, {{0, 1, 1, 0}}},
      {0.25f, false, 0, 1, {{0, 0.75f, 0.25f, 1}, {0.75f, 1, 0, 0.25f}}},
      {-0.75f, false, 0, 1, {{0, 0.75f, 0.25f, 1}, {0.75f, 1, 0, 0.25f}}},  // the same offset
      {3.25f, false, 0, 1, {{0, 0.75f, 0.25f, 1}, {0.75f, 1, 0, 0.25f}}},
      {0.25f, true, 0, 1, {{0, 0.25f, 0.25f, 0}, {0.25f, 1, 1, 0.25f}}},
      {0.25f, false, 0, 0.5f, {{0, 0.5f, 0.25f, 0.75f}}},  // a fill cut before the wrap
      {0.25f, false, 0.8f, 1, {{0.8f, 1, 0.05f, 0.25f}}},
  };
  for (const Case& c : cases) {
    std::array<WrapSpan, 2> out;
    int n = wrap_spans(c.offset, c.flip, c.lo, c.hi, out);
    ASSERT_EQ(n, static_cast<int>(c.expected.size())) << c.offset << " " << c.flip;
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(out[i].from, c.expected[i].from, 1e-5) << c.offset << " " << c.flip << " " << i;
      EXPECT_NEAR(out[i].to, c.expected[i].to, 1e-5) << c.offset << " " << c.flip << " " << i;
      EXPECT_NEAR(out[i].tex_from, c.expected[i].tex_from, 1e-5) << c.offset << " " << c.flip;
      EXPECT_NEAR(out[i].tex_to, c.expected[i].tex_to, 1e-5) << c.offset << " " << c.flip;
    }
  }
  std::array<WrapSpan, 2> out;
  EXPECT_EQ(wrap_spans(0.5f, false, 0.6f, 0.6f, out), 0);  // an empty side
}

}  // namespace
}  // namespace bw
