/*
 * Checks which clips the background music player starts, when its source is enabled and which
 * object outlives a scene change. Most tests enter the test menu, run a frame so that the player
 * starts, and then move on with go_to. What was heard is read from the engine's list of played
 * sounds, and the current state from the player's audio source. The sound key has to be stored
 * before the menu loads or before a CheckSound, because those are the moments at which the tests
 * expect it to be applied.
 */
#include "shell/bg_sound_controller.h"

#include <gtest/gtest.h>

#include "common/keys.h"
#include "common/sound_ops.h"
#include "shell_support.h"

namespace bw::test {
namespace {

// The clips the music player started, in order.
std::vector<std::string> music(TestWorld& world) {
  std::vector<std::string> clips;
  // The list covers the whole engine, so sounds of other objects, such as "click", are dropped by
  // object name.
  for (const PlayedSound& p : world.engine().service<Audio>().played())
    if (p.object == "BgSoundController") clips.push_back(p.clip);
  return clips;
}

AudioSource& music_source(TestWorld& world) {
  return *world.get("BgSoundController").get_component<AudioSource>();
}

// The extra frame lets the requested scene come in before the caller checks anything.
void go_to(TestWorld& world, std::string_view scene) {
  world.engine().load_scene(scene);
  world.frames(1);
}

TEST(BgSoundController, TheMenuPlaysMenuMusicAndFactoryMusicReplacesIt) {
  TestWorld world;
  world.load("ShellMenu");
  world.frames(1);
  EXPECT_EQ(music(world), std::vector<std::string>{"menu_music"});
  EXPECT_TRUE(music_source(world).is_playing());

  go_to(world, "ShellNext");
  BgSoundController::instance(world.engine())->PlayGamePlaySound();
  // Comparing the whole list also shows that the menu music was not started a second time on the
  // way.
  EXPECT_EQ(music(world), (std::vector<std::string>{"menu_music", "game_music"}));
  EXPECT_EQ(music_source(world).clip.name(), "game_music");
  EXPECT_TRUE(music_source(world).is_playing());
}

TEST(BgSoundController, ReturningToTheMenuRestartsTheMenuMusic) {
  TestWorld world;
  world.load("ShellMenu");
  world.frames(1);
  go_to(world, "ShellNext");
  world.seconds(1);
  const double back = world.time();
  go_to(world, "ShellMenu");

  const auto& played = world.engine().service<Audio>().played();
  // Two entries also guarantee that the list is not empty, which back() below requires.
  ASSERT_EQ(music(world), (std::vector<std::string>{"menu_music", "menu_music"}));
  EXPECT_GE(played.back().time, back) << "started again from the beginning on return";
}

TEST(BgSoundController, ASecondPlayerDestroysItsObject) {
  TestWorld world;
  world.load("ShellMenu");
  world.frames(1);
  // Kept across both scene changes, to compare with whatever instance is registered after the menu
  // has brought its second player.
  Ref<BgSoundController> first = BgSoundController::instance(world.engine());
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->object().survives_scene_change());

  go_to(world, "ShellNext");
  go_to(world, "ShellMenu");
  EXPECT_EQ(count_named(world.engine(), "BgSoundController"), 1);
  EXPECT_EQ(BgSoundController::instance(world.engine()), first);
  EXPECT_EQ(world.find("BgSoundController"), &first->object());
}

TEST(BgSoundController, CheckSoundReachesTheSurvivingPlayer) {
  TestWorld world;
  world.load("ShellMenu");
  world.frames(1);
  go_to(world, "ShellNext");

  world.prefs().set(keys::kSoundOff, 1);
  check_sound(world.engine());
  EXPECT_FALSE(music_source(world).enabled());
  EXPECT_FALSE(music_source(world).is_playing());
  // An ordinary source of the scene is switched off as well, not just the one that survived.
  EXPECT_FALSE(world.get("click").get_component<AudioSource>()->enabled());

  world.prefs().set(keys::kSoundOff, 0);
  BgSoundController::instance(world.engine())->CheckSound();  // the player's own copy does the same
  EXPECT_TRUE(music_source(world).enabled());
  EXPECT_TRUE(world.get("click").get_component<AudioSource>()->enabled());
}

TEST(BgSoundController, MenuSwitchOffKeepsTheMenuMusicSilent) {
  TestWorld world;
  world.prefs().set(keys::kSoundOff, 1);
  world.load("ShellMenu");
  world.frames(1);
  EXPECT_FALSE(music_source(world).enabled());
  EXPECT_TRUE(music(world).empty());
  EXPECT_EQ(music_source(world).clip.name(), "menu_music");

  // A later scene without a CheckSound leaves the player as the last one set it.
  go_to(world, "ShellNext");
  world.get("click").get_component<AudioSource>()->play();
  EXPECT_EQ(world.sounds("click"), 1);
  EXPECT_FALSE(music_source(world).enabled());
}

TEST(BgSoundController, APlayerWithoutASourceDoesNothing) {
  TestWorld world;
  SceneObject& o = world.object("Music");
  BgSoundController& player = world.add<BgSoundController>(o);
  // The clip is set so that the missing audio source is the only reason left for silence.
  player.MainBgSound = AudioClip::named("menu_music");
  player.PlayMenuSound();
  EXPECT_TRUE(world.sounds_played().empty());
}

}  // namespace
}  // namespace bw::test
