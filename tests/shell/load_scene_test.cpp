#include "shell/load_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "market/market_manager.h"
#include "shell_support.h"

namespace bw::test {
namespace {

// Tests with a stand-in market scene.
class LoadSceneTest : public ::testing::Test {
 protected:
  LoadSceneTest() { scenes_.add("MarketScene", "Stall"); }
  EngineConfig config() const { return scenes_.config(); }

  // A UI button in the current scene, a step right of the last one, with a LoadScene naming
  // `scene`; a click calls `op` on it, with `level` when one is given. Returns its name.
  std::string button(TestWorld& world, std::string scene, const char* op,
                     std::optional<int32_t> level = std::nullopt) {
    // The counter belongs to the fixture, so names stay unique within a test even across scenes.
    // The first button is "Btn1" at x = -6 + 1.5 = -4.5, the second "Btn2" at x = -3.
    SceneObject& o = world.object("Btn" + std::to_string(++buttons_));
    o.transform().set_position({-6.0f + 1.5f * static_cast<float>(buttons_), -3, 0});
    world.add<LoadScene>(o)._SceneName = std::move(scene);
    UIBinding call;
    call.target = o.ref();
    call.operation = op;
    // Both fields are set together; without a level the binding keeps its default kind and passes
    // no integer.
    if (level) call.kind = OpArg::Kind::integer, call.integer = *level;
    world.add<UIButton>(o).onClick.push_back(call);
    return o.name();
  }

  // The folder of scenes must outlive the worlds that read it; those are locals of the test bodies
  // and go first.
  StandInScenes scenes_;
  int buttons_ = 0;
};

TEST_F(LoadSceneTest, LoadLevelChoosesTheLevelAndEntersTheMarket) {
  TestWorld world(config());
  world.load("ShellNext");
  EXPECT_TRUE(world.tap_ui(button(world, "", "LoadLevel", 2)));  // clicked in its last frame
  // The level is already set at the click, before the frame that changes the scene.
  EXPECT_EQ(MarketManager::_ActiveLevel(world.engine()), 2);
  world.frames(1);
  EXPECT_EQ(world.engine().active_scene_name(), "MarketScene");
  EXPECT_EQ(MarketManager::_ActiveLevel(world.engine()), 2);
}

TEST_F(LoadSceneTest, TheMarketEnteredByNameKeepsTheLastLevel) {
  TestWorld world(config());
  world.load("ShellNext");
  // Level 3 is given only here, so the 3 found at the end must have lasted through two further
  // scene changes.
  EXPECT_TRUE(world.tap_ui(button(world, "ShellNext", "LoadLevel", 3)));
  world.frames(1);
  EXPECT_TRUE(world.tap_ui(button(world, "ShellNext", "LoadNextScene")));
  world.frames(1);
  // Being out of the market first makes the last click a real entry by name.
  ASSERT_EQ(world.engine().active_scene_name(), "ShellNext");
  EXPECT_TRUE(world.tap_ui(button(world, "MarketScene", "LoadNextScene")));
  world.frames(1);
  EXPECT_EQ(world.engine().active_scene_name(), "MarketScene");
  EXPECT_EQ(MarketManager::_ActiveLevel(world.engine()), 3);
}

// An empty name asks for nothing and logs nothing; an unknown one is an error.
TEST_F(LoadSceneTest, AnEmptyOrUnknownNameStaysInTheScene) {
  TestWorld world(config());
  world.load("ShellNext");
  EXPECT_TRUE(world.tap_ui(button(world, "", "LoadNextScene")));
  EXPECT_TRUE(world.tap_ui(button(world, "NoSuchScene", "LoadNextScene")));
  world.frames(2);
  EXPECT_EQ(world.engine().active_scene_name(), "ShellNext");
  EXPECT_FALSE(world.logged("cannot load a scene with an empty name; staying in 'ShellNext'"));
  // Only the start of the line is compared, because the list of scenes after it depends on the
  // folders searched.
  const std::vector<std::string> lines = world.log_lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with(
        "no scene named 'NoSuchScene'; staying in 'ShellNext'; the scenes "
        "there are: ");
  }));
}

TEST_F(LoadSceneTest, BoundByNameFromAButton) {
  TestWorld world(config());
  // The same wiring as in button(), but read from scene text: the target is found by the id "b",
  // the operation by its name, and the level comes from "int".
  auto result = world.load_text(R"({ "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [ { "type": "Camera" } ] },
    { "name": "b-4", "id": "b",
      "components": [ { "type": "LoadScene" },
                      { "type": "UIButton",
                        "onClick": [ { "target": "#b", "call": "LoadLevel", "int": 4 } ] } ] } ] })");
  ASSERT_TRUE(result.ok);
  world.frames(1);
  EXPECT_TRUE(world.tap_ui("b-4"));
  world.frames(1);
  EXPECT_EQ(MarketManager::_ActiveLevel(world.engine()), 4);
  EXPECT_EQ(world.engine().active_scene_name(), "MarketScene");
}

}  // namespace
}  // namespace bw::test
