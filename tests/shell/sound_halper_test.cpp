/*
 * Checks the sound button: the stored switch it applies when created, the flip on each click, and
 * its survival across scenes. A click stores the new value, changes picture and listener volume at
 * once, and has the button component replaced about a tenth of a second later. Tests that click
 * therefore wait 0.2 seconds after loading, because the start replaces the button too. The
 * surviving object is tracked per engine through _Instance.
 */
#include "shell/sound_halper.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/keys.h"
#include "shell_support.h"

namespace bw::test {
namespace {

std::string picture(TestWorld& world) {
  return world.get("SoundBtn").get_component<UIImage>()->sprite.name();
}

// The value stored before the menu opens, with nullopt for none, and the key, picture and volume
// expected right after opening.
struct StoredSounds {
  std::optional<int32_t> stored;
  int32_t after_open;
  std::string picture;
  float volume;
};

class SoundHalperStart : public ::testing::TestWithParam<StoredSounds> {};

// The stored switch is shown and applied when the button is created; the button's only click
// action flips what it shows.
TEST_P(SoundHalperStart, AppliesTheStoredSwitchAndFlipsOnClick) {
  const StoredSounds& c = GetParam();
  TestWorld world;
  if (c.stored) world.prefs().set(keys::kSounds, *c.stored);
  // Half volume is what neither switch position sets, so a reading of 1 or 0 afterwards shows that
  // the stored value was applied.
  world.engine().service<Audio>().set_listener_volume(0.5f);
  world.load("ShellMenu");

  // No frame has run since the load, so the switch must take effect at creation and not at a later
  // update.
  EXPECT_EQ(world.prefs().get(keys::kSounds, -1), c.after_open);
  EXPECT_EQ(picture(world), c.picture);
  EXPECT_FLOAT_EQ(world.engine().service<Audio>().listener_volume(), c.volume);

  world.seconds(0.2);
  ASSERT_TRUE(click_sound_button(world));
  // With nothing stored, the key opens as 1; the click then writes 0, shows "sound_off" and sets
  // the volume to 0.
  const bool was_on = c.after_open == 1;
  EXPECT_EQ(world.prefs().get(keys::kSounds), was_on ? 0 : 1);
  EXPECT_EQ(picture(world), was_on ? "sound_off" : "sound_on");
  EXPECT_FLOAT_EQ(world.engine().service<Audio>().listener_volume(), was_on ? 0.0f : 1.0f);
  EXPECT_FALSE(world.prefs().has(keys::kSoundOff)) << "the other switch is left alone";
}

// A missing key is created as 1, so a first start has sound.
INSTANTIATE_TEST_SUITE_P(Stored, SoundHalperStart,
                         ::testing::Values(StoredSounds{std::nullopt, 1, "sound_on", 1.0f},
                                           StoredSounds{1, 1, "sound_on", 1.0f},
                                           StoredSounds{0, 0, "sound_off", 0.0f}));

TEST(SoundHalper, AValueNeitherSwitchWritesChangesNothing) {
  TestWorld world;
  world.prefs().set(keys::kSounds, 7);
  // Set to a value of its own so that any write to the volume would be noticed.
  world.engine().service<Audio>().set_listener_volume(0.5f);
  world.load("ShellMenu");
  world.seconds(0.2);
  EXPECT_EQ(world.prefs().get(keys::kSounds), 7);
  EXPECT_EQ(picture(world), "sound_on");  // as the scene has it
  EXPECT_FLOAT_EQ(world.engine().service<Audio>().listener_volume(), 0.5f);
  // The scene's own button stays, with no click action of the halper's.
  ASSERT_TRUE(click_sound_button(world));
  EXPECT_EQ(world.prefs().get(keys::kSounds), 7);
}

TEST(SoundHalper, ASecondClickWithinATenthOfASecondIsLost) {
  TestWorld world;
  world.load("ShellMenu");
  world.seconds(0.2);

  ASSERT_TRUE(click_sound_button(world));
  ASSERT_EQ(world.prefs().get(keys::kSounds), 0);
  // Half of the replacement time: the old button is gone and the new one is not there yet.
  world.seconds(0.05);
  EXPECT_FALSE(click_sound_button(world)) << "the button is being replaced";
  EXPECT_EQ(world.prefs().get(keys::kSounds), 0);
  EXPECT_FLOAT_EQ(world.engine().service<Audio>().listener_volume(), 0.0f);

  // At least 0.05 + 0.06 = 0.11 seconds have now passed since the first click, just over the
  // tenth, so the new button takes clicks.
  world.seconds(0.06);
  ASSERT_TRUE(click_sound_button(world));
  EXPECT_EQ(world.prefs().get(keys::kSounds), 1);
  EXPECT_FLOAT_EQ(world.engine().service<Audio>().listener_volume(), 1.0f);
}

TEST(SoundHalper, ASecondTapWithinATenthOfASecondIsLost) {
  TestWorld world;
  world.load("ShellMenu");
  world.seconds(0.2);
  const Vec2 button = kSoundButtonAt;
  // Taps by position, not by name, so this goes through the pointer input and needs no button to
  // be found first.
  world.tap(button);
  ASSERT_EQ(world.prefs().get(keys::kSounds), 0);
  world.tap(button);  // pressed and released within four frames of the first
  EXPECT_EQ(world.prefs().get(keys::kSounds), 0);
  world.seconds(0.1);
  world.tap(button);
  EXPECT_EQ(world.prefs().get(keys::kSounds), 1);
}

TEST(SoundHalper, TheNewButtonKeepsTheClickAreaAndASingleAction) {
  TestWorld world;
  world.load("ShellMenu");
  world.seconds(0.2);
  std::vector<UIButton*> buttons;
  world.get("SoundBtn").get_components(buttons);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_FLOAT_EQ(buttons[0]->size.x, 0.8f);

  // Two replacements that overlap (the second started by name while the first waits) still
  // leave one button, carrying the later one's action.
  SoundHalper* halper = world.get("SoundHalper").get_component<SoundHalper>();
  // Called directly, because a click could not start a second replacement while the first one has
  // the button removed.
  halper->Disable_Sound();
  world.frames(1);
  halper->Enable_Sound();
  world.seconds(0.2);
  // The old pointers belong to a button that has been replaced since, so they are dropped before
  // the new lookup.
  buttons.clear();
  world.get("SoundBtn").get_components(buttons);
  ASSERT_EQ(buttons.size(), 1u);
  ASSERT_TRUE(world.tap_ui("SoundBtn"));
  // Enable_Sound came last and left the key at 1. Had the earlier replacement won, the button
  // would carry Enable_Sound and the key would still be 1.
  EXPECT_EQ(world.prefs().get(keys::kSounds), 0) << "the action is Disable_Sound";
}

TEST(SoundHalper, TheFirstSurvivesWithItsCanvasALaterOneLivesWithItsScene) {
  TestWorld world;
  world.load("ShellMenu");
  world.frames(1);
  // The address is kept because both objects have the same name, and only the address tells the
  // first from a later one.
  SceneObject* first = &world.get("SoundHalper");
  EXPECT_EQ(SoundHalper::_Instance(world.engine()).get(), first);

  world.engine().load_scene("ShellNext");
  world.frames(1);
  EXPECT_EQ(world.find("SoundHalper"), first);
  EXPECT_EQ(count_named(world.engine(), "SoundBtnCanvas"), 1);

  world.engine().load_scene("ShellMenu");
  world.frames(1);
  EXPECT_EQ(count_named(world.engine(), "SoundHalper"), 2) << "the second is not removed";
  EXPECT_EQ(SoundHalper::_Instance(world.engine()).get(), first);

  world.engine().load_scene("ShellNext");
  world.frames(1);
  // The second one went with its menu scene, so only the survivor is counted.
  EXPECT_EQ(count_named(world.engine(), "SoundHalper"), 1);
  EXPECT_EQ(world.find("SoundHalper"), first);
}

TEST(SoundHalper, TheVolumeStaysInForceInLaterScenes) {
  TestWorld world;
  world.load("ShellMenu");
  world.seconds(0.2);
  ASSERT_TRUE(click_sound_button(world));
  world.engine().load_scene("ShellNext");
  world.seconds(0.5);
  // Nothing in the later scene may reset the volume, even after half a second of play.
  EXPECT_FLOAT_EQ(world.engine().service<Audio>().listener_volume(), 0.0f);
  EXPECT_EQ(world.prefs().get(keys::kSounds), 0);
}

TEST(SoundHalper, ANewEngineStartsWithoutASurvivor) {
  {
    // The inner block ends this world before the next one is built, so a survivor kept outside the
    // engine would show up in the check after it.
    TestWorld world;
    world.load("ShellMenu");
    world.frames(1);
    ASSERT_TRUE(SoundHalper::_Instance(world.engine()));
  }
  TestWorld world;
  // Checked before any scene is loaded, since the menu registers a survivor of its own.
  EXPECT_FALSE(SoundHalper::_Instance(world.engine()));
  world.load("ShellMenu");
  world.frames(1);
  EXPECT_EQ(SoundHalper::_Instance(world.engine()).get(), &world.get("SoundHalper"));
  EXPECT_TRUE(world.get("SoundHalper").survives_scene_change());
}

}  // namespace
}  // namespace bw::test
