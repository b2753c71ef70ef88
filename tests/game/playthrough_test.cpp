// The whole game on its own scenes, played by a child from the menu: the factory chain with
// factory scene 7 five times, the twenty goods that open the market, level 1 of the market, its
// pay-out and the final scene, back to the selection with level 2 open; then every level in turn.
#include <gtest/gtest.h>

#include "common/keys.h"
#include "game/game_support.h"
#include "input/sprite_button.h"
#include "market/customer_handler.h"
#include "market/market_manager.h"
#include "shell/shell_support.h"

namespace bw::test::game {
namespace {

bool open(Engine& e, std::string_view button) {
  SceneObject* b = e.find(button);
  if (!b) return false;
  SceneObject* lock = b->find_child("Lock");
  return b->get_component<SpriteButton>()->enabled() && !(lock && lock->active_self());
}

class WholeGame : public ::testing::Test {
 protected:
  void SetUp() override {
    world.load("MainMenu");
    world.frames(1);
  }
  // What survives the scene changes: one sound button, whose canvas this scene's camera draws,
  // one music player with the menu's or the game's music, one ad manager.
  void expect_survivors(std::string_view music) {
    Engine& e = world.engine();
    SCOPED_TRACE(e.active_scene_name());
    EXPECT_EQ(count_named(e, "SoundHalper"), 1);
    EXPECT_EQ(count_named(e, "BgSoundController"), 1);
    EXPECT_EQ(count_named(e, "AdsManager"), 1);
    const Canvas* canvas = world.get("SoundBtnCanvas").get_component<Canvas>();
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera.get(), Camera::main(e));
    const AudioSource* player = world.get("BgSoundController").get_component<AudioSource>();
    EXPECT_TRUE(player->is_playing());
    EXPECT_EQ(player->clip.name(), music);
  }
  int32_t key(std::string_view k, int32_t fallback = 0) { return world.prefs().get(k, fallback); }
  std::vector<LogEntry> not_info() const {
    std::vector<LogEntry> out;
    for (const LogEntry& e : Log::captured())
      if (e.level != LogLevel::info) out.push_back(e);
    return out;
  }

  TestWorld world{game_config(7)};
  Child child{world};
};

TEST_F(WholeGame, FromTheMenuThroughFactoryMarketAndPayOutToTheSecondLevel) {
  Engine& e = world.engine();
  ASSERT_TRUE(press_play(child));
  expect_survivors("menu_music");
  EXPECT_TRUE(open(e, "b-1"));
  EXPECT_FALSE(open(e, "b-2"));
  EXPECT_FALSE(open(e, "MarketBtn"));

  // Factory scene 1 starts the game music, which plays on to the end.
  ASSERT_TRUE(enter_factory(child));
  expect_survivors("game_music");
  for (bool (*play)(Child&) :
       {play_factory1, play_factory3, play_factory4, play_factory5, play_factory6}) {
    ASSERT_TRUE(play(child));
    expect_survivors("game_music");
  }
  for (int cycle = 1; cycle <= 5; ++cycle) {
    ASSERT_EQ(e.active_scene_name(), "FactoryScene7");
    expect_survivors("game_music");
    EXPECT_EQ(key(keys::kSceneCounter), cycle);
    EXPECT_EQ(world.log_count("Mode Name : " + std::to_string(cycle)), 1);
    ASSERT_TRUE(play_factory7_cycle(child)) << "cycle " << cycle;
    world.frames(1);
  }
  ASSERT_TRUE(child.wait_for_scene("FactoryScene8"));
  expect_survivors("game_music");
  EXPECT_EQ(key(keys::kSceneCounter), 1);
  EXPECT_FALSE(world.prefs().has(keys::kUnlockMarket));

  ASSERT_TRUE(play_factory8(child));
  EXPECT_EQ(key(keys::kUnlockMarket), 1);
  world.frames(1);
  expect_survivors("game_music");
  EXPECT_TRUE(open(e, "MarketBtn"));
  EXPECT_FALSE(open(e, "b-2"));

  ASSERT_TRUE(choose_level(child, 1));
  EXPECT_EQ(MarketManager::_ActiveLevel(e), 1);
  world.frames(1);
  expect_survivors("game_music");
  std::vector<CustomerHandler*> in;
  e.find_components(in);
  std::vector<std::string> served;
  for (const CustomerHandler* c : in) served.push_back(c->name());
  ASSERT_EQ(served.size(), 2u) << "level 1 brings two customers";
  ASSERT_TRUE(serve_market(child));
  for (const std::string& name : served) EXPECT_EQ(key(keys::own(name)), 1) << name;
  ASSERT_TRUE(go_on(child, "NextBtn", "PayOutScene"));
  expect_survivors("game_music");

  ASSERT_TRUE(pay_out_queue(child));
  EXPECT_EQ(key(keys::level_button(2)), 1);
  EXPECT_FALSE(world.prefs().has(keys::level_button(3)));
  for (const std::string& name : served) {
    EXPECT_EQ(key(keys::own(name)), 0) << name;
    EXPECT_EQ(key(keys::item1(name)), 0) << name;
    EXPECT_EQ(key(keys::item2(name)), keys::kNoSecondGood) << name;
  }

  ASSERT_TRUE(go_on(child, "NextBtn", "FinalScene"));
  expect_survivors("game_music");
  ASSERT_TRUE(leave_final_scene(child));
  world.frames(1);
  expect_survivors("game_music");
  EXPECT_TRUE(open(e, "b-1"));
  EXPECT_TRUE(open(e, "b-2"));
  EXPECT_FALSE(open(e, "b-3"));
  EXPECT_TRUE(open(e, "MarketBtn"));

  // The factory managers' own next operations name no scene (factory scenes 1, 3, 4 and 6):
  // no request, no line, while the next button's LoadScene leads on.
  for (const LogEntry& line : not_info())
    ADD_FAILURE() << log_level_name(line.level) << " " << line.text;
}

// Once the market is open the child plays every level in turn: each brings the level's number
// of customers, and each pay-out opens the next level's button.
TEST(EveryLevel, EachPayOutOpensTheNextLevel) {
  TestWorld world(game_config(3));
  world.load("MainSelection");
  world.frames(1);
  Child child(world);
  Engine& e = world.engine();
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_TRUE(open(e, "b-" + std::to_string(level)));
    if (level < 5) {
      EXPECT_FALSE(open(e, "b-" + std::to_string(level + 1)));
    }
    ASSERT_TRUE(choose_level(child, level));
    world.frames(1);
    std::vector<CustomerHandler*> in;
    e.find_components(in);
    EXPECT_EQ(static_cast<int>(in.size()),
              e.find_component<MarketManager>()->_HowMuchActiveC.at(level - 1));
    std::vector<std::string> served;
    for (const CustomerHandler* c : in) served.push_back(c->name());
    ASSERT_TRUE(serve_market(child));
    ASSERT_TRUE(go_on(child, "NextBtn", "PayOutScene"));
    ASSERT_TRUE(pay_out_queue(child));
    EXPECT_EQ(world.prefs().get(keys::level_button(level + 1)), 1);
    for (const std::string& name : served) EXPECT_EQ(world.prefs().get(keys::own(name)), 0) << name;
    ASSERT_TRUE(go_on(child, "NextBtn", "FinalScene"));
    ASSERT_TRUE(leave_final_scene(child));
    world.frames(1);
  }
  for (const LogEntry& line : Log::captured()) EXPECT_EQ(line.level, LogLevel::info) << line.text;
}

}  // namespace
}  // namespace bw::test::game
