// The sandbox scene that tries the window out: its button plays a sound.
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace bw {
namespace {

TEST(Sandbox, ItsButtonPlaysASoundAndNothingElseDoes) {
  test::TestWorld world;
  world.load("Sandbox");
  world.frames(1);
  world.tap({-5, -3});  // the stall: no button
  world.frames(2);
  EXPECT_EQ(world.sounds("Speaker"), 0);
  world.tap({0, 1.6f});  // the play button
  world.frames(2);
  ASSERT_EQ(world.sounds("Speaker"), 1);
  EXPECT_EQ(world.engine().service<Audio>().played().back().clip, "Sound1");
}

}  // namespace
}  // namespace bw
