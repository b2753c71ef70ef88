// The end-of-scene flourish of Indi1 and scenefinish: the bouncing next button, sparks and
// sounds in order, the nudge that Indi1 adds where the button landed, and missing objects.
#include "effects/end_scene.h"

#include "effects/effects_support.h"
#include "platform/audio.h"
#include "platform/particles.h"

namespace bw::test {
namespace {

// Sets up the objects that the flourish looks for by name. The sound clips are named after their
// objects, so the list of sounds played also shows which object played and in what order.
class EndScene : public ::testing::Test {
 protected:
  EndScene() {
    // Starts well away from the landing point of 8.91, -1.14, so reaching it proves a move.
    next.transform().set_position({12, 3, 0});
    for (const char* name : {"task5", "task4"})
      world.object(name).add_component<AudioSource>().clip = AudioClip::named(name);
    for (const char* name : {"subpar1", "subpar2"})
      world.object(name).add_component<ParticleSystem>();
  }
  TestWorld world;
  SceneObject& next = world.object("next");
};

TEST_F(EndScene, Indi1BouncesTheNextButtonInWithSparksAndSoundsThenNudgesIt) {
  SceneObject& indicator = world.object("Indi");
  Indi1& indi = indicator.add_component<Indi1>();
  world.frames(1);
  indi.endscene();
  // No frame has run since endscene, so the sparks and both sounds must start within the call
  // itself.
  EXPECT_EQ(world.particles("subpar1"), 1);
  EXPECT_EQ(world.particles("subpar2"), 1);
  EXPECT_EQ(world.sounds_played(), (std::vector<std::string>{"task5", "task4"}));
  world.seconds(1);
  expect_vec_near(next.transform().position(), {8.91f, -1.14f, 0});
  // The nudge comes from a component added to the button by the time it has landed. It moves x by
  // 0.2 from where it starts, so adding it before the landing would give another position than
  // 9.11.
  EXPECT_NE(next.get_component<LeftArrowEffect>(), nullptr);
  world.seconds(0.5);
  expect_vec_near(next.transform().position(), {9.11f, -1.14f, -1});  // nudged from the landing
  world.seconds(0.5);
  expect_vec_near(next.transform().position(), {8.91f, -1.14f, 0});
}

TEST_F(EndScene, ScenefinishLeavesTheButtonRestingAndPlaysNoSparks) {
  scenefinish& finish = world.object("finish").add_component<scenefinish>();
  world.frames(1);
  finish.endscene();
  EXPECT_EQ(world.particles("subpar1"), 0);
  EXPECT_EQ(world.sounds_played(), (std::vector<std::string>{"task5", "task4"}));
  world.seconds(2);
  expect_vec_near(next.transform().position(), {8.91f, -1.14f, 0});
  EXPECT_EQ(next.get_component<LeftArrowEffect>(), nullptr);
  // No tween is left once the button has landed, whereas Indi1 leaves a looping nudge behind.
  EXPECT_EQ(world.engine().service<Tweens>().active_count(), 0u);
}

TEST_F(EndScene, MissingObjectsSkipTheirOwnStepOnly) {
  // Removing the button and one of the two spark objects shows that each lookup stands alone: the
  // second spark and both sounds still play.
  world.engine().destroy(next);
  world.engine().destroy(world.get("subpar1"));
  Indi1& indi = world.object("Indi").add_component<Indi1>();
  world.frames(1);
  indi.endscene();
  indi.nexteffect();  // no "next" to nudge
  EXPECT_EQ(world.particles("subpar2"), 1);
  EXPECT_EQ(world.sounds_played(), (std::vector<std::string>{"task5", "task4"}));
}

}  // namespace
}  // namespace bw::test
