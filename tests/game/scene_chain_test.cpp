// The game's scenes as files: each loads and idles cleanly on its own, every scene name a
// button carries is a scene of the game, every scene-loading component is wired to a button,
// and from the menu the buttons reach every scene and lead back to the level selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "common/road.h"
#include "common/scene_names.h"
#include "factory/factory7_manager.h"
#include "factory/factory8_manager.h"
#include "game/game_support.h"
#include "input/sprite_button.h"
#include "shell/load_scene.h"
#include "shell/main_menu.h"
#include "support/expected_road.h"

namespace bw::test::game {
namespace {

// A scene for trying things out; no button leads to it.
constexpr std::string_view kSandbox = "Sandbox";

// The scene files of the game, by name, sorted.
std::vector<std::string> game_scenes() {
  std::vector<std::string> out;
  for (const auto& f : std::filesystem::directory_iterator(BW_ASSETS_DIR "/scenes"))
    if (f.path().extension() == ".json") out.push_back(f.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> not_info_lines() {
  std::vector<std::string> out;
  for (const LogEntry& e : Log::captured())
    if (e.level != LogLevel::info)
      out.push_back(std::string(log_level_name(e.level)) + " " + e.text);
  return out;
}

// Where the buttons of one loaded scene can take the child.
struct Links {
  std::set<std::string> leads_to;
  std::vector<std::string> faults;  // each names the object
};

Links links_of(Engine& engine) {
  // The operations that buttons call on each object.
  std::map<const SceneObject*, std::set<std::string>> called;
  Links links;
  for (SceneObject* o : all_objects(engine)) {
    std::vector<UIButton*> buttons;
    o->get_components(buttons);
    for (const UIButton* b : buttons)
      for (const UIBinding& binding : b->onClick)
        if (binding.target) called[binding.target.get()].insert(binding.operation);
    std::vector<SpriteButton*> sprite_buttons;
    o->get_components(sprite_buttons);
    for (const SpriteButton* b : sprite_buttons)
      if (b->targetObject)
        for (const std::string& op : {b->ActionDown, b->ActionUp})
          called[b->targetObject.get()].insert(op);
    // Scene names the components hold themselves.
    if (o->get_component<MainMenu>()) links.leads_to.emplace(scenes::kMainSelection);
    if (o->get_component<Factory7Manager>()) {
      links.leads_to.insert(engine.active_scene_name());
      links.leads_to.emplace(scenes::kFactoryScene8);
    }
    if (o->get_component<Factory8Manager>()) links.leads_to.emplace(scenes::kMainSelection);
  }
  const std::vector<std::string> known = engine.scenes().scene_names();
  for (SceneObject* o : all_objects(engine)) {
    const LoadScene* load = o->get_component<LoadScene>();
    if (!load) continue;
    const std::set<std::string>& ops = called[o];
    const std::string where = o->name() + ": ";
    if (!load->_SceneName.empty() &&
        std::find(known.begin(), known.end(), load->_SceneName) == known.end())
      links.faults.push_back(where + "no scene named '" + load->_SceneName + "'");
    if (ops.contains("LoadNextScene")) {
      if (load->_SceneName.empty()) links.faults.push_back(where + "loads a scene with no name");
      links.leads_to.insert(load->_SceneName);
    }
    if (ops.contains("LoadLevel")) links.leads_to.emplace(scenes::kMarketScene);
    if (!ops.contains("LoadNextScene") && !ops.contains("LoadLevel"))
      links.faults.push_back(where + "no button calls its LoadScene");
  }
  return links;
}

TEST(SceneChain, TheGameHasEveryScene) {
  const std::vector<std::string> scenes = game_scenes();
  for (const std::string& name : expected_scenes())
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), name), scenes.end()) << name;
  TestWorld world(game_config());
  std::vector<std::string> loadable = world.engine().scenes().scene_names();
  std::sort(loadable.begin(), loadable.end());
  EXPECT_EQ(loadable, scenes);
}

class EachScene : public ::testing::TestWithParam<std::string> {};

// Alone, without the menu's survivors, as a developer starts it from the command line.
TEST_P(EachScene, LoadsAndRunsFiveSecondsWithoutWarningsOrErrors) {
  TestWorld world(game_config());
  ASSERT_TRUE(world.engine().scenes().load_now(GetParam()));
  EXPECT_EQ(not_info_lines(), std::vector<std::string>{}) << "while loading";
  world.seconds(5);
  EXPECT_EQ(not_info_lines(), std::vector<std::string>{}) << "in the first five seconds";
  EXPECT_EQ(world.engine().active_scene_name(), GetParam());
}

TEST_P(EachScene, ItsButtonsNameScenesOfTheGame) {
  TestWorld world(game_config());
  ASSERT_TRUE(world.engine().scenes().load_now(GetParam()));
  EXPECT_EQ(links_of(world.engine()).faults, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Game, EachScene, ::testing::ValuesIn(game_scenes()),
                         [](const auto& info) { return info.param; });

// Breadth first over the buttons' links, from `start`.
std::set<std::string> reachable(const std::map<std::string, std::set<std::string>>& graph,
                                const std::string& start) {
  std::set<std::string> seen{start};
  std::vector<std::string> todo{start};
  while (!todo.empty()) {
    const std::string at = todo.back();
    todo.pop_back();
    auto it = graph.find(at);
    if (it == graph.end()) continue;
    for (const std::string& next : it->second)
      if (seen.insert(next).second) todo.push_back(next);
  }
  return seen;
}

TEST(SceneChain, FromTheMenuEverySceneIsReachedAndEachLeadsBackToTheSelection) {
  std::map<std::string, std::set<std::string>> graph;
  for (const std::string& scene : game_scenes()) {
    TestWorld world(game_config());
    ASSERT_TRUE(world.engine().scenes().load_now(scene)) << scene;
    graph[scene] = links_of(world.engine()).leads_to;
  }
  const std::set<std::string> from_menu = reachable(graph, "MainMenu");
  for (const auto& [scene, links] : graph) {
    if (scene == kSandbox) continue;
    EXPECT_TRUE(from_menu.contains(scene)) << scene << " cannot be reached from the menu";
    EXPECT_TRUE(reachable(graph, scene).contains(std::string(scenes::kMainSelection)))
        << scene << " does not lead back to the level selection";
  }
  EXPECT_FALSE(from_menu.contains(std::string(kSandbox)));
  for (size_t i = 1; i < kPlayThrough.size(); ++i)
    EXPECT_TRUE(graph[kPlayThrough[i - 1]].contains(kPlayThrough[i]))
        << kPlayThrough[i - 1] << " -> " << kPlayThrough[i];
}

// The road table's steps are the ones the scene data makes, and every scene a LoadScene names
// is on the road: a scene added to the files but not to the table fails here.
TEST(SceneChain, TheSceneDataKeepsToTheRoadTable) {
  for (const RoadStop& stop : kRoad) {
    SCOPED_TRACE(std::string(stop.scene));
    TestWorld world(game_config());
    ASSERT_TRUE(world.engine().scenes().load_now(stop.scene));
    const Links links = links_of(world.engine());
    for (std::string_view next : stop.leads_to) {
      if (next.empty()) continue;
      EXPECT_TRUE(links.leads_to.contains(std::string(next))) << next;
    }
    for (SceneObject* o : all_objects(world.engine())) {
      const LoadScene* load = o->get_component<LoadScene>();
      if (!load || load->_SceneName.empty()) continue;
      EXPECT_NE(road_stop(load->_SceneName), nullptr)
          << o->name() << " names " << load->_SceneName << ", which is not on the road";
    }
  }
}

}  // namespace
}  // namespace bw::test::game
