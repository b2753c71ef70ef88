// The one press path on the game's own scenes: what lies beyond the camera's view and what is
// turned away from the child cannot be pressed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/run_binary.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

// The first next button rests beyond the right edge (x = 10) until it slides in: a press there
// must not finish the scene before anything was poured.
TEST(PressView, FactoryScene1CannotBeSkippedByAPressBeyondTheView) {
  TestWorld world;
  world.load("FactoryScene1");
  world.seconds(1);
  world.tap({10, -1.34f});
  world.seconds(15);
  EXPECT_EQ(world.find("NextBtn1"), nullptr) << "the next button shows";
  EXPECT_EQ(world.engine().active_scene_name(), "FactoryScene1");
}

// Whether the dumped hierarchy holds an object of this name that is active itself.
bool active_in_dump(const nlohmann::json& o, const std::string& name) {
  if (o.value("name", "") == name && o.value("active", false)) return true;
  for (const char* list : {"objects", "children"})
    if (o.contains(list))
      for (const auto& child : o[list])
        if (active_in_dump(child, name)) return true;
  return false;
}

// The same through the game's binary, headless, as a developer runs a script.
TEST(PressView, FactoryScene1CannotBeSkippedInAHeadlessRun) {
  const test::ScriptedRun played = test::run_scene_script(BW_ASSETS_DIR "/scenes", "FactoryScene1",
                                                          "wait 1\ntap 10 -1.34\nwait 15\n");
  ASSERT_EQ(played.run.code, 0) << played.run.out;
  const nlohmann::json scene = nlohmann::json::parse(played.scene_dump, nullptr, false);
  ASSERT_FALSE(scene.is_discarded());
  EXPECT_FALSE(active_in_dump(scene, "NextBtn1"));
  EXPECT_TRUE(active_in_dump(scene, "Background"));  // the dump holds the scene's objects
}

struct TurnedLevelButton {
  float turn_about_y;
  float tap_x;  // from the button's centre; the button is 1.4 wide
  bool opens_the_market;
};

class PressViewTurned : public ::testing::TestWithParam<TurnedLevelButton> {};

TEST_P(PressViewTurned, ALevelButtonTakesPressesOnlyWhereItIsDrawn) {
  const TurnedLevelButton c = GetParam();
  TestWorld world;
  world.load("MainSelection");
  world.seconds(1);
  SceneObject& button = world.get("b-1");
  button.transform().set_local_euler_angles({0, c.turn_about_y, 0});
  const Vec3 at = button.transform().position();
  world.tap({at.x + c.tap_x, at.y});
  world.seconds(2);
  EXPECT_EQ(world.engine().active_scene_name(),
            c.opens_the_market ? "MarketScene" : "MainSelection");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PressViewTurned,
    ::testing::Values(TurnedLevelButton{0, 0.6f, true}, TurnedLevelButton{60, 0.6f, false},
                      TurnedLevelButton{60, 0.3f, true}, TurnedLevelButton{90, 0, false}),
    [](const auto& info) {
      return "turned_" + std::to_string(static_cast<int>(info.param.turn_about_y)) + "_tap_at_" +
             std::to_string(static_cast<int>(info.param.tap_x * 10)) + "_tenths";
    });

}  // namespace
}  // namespace bw::test
