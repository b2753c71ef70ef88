// What a listener to the sounds hears: each start and stop with its time and volume, a click
// that outlives its scene, a loop that goes with it, and stops by hand or by disabling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

struct Heard {
  double time;
  bool start;
  std::string object, clip;
  float volume;
};

class SoundLog : public ::testing::Test {
 protected:
  SoundLog() {
    world_.engine().service<Audio>().set_sound_sink([this](const SoundEvent& e) {
      heard_.push_back({e.time, e.start, std::string(e.object), std::string(e.clip), e.volume});
    });
    world_.load_text_as(R"({"objects": [
      { "name": "Click", "components": [ { "type": "AudioSource", "clip": "button_click" } ] },
      { "name": "Hum", "components": [ { "type": "AudioSource", "clip": "button_click",
                                         "loop": true, "volume": 0.5 } ] } ]})",
                        "SoundsHere");
  }
  AudioSource& source(const char* name) { return *world_.get(name).get_component<AudioSource>(); }
  void next_scene() {
    world_.load_text_as(R"({"objects": [{"name": "Other"}]})", "Elsewhere");
    world_.frames(1);
  }
  void pass(double seconds) {
    world_.seconds(seconds);
    world_.engine().service<Audio>().pass_time(world_.time());
  }

  TestWorld world_;
  std::vector<Heard> heard_;
};

TEST_F(SoundLog, AClickPlaysToItsEndInTheNextSceneWhileALoopGoesWithItsScene) {
  world_.frames(1);
  const double length = AudioClip::named("button_click").length();
  ASSERT_GT(length, 2 * world_.engine().config().step) << "a click longer than two frames";
  source("Hum").play();
  source("Click").play();
  const double started = world_.time();
  next_scene();
  pass(1);
  ASSERT_EQ(heard_.size(), 4u);
  EXPECT_TRUE(heard_[0].start && heard_[0].object == "Hum");
  EXPECT_FLOAT_EQ(heard_[0].volume, 0.5f);
  EXPECT_TRUE(heard_[1].start && heard_[1].object == "Click");
  // The loop stops as its scene goes; the click only at its own end.
  EXPECT_FALSE(heard_[2].start);
  EXPECT_EQ(heard_[2].object, "Hum");
  EXPECT_LT(heard_[2].time, started + length);
  EXPECT_FALSE(heard_[3].start);
  EXPECT_EQ(heard_[3].object, "Click");
  EXPECT_DOUBLE_EQ(heard_[3].time, started + length);
}

TEST_F(SoundLog, StoppingDisablingOrReplayingCutsASoundAndTheListenerVolumeCounts) {
  world_.frames(1);
  world_.engine().service<Audio>().set_listener_volume(0.25f);
  source("Click").play();
  source("Click").stop();  // by hand
  source("Click").play();
  source("Click").play();  // a source plays one sound of its own at a time
  source("Click").set_enabled(false);
  ASSERT_EQ(heard_.size(), 6u);
  for (size_t i = 0; i < heard_.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(heard_[i].start, i % 2 == 0);
    EXPECT_DOUBLE_EQ(heard_[i].time, world_.time());
    EXPECT_FLOAT_EQ(heard_[i].volume, 0.25f);
  }
  // A source destroyed within its scene is cut too.
  source("Hum").play();
  world_.engine().destroy(world_.get("Hum"));
  world_.frames(1);
  ASSERT_EQ(heard_.size(), 8u);
  EXPECT_FALSE(heard_[7].start);
}

}  // namespace
}  // namespace bw::test
