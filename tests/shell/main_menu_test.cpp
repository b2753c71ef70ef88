/*
 * Presses the main menu's buttons and checks the stored sound switch, its picture, the opened
 * addresses and the scene entered. The switch only writes its key and changes its picture; audio
 * sources follow at the next CheckSound, so the tests look at the two separately. Each test loads
 * the menu and lets it run briefly before the first click, so that start-up changes are not
 * mistaken for effects of the click.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "common/keys.h"
#include "platform/app.h"
#include "shell_support.h"

namespace bw::test {
namespace {

std::string switch_picture(TestWorld& world) {
  return world.get("VolumBtn").get_component<SpriteRenderer>()->sprite.name();
}

void click(TestWorld& world, std::string_view button) {
  EXPECT_TRUE(world.tap_ui(button)) << button;
}

// One press of the switch: the value stored beforehand, with nullopt for a key that was never
// written, then the value and picture expected after it.
struct VolumCase {
  std::optional<int32_t> stored;
  int32_t written;
  std::string picture;
};

class MainMenuVolum : public ::testing::TestWithParam<VolumCase> {};

// The menu switch writes "SoundOff" and shows its picture, and does nothing else: the sources,
// the other switch and the listener volume stay as they are.
TEST_P(MainMenuVolum, FlipsSoundOffAndItsPictureOnly) {
  const VolumCase& c = GetParam();
  TestWorld world;
  if (c.stored) world.prefs().set(keys::kSoundOff, *c.stored);
  world.load("ShellMenu");
  world.seconds(0.2);
  AudioSource& music = *world.get("BgSoundController").get_component<AudioSource>();
  // Taken after the start has settled, so a later difference can only come from the click. With 1
  // stored the music is already disabled here, and it must stay so although the click writes 0.
  const bool music_enabled = music.enabled();
  const int32_t sounds = world.prefs().get(keys::kSounds);
  const float volume = world.engine().service<Audio>().listener_volume();

  click(world, "VolumBtn");
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(world.prefs().get(keys::kSoundOff, -1), c.written);
  EXPECT_EQ(switch_picture(world), c.picture);
  EXPECT_EQ(music.enabled(), music_enabled);
  EXPECT_EQ(world.prefs().get(keys::kSounds), sounds);
  EXPECT_FLOAT_EQ(world.engine().service<Audio>().listener_volume(), volume);
}

// A missing key counts as 0, so the first press writes 1. A stored 5 is handled like 1: the press
// writes 0 and shows the "on" picture.
INSTANTIATE_TEST_SUITE_P(Stored, MainMenuVolum,
                         ::testing::Values(VolumCase{std::nullopt, 1, "button_sound_off"},
                                           VolumCase{0, 1, "button_sound_off"},
                                           VolumCase{1, 0, "button_sound_on"},
                                           VolumCase{5, 0, "button_sound_on"}));

TEST(MainMenu, PressingTheSwitchTwiceComesBack) {
  TestWorld world;
  world.load("ShellMenu");
  world.frames(1);
  click(world, "VolumBtn");
  click(world, "VolumBtn");
  // From a missing key the presses write 1 and then 0, so the key now exists. No wait is needed
  // between them, unlike with the sound button.
  EXPECT_EQ(world.prefs().get(keys::kSoundOff, -1), 0);
  EXPECT_EQ(switch_picture(world), "button_sound_on");
}

TEST(MainMenu, TheOpeningPictureIsTheScenesWhateverTheKeyHolds) {
  TestWorld world;
  world.prefs().set(keys::kSoundOff, 1);
  world.load("ShellMenu");
  world.frames(2);
  EXPECT_EQ(switch_picture(world), "button_sound_on");
}

TEST(MainMenu, TheMenuSoundsChangeOnlyAtTheNextCheckSound) {
  TestWorld world;
  world.load("ShellMenu");
  world.frames(1);
  AudioSource& music = *world.get("BgSoundController").get_component<AudioSource>();
  click(world, "VolumBtn");
  // A few frames pass to show that the key is not polled.
  world.frames(5);
  EXPECT_TRUE(music.enabled());
  world.get("Menu").get_component<MainMenu>()->CheckSound();
  EXPECT_FALSE(music.enabled());
}

TEST(MainMenu, LinksOpenTheirAddresses) {
  EngineConfig config = TestWorld::default_config();
  // Both values must be in the configuration before the world is built from it. The share address
  // expected below joins the store address, a fixed path and this id.
  config.application_id = "org.example.bunnies";
  config.store_address = "https://apps.example";
  TestWorld world(config);
  world.engine().service<App>().gate().set_mode(GateMode::pass);
  world.load("ShellMenu");
  world.frames(1);
  click(world, "MoreGameBtn");
  click(world, "PrivacyBtn");
  click(world, "ShareBtn");
  EXPECT_EQ(
      world.engine().service<App>().opened_urls(),
      (std::vector<std::string>{"https://games.invalid/more", "https://games.invalid/privacy",
                                "https://apps.example/store/apps/details?id=org.example.bunnies"}));
}

TEST(MainMenu, PlayEntersTheLevelSelection) {
  TestWorld world;
  world.load("ShellMenu");
  world.frames(1);
  click(world, "PlayBtn");
  world.frames(1);
  EXPECT_EQ(world.engine().active_scene_name(), "MainSelection");
}

}  // namespace
}  // namespace bw::test
