#include "shell/load_scene.h"

#include <gtest/gtest.h>

#include "shell_support.h"

namespace bw::test {
namespace {

// Tests with a stand-in market scene.
class LoadSceneTest : public ::testing::Test {
 protected:
  LoadSceneTest() { scenes_.add("MarketScene", "Stall"); }
  EngineConfig config() const { return scenes_.config(); }

  // A button in the current scene with a LoadScene naming `scene`.
  static LoadScene& button(TestWorld& world, std::string scene) {
    LoadScene& l = world.add<LoadScene>(world.object("Btn"));
    l._SceneName = std::move(scene);
    return l;
  }

  KeepActiveLevel keep_;
  StandInScenes scenes_;
};

TEST_F(LoadSceneTest, LoadLevelChoosesTheLevelAndEntersTheMarket) {
  TestWorld world(config());
  world.load("ShellNext");
  button(world, "").LoadLevel(2);
  EXPECT_EQ(MarketManager::_ActiveLevel, 2);
  world.frames(1);
  EXPECT_EQ(world.engine().active_scene_name(), "MarketScene");
  EXPECT_EQ(MarketManager::_ActiveLevel, 2);
}

TEST_F(LoadSceneTest, TheMarketEnteredByNameKeepsTheLastLevel) {
  TestWorld world(config());
  world.load("ShellNext");
  button(world, "ShellNext").LoadLevel(3);
  world.frames(1);
  button(world, "ShellNext").LoadNextScene();
  world.frames(1);
  ASSERT_EQ(world.engine().active_scene_name(), "ShellNext");
  button(world, "MarketScene").LoadNextScene();
  world.frames(1);
  EXPECT_EQ(world.engine().active_scene_name(), "MarketScene");
  EXPECT_EQ(MarketManager::_ActiveLevel, 3);
}

TEST_F(LoadSceneTest, AnEmptyOrUnknownNameStaysInTheScene) {
  TestWorld world(config());
  world.load("ShellNext");
  button(world, "").LoadNextScene();
  button(world, "NoSuchScene").LoadNextScene();
  world.frames(2);
  EXPECT_EQ(world.engine().active_scene_name(), "ShellNext");
  EXPECT_TRUE(world.logged("cannot load a scene with an empty name; staying in 'ShellNext'"));
  EXPECT_TRUE(world.logged("no scene named 'NoSuchScene'; staying in 'ShellNext'"));
}

TEST_F(LoadSceneTest, BoundByNameFromAButton) {
  TestWorld world(config());
  auto result = world.load_text(R"({ "objects": [
    { "name": "b-4", "id": "b",
      "components": [ { "type": "LoadScene" },
                      { "type": "UIButton",
                        "onClick": [ { "target": "#b", "call": "LoadLevel", "int": 4 } ] } ] } ] })");
  ASSERT_TRUE(result.ok);
  world.frames(1);
  world.get("b-4").get_component<UIButton>()->click();
  world.frames(1);
  EXPECT_EQ(MarketManager::_ActiveLevel, 4);
  EXPECT_EQ(world.engine().active_scene_name(), "MarketScene");
}

}  // namespace
}  // namespace bw::test
