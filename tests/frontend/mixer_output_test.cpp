/*
 * Checks the audio output both with and without a device, choosing the case through SDL's driver
 * variable, which has to be set before the mixer is opened. With a driver name SDL does not know,
 * opening gives null and one warning, and the game's own audio bookkeeping carries on. The other
 * tests open a real mixer on SDL's dummy driver and drive it by source id, asking after each step
 * which ids still play. Warnings are counted from the captured log.
 */
#include "frontend/mixer_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/log.h"
#include "support/test_world.h"

namespace bw {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because the setenv below may invalidate the pointer
    // getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_.empty())
      unsetenv(name_);
    else
      setenv(name_, old_.c_str(), 1);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::string old_;
};

AssetManifest beeps() {
  AssetManifest m;
  std::vector<std::string> errors;
  read_sound_manifest(R"({"sounds": {"beep": {"voices": [{"tone": 880, "seconds": 0.3}]},
                                     "hum": {"voices": [{"tone": 110, "seconds": 0.2}]}}})",
                      "sounds.json", m, errors);
  return m;
}

int warnings() {
  int n = 0;
  for (const LogEntry& e : Log::captured()) n += e.level == LogLevel::warning;
  return n;
}

TEST(MixerOutput, WithoutAnAudioDeviceTheGameRunsSilentAfterOneWarning) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-device");
  test::TestWorld world;
  AssetManifest assets = beeps();
  std::unique_ptr<MixerOutput> mixer = MixerOutput::open(assets);
  EXPECT_EQ(mixer, nullptr);
  ASSERT_EQ(warnings(), 1);
  EXPECT_NE(Log::captured().back().text.find("the game runs silent"), std::string::npos);

  // The game goes on: sources play (for the game's rules) with nothing to hear.
  world.engine().service<Audio>().set_output(mixer.get());
  SceneObject& o = world.object("Speaker");
  AudioSource& source = world.add<AudioSource>(o);
  source.clip = AudioClip::named("beep");
  world.frames(1);
  source.play();
  EXPECT_TRUE(source.is_playing());
  EXPECT_EQ(world.sounds("Speaker"), 1);
  EXPECT_EQ(warnings(), 1);
}

class MixerWithDevice : public ::testing::Test {
 protected:
  MixerWithDevice() : driver_("SDL_AUDIODRIVER", "dummy"), assets_(beeps()) {
    Log::set_capture(true);
    Log::clear_captured();
    mixer_ = MixerOutput::open(assets_);
  }

  // Declaration order matters: the driver is set before the constructor body opens the mixer, and
  // on teardown the mixer goes first, then its assets, then the variable is restored.
  ScopedEnv driver_;
  AssetManifest assets_;
  std::unique_ptr<MixerOutput> mixer_;
  const ComponentId a_{1, 1};
  const ComponentId b_{2, 1};
};

TEST_F(MixerWithDevice, PlaysAndStopsBySource) {
  ASSERT_NE(mixer_, nullptr);
  EXPECT_EQ(warnings(), 0);
  mixer_->play(a_, AudioClip::named("beep"), 1, false);
  mixer_->play(b_, AudioClip::named("hum"), 0.5f, true);
  EXPECT_TRUE(mixer_->playing(a_));
  EXPECT_TRUE(mixer_->playing(b_));
  mixer_->stop(a_);
  EXPECT_FALSE(mixer_->playing(a_));
  EXPECT_TRUE(mixer_->playing(b_));  // other sources play on
  mixer_->stop(b_);
  EXPECT_FALSE(mixer_->playing(b_));
}

TEST_F(MixerWithDevice, OneShotsBelongToNoSource) {
  ASSERT_NE(mixer_, nullptr);
  mixer_->play(a_, AudioClip::named("hum"), 1, true);
  mixer_->play({}, AudioClip::named("beep"), 1, false);  // a one-shot on top
  mixer_->stop({});
  EXPECT_TRUE(mixer_->playing(a_));
  mixer_->play(a_, AudioClip::named("beep"), 1, false);  // the source restarts with a new clip
  EXPECT_TRUE(mixer_->playing(a_));
}

TEST_F(MixerWithDevice, ManySoundsAtOnceGetMoreChannels) {
  ASSERT_NE(mixer_, nullptr);
  for (uint32_t i = 1; i <= 40; ++i) mixer_->play({i, 7}, AudioClip::named("hum"), 1, true);
  // Checked only once all forty have started, so a sound that lost its channel to a later one
  // would fail here.
  for (uint32_t i = 1; i <= 40; ++i) EXPECT_TRUE(mixer_->playing({i, 7})) << i;
}

TEST_F(MixerWithDevice, UnknownClipsWarnOnceAndStaySilent) {
  ASSERT_NE(mixer_, nullptr);
  mixer_->play(a_, AudioClip::named("no_such_sound"), 1, false);
  mixer_->play(b_, AudioClip::named("no_such_sound"), 1, false);
  EXPECT_FALSE(mixer_->playing(a_));
  // Two sources asked for the same missing clip, yet the count is one, not two.
  EXPECT_EQ(warnings(), 1);
  EXPECT_TRUE(Log::contains("sound 'no_such_sound' is not in sounds.json: it stays silent"));
}

TEST_F(MixerWithDevice, FollowsTheListenerVolume) {
  ASSERT_NE(mixer_, nullptr);
  test::TestWorld world;
  world.engine().service<Audio>().set_output(mixer_.get());
  world.engine().service<Audio>().set_listener_volume(0);
  EXPECT_FLOAT_EQ(mixer_->listener_volume(), 0);
  world.engine().service<Audio>().set_listener_volume(0.5f);
  EXPECT_NEAR(mixer_->listener_volume(), 0.5f, 0.01f);
  // The local world is destroyed before the fixture's mixer, so it lets go of the mixer first.
  world.engine().service<Audio>().set_output(nullptr);
}

}  // namespace
}  // namespace bw
