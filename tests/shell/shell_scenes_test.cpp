// The game's own first scenes played as a child would: the menu, the level selection, and the
// way into the market.
#include <gtest/gtest.h>

#include "common/keys.h"
#include "input/sprite_button.h"
#include "market/market_manager.h"
#include "shell/bg_sound_controller.h"
#include "shell_support.h"

namespace bw::test {
namespace {

class ShellScenes : public ::testing::Test {
 protected:
  // The comma operator adds the market scene before config() is read.
  ShellScenes() : world_((scenes_.add("MarketScene", "Stall"), scenes_.config())) {}

  // Open: the sprite button is enabled and no lock is shown.
  bool open(std::string_view button) {
    SceneObject& b = world_.get(button);
    SceneObject* lock = b.find_child("Lock");
    // A button without a "Lock" child counts as open when it is enabled, which covers the market
    // button once its lock is removed.
    return b.get_component<SpriteButton>()->enabled() && !(lock && lock->active_self());
  }
  // Goes through the menu instead of loading the selection directly, so the menu's surviving
  // objects come along. A failed ASSERT here leaves only this helper, and the calling test goes
  // on.
  void go_to_selection() {
    world_.load("MainMenu");
    world_.frames(1);
    world_.tap({0, -0.4f});  // play
    world_.frames(1);
    ASSERT_EQ(world_.engine().active_scene_name(), "MainSelection");
  }
  void tap_and_settle(Vec2 at) {
    world_.tap(at);
    // Gives the button's action and a scene change time to happen, and a locked button time to
    // show that nothing follows.
    world_.seconds(0.5);
  }

  // Declared before the world because members are initialised in this order and destroyed in
  // reverse: the folder exists before the world is configured and is removed after it is gone.
  StandInScenes scenes_;
  TestWorld world_;
};

TEST_F(ShellScenes, FirstStartOnAnEmptyStore) {
  world_.load("MainMenu");
  world_.frames(1);
  // With -1 as the default, a 1 proves that the key was really written at the start.
  EXPECT_EQ(world_.prefs().get(keys::kSounds, -1), 1);
  EXPECT_FALSE(world_.prefs().has(keys::kSoundOff));
  EXPECT_FLOAT_EQ(world_.engine().service<Audio>().listener_volume(), 1.0f);
  EXPECT_TRUE(world_.get("BgSoundController").get_component<AudioSource>()->is_playing());

  // This loads the menu once more before moving on, and the counts below still expect one of each
  // survivor.
  go_to_selection();
  EXPECT_TRUE(open("b-1"));
  for (const char* locked : {"b-2", "b-3", "b-4", "b-5", "MarketBtn"})
    EXPECT_FALSE(open(locked)) << locked;
  EXPECT_EQ(world_.prefs().get(keys::level_button(1)), 1);
  EXPECT_FALSE(world_.prefs().has(keys::kUnlockMarket));

  // The survivors came along; the selection's camera took the sound button's canvas.
  EXPECT_EQ(count_named(world_.engine(), "SoundHalper"), 1);
  EXPECT_EQ(count_named(world_.engine(), "BgSoundController"), 1);
  EXPECT_EQ(world_.get("SoundBtnCanvas").get_component<Canvas>()->worldCamera.get(),
            world_.get("Main Camera").get_component<Camera>());
}

TEST_F(ShellScenes, ALevelButtonEntersTheMarketAtItsLevel) {
  world_.prefs().set(keys::level_button(3), 1);
  go_to_selection();
  ASSERT_TRUE(open("b-3"));
  // The locked button is tried first, since a tap on the open one leaves the selection.
  tap_and_settle({3, 1});  // b-4, locked
  EXPECT_EQ(world_.engine().active_scene_name(), "MainSelection");
  tap_and_settle({0, 1});  // b-3
  EXPECT_EQ(world_.engine().active_scene_name(), "MarketScene");
  EXPECT_EQ(MarketManager::_ActiveLevel(world_.engine()), 3);
}

TEST_F(ShellScenes, TheMarketButtonOpensWithUnlockMarketAndPlaysTheLastLevel) {
  world_.prefs().set(keys::kUnlockMarket, 1);
  // The market button is expected to bring no level of its own, so a value set beforehand must
  // still be there after the entry.
  MarketManager::_ActiveLevel(world_.engine()) = 4;
  go_to_selection();
  EXPECT_TRUE(open("MarketBtn"));
  EXPECT_EQ(world_.get("MarketBtn").find_child("Lock"), nullptr) << "the lock is removed";
  tap_and_settle({3, -2.6f});
  EXPECT_EQ(world_.engine().active_scene_name(), "MarketScene");
  EXPECT_EQ(MarketManager::_ActiveLevel(world_.engine()), 4);
}

TEST_F(ShellScenes, BackToTheMenuKeepsOneOfEachSurvivor) {
  go_to_selection();
  Ref<BgSoundController> music = BgSoundController::instance(world_.engine());
  tap_and_settle({-7.6f, -4.1f});  // back
  ASSERT_EQ(world_.engine().active_scene_name(), "MainMenu");
  EXPECT_EQ(count_named(world_.engine(), "BgSoundController"), 1);
  EXPECT_EQ(BgSoundController::instance(world_.engine()), music);
  // The two survivors differ here: a second music player destroys its object, while a second sound
  // button object stays until its scene ends.
  EXPECT_EQ(count_named(world_.engine(), "SoundHalper"), 2) << "the menu's own second one";
}

}  // namespace
}  // namespace bw::test
