// Helpers shared by the effect tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/tween.h"
#include "support/test_world.h"

namespace bw::test {

// Adds a component by its registered class name, as a scene file would.
inline Component& add_by_name(SceneObject& object, std::string_view class_name) {
  const ClassInfo* info = Registry::global().find(class_name);
  EXPECT_NE(info, nullptr) << class_name;
  return object.add_component(*info);
}

inline void expect_vec_near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace bw::test
