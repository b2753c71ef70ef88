// Bites on the food: pointer presses turned into world points, the eating area and its marks.
#include "final/eat_script.h"

#include <gtest/gtest.h>

#include "final/final_scene.h"
#include "platform/app.h"
#include "platform/physics.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

// Copies of "DepthMask", at the top of the hierarchy.
std::vector<Vec3> marks(TestWorld& world) {
  std::vector<Vec3> out;
  world.engine().visit_active([&](SceneObject& o) {
    if (o.name() == "DepthMask(Clone)" && !o.parent()) out.push_back(o.transform().position());
    return true;
  });
  return out;
}

std::vector<std::string> texts(TestWorld& world) { return world.log_lines(); }

class FinalSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.load("FinalTest");
    world.frames(1);
  }
  TestWorld world;
};

TEST_F(FinalSceneTest, ABiteInTheAreaChewsAndLeavesAMarkWhereTheFingerWas) {
  world.tap({0, -1});
  EXPECT_EQ(world.sounds("eatingsound"), 1);
  auto m = marks(world);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NEAR(m[0].x, 0, 1e-4);
  EXPECT_NEAR(m[0].y, -1, 1e-4);
  EXPECT_EQ(m[0].z, 0);
  EXPECT_EQ(texts(world),
            (std::vector<std::string>{"Rect Start", "In To The Rect Start", "Rect End"}));
  EXPECT_FALSE(world.engine().service<App>().cursor_visible());
}

TEST_F(FinalSceneTest, ABiteOnTheFoodOutsideTheAreaIsLoggedButSilent) {
  world.tap({3, -1});    // on the cake, right of the area
  world.tap({0, 0.5f});  // on the cake, above the area
  EXPECT_EQ(world.sounds("eatingsound"), 0);
  EXPECT_TRUE(marks(world).empty());
  EXPECT_EQ(world.log_count("Rect Start"), 2);
  EXPECT_EQ(world.log_count("Rect End"), 2);
  EXPECT_EQ(world.log_count("In To The Rect Start"), 0);
}

TEST_F(FinalSceneTest, TwoBitesAtOnePlaceLeaveTwoMarks) {
  world.tap({1, -0.5f});
  world.tap({1, -0.5f});
  EXPECT_EQ(marks(world).size(), 2u);
  EXPECT_EQ(world.sounds("eatingsound"), 2);
}

TEST_F(FinalSceneTest, APressBesideTheFoodIsNoBite) {
  world.tap({4.5f, -1});  // inside the view, off the cake
  EXPECT_EQ(world.log_count("Rect Start"), 0);
}

// The area is open: its edges are outside, points just within are inside.
TEST_F(FinalSceneTest, TheAreaIsOpenOnEveryEdge) {
  struct Case {
    float x, y;
    bool inside;
  } cases[] = {
      {0, 0, false},     {2.4f, -1, false},      {-2.4f, -1, false}, {0, -1.91f, false},
      {2.39f, -1, true}, {-2.39f, -1, true},     {0, -0.01f, true},  {0, -1.9f, true},
      {2.4f, 0, false},  {-2.4f, -1.91f, false}, {0, 3, false},      {0, -3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    Log::clear_captured();
    const size_t before = marks(world).size();
    FinalScene::AddMask(world.engine(), c.x, c.y);
    EXPECT_EQ(in_eating_area(c.x, c.y), c.inside);
    EXPECT_EQ(marks(world).size(), before + (c.inside ? 1 : 0));
    EXPECT_EQ(world.log_count("In To The Rect Start"), c.inside ? 1 : 0);
    EXPECT_EQ(world.log_count("Rect Start"), 1);
    EXPECT_EQ(world.log_count("Rect End"), 1);
  }
}

// The game's own scene: bites on the chocolate inside the area, and above it where it reaches
// out.
TEST(FinalSceneGame, BitesOnTheGameSceneFood) {
  TestWorld world;
  world.load("FinalScene");
  world.frames(1);
  world.tap({-1.2f, -1});
  world.tap({1.2f, -1.2f});
  world.tap({-1.2f, 0.3f});  // the chocolate's top, outside the area
  EXPECT_EQ(marks(world).size(), 2u);
  EXPECT_EQ(world.sounds("eatingsound"), 2);
  EXPECT_EQ(world.log_count("Rect Start"), 3);
}

TEST(FinalSceneMissingObjects, EachMissingObjectSkipsOnlyItsOwnStep) {
  TestWorld world;
  FinalScene::AddMask(world.engine(), 0, -1);
  EXPECT_EQ(texts(world),
            (std::vector<std::string>{"Rect Start", "In To The Rect Start", "Rect End"}));
}

TEST(EatScriptCollider, AddingOneGivesTheObjectABoxColliderOnlyWhenItHasNone) {
  TestWorld world;
  SceneObject& bare = world.object("Bare");
  world.add<EatScript>(bare);
  std::vector<BoxCollider*> found;
  bare.get_components(found);
  EXPECT_EQ(found.size(), 1u);

  SceneObject& boxed = world.object("Boxed");
  world.add<BoxCollider>(boxed);
  world.add<EatScript>(boxed);
  found.clear();
  boxed.get_components(found);
  EXPECT_EQ(found.size(), 1u);
}

TEST_F(FinalSceneTest, ThePressEventIsRaisedAfterTheBite) {
  auto* eat = world.get("Cake").get_component<EatScript>();
  int raised = 0, marks_then = -1;
  Subscription pressed = eat->press.subscribe([&] {
    ++raised;
    marks_then = static_cast<int>(marks(world).size());
  });
  world.tap({0, -1});
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(marks_then, 1);
  pressed.reset();
  world.tap({0, -1});
  EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace bw::test
