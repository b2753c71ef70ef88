// The headless runner's touch commands reach colliders through the pointer, end to end.
#include <gtest/gtest.h>

#include "app/script.h"
#include "input/drag.h"
#include "platform/pointer.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

// Both lists grow by one entry per frame, so the same index in each means the same frame.
struct ScriptRun {
  std::vector<Vec3> positions;  // of the good after each frame
  std::vector<bool> held;       // whether the pointer held it
};

// Plays a script to its end and notes the good's state after each frame. A touch command takes one
// frame. A script that doesn't parse fails the test and gives an empty run, so check the size
// before indexing.
ScriptRun run_script(TestWorld& world, SceneObject& good, const std::string& text) {
  std::string error;
  auto commands = parse_script(text, "test.script", error);
  // An ASSERT would not compile here, because it returns without a value.
  EXPECT_TRUE(commands) << error;
  ScriptRun run;
  if (!commands) return run;
  ScriptPlayer player(std::move(*commands));
  while (player.before_frame(world.engine())) {
    world.frames(1);
    run.positions.push_back(good.transform().position());
    run.held.push_back(world.engine().service<Pointer>().held_object() == &good);
  }
  return run;
}

class PointerScriptTest : public ::testing::Test {
 protected:
  PointerScriptTest() {
    world.camera();
    good.transform().set_position({-3, 0, 0});
    good.add_component<Drag>();
    world.frames(1);
  }
  TestWorld world;
  // Has to stay below world, which its initialiser uses; members are built in the order they are
  // declared.
  SceneObject& good = world.object("Good");
};

TEST_F(PointerScriptTest, AFingerPressesDragsAndReleasesAGood) {
  ScriptRun run = run_script(world, good, "touch-begin 0 -3 0\ntouch-move 0 1 1\ntouch-end 0\n");
  ASSERT_EQ(run.positions.size(), 3u);
  EXPECT_EQ(run.held, (std::vector<bool>{true, true, false}));
  EXPECT_NEAR(run.positions[1].x, 1, 1e-4);
  EXPECT_NEAR(run.positions[1].y, 1, 1e-4);
  // Released over empty ground, the good is back where the drag began.
  EXPECT_EQ(run.positions[2], (Vec3{-3, 0, 0}));
}

// Finger 0 lands on empty ground and has the pointer, so finger 1 on the good presses nothing.
// Once finger 0 lifts, finger 2 can press, which is the one true entry, at index 4; the cancel
// ends the hold in the next frame.
TEST_F(PointerScriptTest, ACancelledFingerReleasesAndASecondFingerDoesNotPress) {
  ScriptRun run = run_script(world, good,
                             "touch-begin 0 4 4\ntouch-begin 1 -3 0\ntouch-move 1 0 0\n"
                             "touch-end 0\ntouch-begin 2 -3 0\ntouch-cancel 2\nframes 1\n");
  EXPECT_EQ(run.held, (std::vector<bool>{false, false, false, false, true, false, false}));
  EXPECT_EQ(run.positions.back(), (Vec3{-3, 0, 0}));
}

TEST(PointerScript, BadTouchLinesNameTheLine) {
  std::string error;
  EXPECT_FALSE(parse_script("touch-begin 0 1\n", "s.txt", error));
  EXPECT_EQ(error, "s.txt:1: wrong number of arguments; usage: touch-begin ID X Y");
  EXPECT_FALSE(parse_script("\ntouch-end x\n", "s.txt", error));
  EXPECT_EQ(error, "s.txt:2: 'x' is not a number; usage: touch-end ID");
}

}  // namespace
}  // namespace bw::test
