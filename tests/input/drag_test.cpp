/*
 * Drives a Drag component with a simulated pointer and checks where the held object goes, how it
 * is drawn and which sounds and events follow. The pointer tests run one frame before the first
 * press, then give input, step the world and look at the result. The later tests load scenes under
 * a chosen name, because the sounds and the place holder depend on that name.
 */
#include "input/drag.h"

#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/physics.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

// rfind with a start of 0 can match at the front alone, so this tests for a prefix; each match
// adds 1.
int random_sounds(TestWorld& world) {
  int n = 0;
  for (const std::string& name : world.sounds_played()) n += name.rfind("random", 0) == 0;
  return n;
}

// Notes where the entering thing was when it entered.
class DragTestEnterProbe : public Component {
 public:
  BW_CLASS(DragTestEnterProbe, Component);
  int entered = 0;
  Vec3 other_at;
  // The position is copied during the callback, since the release later puts the object back and a
  // read after the drag would give its start.
  void on_trigger_enter(Collider& other) override {
    ++entered;
    other_at = other.transform().position();
  }
};

TEST(DragTest, TheThingFollowsThePointerWithoutJumpingAndIsBackInTheReleaseFrame) {
  TestWorld world;
  world.camera();
  SceneObject& good = world.object("Good");
  good.transform().set_position({1, 1, 2});
  auto& renderer = good.add_component<SpriteRenderer>();
  renderer.sortingOrder = 4;
  good.add_component<Drag>();
  world.frames(1);

  // Pressing at (1.2, 0.9) on an object at (1, 1) leaves an offset of (-0.2, 0.1), which must be
  // kept: the pointer at (3.2, -1.1) puts the object at (3, -1).
  world.press({1.2f, 0.9f});  // off centre
  world.frames(1);
  EXPECT_EQ(renderer.sortingOrder, 504);
  world.move({3.2f, -1.1f});
  world.frames(1);
  Vec3 p = good.transform().position();
  EXPECT_NEAR(p.x, 3, 1e-5);
  EXPECT_NEAR(p.y, -1, 1e-5);
  EXPECT_NEAR(p.z, 2, 1e-5);  // keeps its own depth
  // Hidden by hand so that the last check proves the release shows the cursor again; otherwise it
  // could pass on a cursor that was visible throughout.
  world.engine().service<App>().set_cursor_visible(false);
  world.release();
  world.frames(1);
  EXPECT_EQ(good.transform().position(), (Vec3{1, 1, 2}));
  EXPECT_EQ(renderer.sortingOrder, 4);
  EXPECT_TRUE(world.engine().service<App>().cursor_visible());
}

TEST(DragTest, ATriggerEnteredDuringTheDragActsBeforeTheRelease) {
  Registry::global().add<DragTestEnterProbe>();
  TestWorld world;
  world.camera();
  SceneObject& zone = world.object("Zone");
  zone.transform().set_position({4, 0, 0});
  zone.add_component<BoxCollider>().isTrigger = true;
  auto& probe = zone.add_component<DragTestEnterProbe>();
  SceneObject& good = world.object("Good");
  good.add_component<Drag>();
  world.frames(1);

  world.drag({0, 0}, {4, 0});
  EXPECT_EQ(probe.entered, 1);
  // Boxes one unit wide, one centred on 4 and one on the moving object, first meet at 4 - 0.5 -
  // 0.5 = 3.
  EXPECT_GE(probe.other_at.x, 3);  // where it touched the zone
  EXPECT_EQ(good.transform().position(), (Vec3{0, 0, 0}));
}

TEST(DragTest, AddingADragBringsOneBoxColliderAndSceneDataKeepsItsOwn) {
  TestWorld world;
  SceneObject& bare = world.object("Bare");
  bare.add_component<Drag>();
  std::vector<BoxCollider*> boxes;
  bare.get_components(boxes);
  EXPECT_EQ(boxes.size(), 1u);

  // Drag comes first in the list, the order in which its own collider could end up beside the one
  // from the data. A single box with size (2, 2, 1) rules that out.
  auto result = world.load_text(R"({"objects": [{"name": "Own", "components": [
    {"type": "Drag"}, {"type": "BoxCollider", "size": [2, 2, 1]}]}]})");
  ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
  boxes.clear();
  world.get("Own").get_components(boxes);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->size, (Vec3{2, 2, 1}));
}

TEST(DragTest, ADragAddedAtRunTimeAndReleasedBeforeAnyPressGoesToItsOldPos) {
  TestWorld world;
  SceneObject& good = world.object("Good");
  good.transform().set_position({5, 5, 5});
  auto& drag = good.add_component<Drag>();
  drag._OldPos = {1, 2, 0};
  drag.release_step();
  EXPECT_EQ(good.transform().position(), (Vec3{1, 2, 0}));
}

TEST(DragTest, TheThreeEventsAreRaisedAtTheirSteps) {
  TestWorld world;
  world.camera();
  SceneObject& good = world.object("Good");
  auto& drag = good.add_component<Drag>();
  std::vector<std::string> seen;
  Subscription down = drag.ActionDownEvent().subscribe([&] { seen.push_back("down"); });
  Subscription move = drag.ActionMoveEvent().subscribe([&] { seen.push_back("move"); });
  Subscription up = drag.ActionUpEvent().subscribe([&] { seen.push_back("up"); });
  world.frames(1);
  world.press({0, 0});
  // The first frame raises down and the second raises move, though the pointer rests. Dropping the
  // move subscription keeps the third held frame out of the list, which would otherwise hold a
  // second move.
  world.frames(2);
  move.reset();
  world.frames(1);
  world.release();
  world.frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "move", "up"}));
}

TEST(DragTest, OutsideTheTwoScenesNoSoundPlays) {
  TestWorld world;
  world.camera();
  // The json delimiter is needed because the name it-5 (1) puts a closing bracket right before a
  // quote, which would end a plain raw string early.
  auto result = world.load_text(R"json({"objects": [
    {"name": "it-5 (1)", "tag": "Baskit", "components": [{"type": "Drag"}]},
    {"name": "it-5", "position": [3, 0], "components": [{"type": "SpriteRenderer"}]},
    {"name": "item_selection_1", "components": [{"type": "AudioSource", "clip": "chime"}]},
    {"name": "random1", "components": [{"type": "AudioSource", "clip": "chime"}]}]})json");
  ASSERT_TRUE(result.ok);
  world.frames(1);
  world.drag({0, 0}, {1, 1});
  EXPECT_TRUE(world.sounds_played().empty());
  EXPECT_EQ(world.get("it-5").get_component<SpriteRenderer>()->color.a, 1);
}

TEST(DragTest, InFactoryScene8TheGoodShowsItsPlaceHolderWhileHeld) {
  TestWorld world;
  world.load_fixture_as("DragFactory8", "FactoryScene8");
  world.frames(1);
  auto* holder = world.get("it-5").get_component<SpriteRenderer>();
  SceneObject& good = world.get("it-5 (1)");

  world.press({-3, 0});
  world.frames(1);
  EXPECT_EQ(holder->color, (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(world.sounds_played(), std::vector<std::string>{"item_selection_1"});
  EXPECT_EQ(good.get_component<SpriteRenderer>()->sortingOrder, 507);

  world.move({0, 1});
  world.frames(1);
  world.release();
  world.frames(1);
  EXPECT_EQ(holder->color, (Color{1, 1, 1, 0}));
  EXPECT_EQ(random_sounds(world), 1);
  EXPECT_EQ(world.sounds_played().size(), 2u);
  EXPECT_EQ(good.get_component<SpriteRenderer>()->sortingOrder, 7);
  EXPECT_EQ(good.transform().position(), (Vec3{-3, 0, 0}));
}

struct SceneSoundCase {
  const char* name;
  const char* fixture;
  const char* scene;  // the name the fixture is loaded as
  Vec2 at;            // where the thing lies
  int selection_on_press;
  int random_on_press;
  // Counts what the release adds, not the total: the basket case has 1 on press and 1 here, so the
  // test expects 2 after letting go.
  int random_on_release;
};

class DragSceneSounds : public ::testing::TestWithParam<SceneSoundCase> {};

TEST_P(DragSceneSounds, PressAndReleasePlayTheSceneSounds) {
  const SceneSoundCase& c = GetParam();
  TestWorld world;
  world.load_fixture_as(c.fixture, c.scene);
  world.frames(1);
  world.press(c.at);
  world.frames(1);
  EXPECT_EQ(world.sounds("item_selection_1"), c.selection_on_press);
  EXPECT_EQ(random_sounds(world), c.random_on_press);
  world.release();
  world.frames(1);
  EXPECT_EQ(random_sounds(world), c.random_on_press + c.random_on_release);
  EXPECT_EQ(world.sounds("item_selection_1"), c.selection_on_press);
}

// Each scene has one object that sounds and one that stays silent, so a rule that ignored the
// object would fail. The names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Drag, DragSceneSounds,
    ::testing::Values(
        SceneSoundCase{"PlaceHolderInFactory8", "DragFactory8", "FactoryScene8", {-3, 3}, 1, 0, 1},
        SceneSoundCase{"OtherThingInFactory8", "DragFactory8", "FactoryScene8", {-3, -3}, 0, 0, 0},
        SceneSoundCase{"BasketInPayOut", "DragPayOut", "PayOutScene", {-3, 0}, 0, 1, 1},
        SceneSoundCase{"ChocolateInPayOut", "DragPayOut", "PayOutScene", {3, 0}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bw::test
