// The test world's fingers land where things are drawn and keep a child's timing, and its
// fixtures never stand in for the game's scenes unless a test loads one under that name.
#include "support/test_world.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "input/drag.h"
#include "platform/physics.h"
#include "support/click_counter.h"
#include "support/drawn.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// Notes the frames of its object's pointer and trigger events.
class TestWorldFrameProbe : public Component {
 public:
  BW_CLASS(TestWorldFrameProbe, Component);
  uint64_t pressed = 0, released = 0, entered = 0;
  void on_pointer_down(const PointerEvent&) override { pressed = engine().frame_count(); }
  void on_pointer_up(const PointerEvent&) override { released = engine().frame_count(); }
  void on_trigger_enter(Collider&) override { entered = engine().frame_count(); }
};

void register_probes() {
  Registry::global().add<TestWorldFrameProbe>();
  Registry::global().add<ClickCounter>();
}

std::vector<std::string> scene_files(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
  return out;
}

TEST(TestWorldFixtures, NoFixtureSharesAShippedScenesName) {
  const std::vector<std::string> shipped = scene_files(BW_ASSETS_DIR "/scenes");
  for (const std::string& fixture : scene_files(BW_TEST_FIXTURES))
    EXPECT_EQ(std::count(shipped.begin(), shipped.end(), fixture), 0)
        << "the fixture " << fixture << " has a shipped scene's name";
}

bool shipped(const std::string& file) {
  return fs::equivalent(fs::path(file).parent_path(), BW_ASSETS_DIR "/scenes");
}

TEST(TestWorldFixtures, AFixtureLoadedUnderAGameNameIsThatSceneOnlyInItsWorld) {
  {
    TestWorld world;
    EXPECT_TRUE(shipped(world.engine().scenes().locate("FactoryScene8")));
    world.load_fixture_as("Factory8Test", "FactoryScene8");
    EXPECT_EQ(world.engine().active_scene_name(), "FactoryScene8");
    // Asked for by name later in this world: the fixture again.
    EXPECT_FALSE(shipped(world.engine().scenes().locate("FactoryScene8")));
    EXPECT_TRUE(shipped(world.engine().scenes().locate("MarketScene")));
  }
  TestWorld later;
  EXPECT_TRUE(shipped(later.engine().scenes().locate("FactoryScene8")));
}

// A canvas placed by a camera of its own: the finger goes where that camera draws the button,
// which is not where the main camera would put the button's world position.
TEST(TestWorldFingers, TapUiPressesAButtonWhereItsCanvasCameraDrawsIt) {
  register_probes();
  TestWorld world;
  auto r = world.load_text(R"({ "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
    { "name": "UI Camera", "id": "ui", "position": [100, 0, -10],
      "components": [ { "type": "Camera", "orthographicSize": 2.5 } ] },
    { "name": "Target", "id": "t", "components": [ { "type": "ClickCounter" } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas", "renderMode": "ScreenSpaceCamera",
                                          "worldCamera": "#ui" } ],
      "children": [
        { "name": "Btn", "position": [101, 1],
          "components": [ { "type": "UIImage", "size": [1, 0.5] },
                          { "type": "UIButton", "size": [1, 0.5],
                            "onClick": [ { "target": "#t", "call": "Click" } ] } ] } ] } ] })");
  ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
  world.frames(1);
  const ClickCounter& target = *world.get("Target").get_component<ClickCounter>();
  EXPECT_TRUE(world.tap_ui("Btn", {0.95f, 0.1f}));  // a corner of the picture
  EXPECT_EQ(target.clicks, 1);
  EXPECT_TRUE(world.tap_ui("Btn"));
  EXPECT_EQ(target.clicks, 2);
  // The canvas camera shows 144 pixels per unit, and the button one unit right of its centre.
  const std::optional<ScreenRect> drawn = drawn_rect(world.engine(), world.get("Btn"));
  ASSERT_TRUE(drawn);
  EXPECT_NEAR(drawn->center.x, 640 + 144, 1e-3);
  EXPECT_NEAR(drawn->size.x, 144, 1e-3);
}

TEST(TestWorldFingers, TapObjectLandsOnThePictureNotTheOrigin) {
  register_probes();
  TestWorld world;
  world.camera();
  SceneObject& small = world.object("Small");  // over the right end of Wide, nearer the camera
  small.transform().set_position({1.6f, 0, -1});
  small.add_component<BoxCollider>();
  small.add_component<TestWorldFrameProbe>();
  SceneObject& wide = world.object("Wide");
  wide.transform().set_position({0, 0, 0});
  wide.transform().set_local_scale({4, 1, 1});
  wide.add_component<BoxCollider>();
  world.frames(1);
  EXPECT_FALSE(world.tap_object("Wide", {0.9f, 0.5f})) << "the right end of Wide is Small";
  EXPECT_GT(small.get_component<TestWorldFrameProbe>()->pressed, 0u);
  EXPECT_TRUE(world.tap_object("Wide", {0.1f, 0.5f}));
}

// The drop helper keeps its promise: the finger lets go in the frame in which the trigger
// fires, or the given number of frames after it.
class DropTiming : public ::testing::TestWithParam<int> {};

TEST_P(DropTiming, TheReleaseComesTheGivenFramesAfterTheTrigger) {
  register_probes();
  TestWorld world;
  world.camera();
  SceneObject& zone = world.object("Zone");
  zone.transform().set_position({4, 0, 0});
  zone.add_component<BoxCollider>().isTrigger = true;
  SceneObject& thing = world.object("Thing");
  thing.add_component<Drag>();
  TestWorldFrameProbe& probe = thing.add_component<TestWorldFrameProbe>();
  zone.add_component<TestWorldFrameProbe>();
  world.frames(1);
  ASSERT_TRUE(world.drop_on("Thing", "Zone", GetParam()));
  const uint64_t entered = zone.get_component<TestWorldFrameProbe>()->entered;
  ASSERT_GT(entered, 0u);
  EXPECT_EQ(probe.released, entered + static_cast<uint64_t>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(FramesAfter, DropTiming, ::testing::Values(0, 1, 2, 30));

TEST(TestWorldFingers, AThingOffTheScreenIsOutOfReach) {
  TestWorld world;
  world.camera();
  SceneObject& far = world.object("Far");
  far.transform().set_position({20, 0, 0});
  far.add_component<BoxCollider>();
  world.frames(1);
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    EXPECT_FALSE(world.tap_object("Far"));
  }
  ASSERT_EQ(failures.size(), 1);
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("out of a finger's reach"),
            std::string::npos);
}

}  // namespace
}  // namespace bw::test
