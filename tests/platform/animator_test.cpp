/*
 * Loads small scenes from JSON text, steps them by whole frames and compares what the animator did
 * with values worked out by hand. Tests that use the fixture's world call build() first, since it
 * creates that world and sets the m and hand pointers into it. The effect then shows in two
 * places: the local position of the child Arm/Hand, and the list of event calls kept by the probe
 * beside the animator. The position tracks run x from 0 to 10 in one second, so the expected x is
 * ten times the state time.
 */
#include "platform/animator.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace bw::test {
namespace {

// Answers animation events: records each call with the animator's time, and can pause it.
class AnimProbe : public Component {
 public:
  BW_CLASS(AnimProbe, Component);
  std::vector<std::string> calls;
  // The names bound here are the ones the clips use in "call"; Arg receives the event's "int".
  static void bind(Binder<AnimProbe>& b) {
    b.op("A", &AnimProbe::A)
        .op("B", &AnimProbe::B)
        .op("Arg", &AnimProbe::Arg)
        .op("Stop", &AnimProbe::Stop);
  }
  void A() { record("A"); }
  void B() { record("B"); }
  void Arg(int n) { record("Arg" + std::to_string(n)); }
  void Stop() {
    record("Stop");
    // Switches the animator off from inside its own event call, so the pause lands in the middle
    // of a step and not between frames.
    object().get_component<Animator>()->set_enabled(false);
  }

 private:
  // Reads the state time during the call, so the stamp is the event's own time and not the end of
  // the frame. With a step of 0.45 an event at 0.1 is logged as "@0.100". Needs an Animator on the
  // same object.
  void record(const std::string& what) {
    char at[32];
    std::snprintf(at, sizeof at, "@%.3f", object().get_component<Animator>()->state_time());
    calls.push_back(what + at);
  }
};

using Calls = std::vector<std::string>;

struct AnimatorTest : ::testing::Test {
  // Runs once before the suite's tests, so the AnimProbe type is registered by the time build()
  // loads JSON that names it.
  static void SetUpTestSuite() {
    TestWorld::default_config();
    Registry::global().add<AnimProbe>();
  }

  // One object "M" with an animator (states given as JSON), a probe and a child "Arm/Hand".
  void build(const std::string& animator_json, double step = 1.0 / 60.0) {
    EngineConfig config = TestWorld::default_config();
    config.step = step;
    // A second build() in one test destroys the earlier world here, and pointers taken from it go
    // stale until m and hand are set again below.
    world = std::make_unique<TestWorld>(config);
    auto r = world->load_text(R"({ "objects": [ { "name": "M",
      "components": [ { "type": "AnimProbe" }, { "type": "Animator", )" +
                              animator_json + R"( } ],
      "children": [ { "name": "Arm", "children": [ { "name": "Hand", "position": [7, 7],
        "components": [ { "type": "SpriteRenderer", "sprite": "paw" },
                        { "type": "UIImage", "sprite": "idle" },
                        { "type": "UIButton" } ] } ] } ] } ] })");
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    m = &world->get("M");
    hand = m->child(0)->child(0);
  }
  Animator& animator() { return *m->get_component<Animator>(); }
  const Calls& calls() { return m->get_component<AnimProbe>()->calls; }
  float hand_x() { return hand->transform().local_position().x; }

  std::unique_ptr<TestWorld> world;
  SceneObject* m = nullptr;
  SceneObject* hand = nullptr;
};

// Not valid JSON until with() has replaced the STEPPED placeholder by true or false.
const char* kMoveHand = R"("states": [ { "name": "Go", "clip": { "length": 1, "tracks": [
    { "path": "Arm/Hand", "stepped": STEPPED, "position": [[0, [0, 0]], [1, [10, 0]]] } ] } } ])";

// Replaces the first occurrence only. The key must be in the text: otherwise find() gives npos and
// replace() throws std::out_of_range.
std::string with(std::string text, const std::string& key, const std::string& value) {
  text.replace(text.find(key), key.size(), value);
  return text;
}

TEST_F(AnimatorTest, InterpolatedAndSteppedKeys) {
  struct Case {
    const char* stepped;
    float at_half, at_end;
  };
  // After 30 frames of 1/60 s the state is at 0.5 s. Interpolated keys give 5 there, while stepped
  // keys hold the first value, 0, until the key at 1 s is reached.
  for (Case c : {Case{"false", 5, 10}, Case{"true", 0, 10}}) {
    SCOPED_TRACE(c.stepped);
    build(with(kMoveHand, "STEPPED", c.stepped));
    world->frames(30);
    EXPECT_NEAR(hand_x(), c.at_half, 1e-4);
    // 70 frames in all is about 1.17 s, past the clip's one second. A state that does not loop
    // stays on its last key, counts as finished and leaves the running animators.
    world->frames(40);
    EXPECT_NEAR(hand_x(), c.at_end, 1e-4);
    EXPECT_TRUE(animator().finished());
    EXPECT_EQ(world->engine().service<Animators>().running(), 0u);
  }
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtTheirTimes) {
  build(R"("states": [ { "name": "Loop", "loop": true, "clip": { "length": 1, "events": [
      { "time": 0, "call": "A" }, { "time": 0.5, "call": "B" }, { "time": 1, "call": "Arg", "int": 3 }
    ] } } ])");
  // An event at the clip's full length belongs to the pass that is ending, so Arg at 1.0 comes
  // before the next pass's A at 0. The 150 frames stop on the third pass's 0.5, and the B due at
  // that moment is expected too.
  world->frames(150);  // 2.5 passes
  EXPECT_EQ(calls(), (Calls{"A@0.000", "B@0.500", "Arg3@1.000", "A@0.000", "B@0.500", "Arg3@1.000",
                            "A@0.000", "B@0.500"}));
}

TEST_F(AnimatorTest, AFrameThatStepsOverSeveralEventsFiresEachOnceInOrder) {
  // The events are listed as 0.3, 0.1, 0.2 on purpose: they must fire by time and not in the order
  // written. The first step, from 0 to 0.45, passes all three.
  build(R"("states": [ { "name": "Loop", "loop": true, "clip": { "length": 1, "events": [
      { "time": 0.3, "call": "B" }, { "time": 0.1, "call": "A" }, { "time": 0.2, "call": "Arg", "int": 1 }
    ] } } ])",
        0.45);
  world->frames(1);
  EXPECT_EQ(calls(), (Calls{"A@0.100", "Arg1@0.200", "B@0.300"}));
  world->frames(1);  // 0.90: nothing new
  EXPECT_EQ(calls().size(), 3u);
  world->frames(1);  // 1.35: the next pass's three
  EXPECT_EQ(calls().size(), 6u);
}

TEST_F(AnimatorTest, ALoopingClipCarriesLeftoverTime) {
  build(R"("states": [ { "name": "Loop", "loop": true, "clip": { "length": 1, "tracks": [
    { "path": "Arm/Hand", "position": [[0, [0, 0]], [1, [10, 0]]] } ] } } ])",
        0.4);
  world->frames(3);  // 1.2 s: 0.2 into the second pass
  EXPECT_NEAR(animator().state_time(), 0.2, 1e-6);
  EXPECT_NEAR(hand_x(), 2, 1e-4);
  // Eight steps of 0.4 s make 3.2 s, so the leftover 0.2 must survive each wrap without being lost
  // or rounded to a frame.
  world->frames(5);  // 3.2 s
  EXPECT_NEAR(animator().state_time(), 0.2, 1e-6);
}

// Stop and A share the time 0.5 with Stop written first, so A is the event that a pause at 0.5 has
// to hold back.
const char* kStopping = R"("states": [ { "name": "Go", "clip": { "length": 1,
    "tracks": [ { "path": "Arm/Hand", "position": [[0, [0, 0]], [1, [10, 0]]] } ],
    "events": [ { "time": 0.5, "call": "Stop" }, { "time": 0.5, "call": "A" },
                { "time": 0.75, "call": "B" } ] } } ])";

TEST_F(AnimatorTest, DisablingPausesWhereItIsAndEnablingResumes) {
  build(kStopping);
  // 90 frames would be 1.5 s, beyond the end of the clip, but the state stays at 0.5, where Stop
  // paused it. The pose is taken at that same time, giving x = 5.
  world->frames(90);
  EXPECT_EQ(calls(), (Calls{"Stop@0.500"}));
  EXPECT_NEAR(animator().state_time(), 0.5, 1e-6);
  EXPECT_NEAR(hand_x(), 5, 1e-4);
  EXPECT_EQ(world->engine().service<Animators>().running(), 0u);

  animator().set_enabled(true);
  world->frames(1);  // the event after the pause point fires; the pause itself does not again
  EXPECT_EQ(calls(), (Calls{"Stop@0.500", "A@0.500"}));
  // With the frame above, 16 frames have run since the pause: 0.5 + 16/60 is 0.75 + 1/60 s. That
  // is just past B, and x is 7.5 + 10/60.
  world->frames(15);
  EXPECT_EQ(calls().back(), "B@0.750");
  EXPECT_NEAR(hand_x(), 7.5f + 10.f / 60, 1e-3);
}

TEST_F(AnimatorTest, APauseInsideALargeStepHoldsTheLaterEvents) {
  // One step of 0.9 s covers Stop and A at 0.5 and B at 0.75. The pause must cut the step short: x
  // is 5 and not 9, and neither A nor B is called, even after two more frames.
  build(kStopping, 0.9);
  world->frames(1);
  EXPECT_EQ(calls(), (Calls{"Stop@0.500"}));
  EXPECT_NEAR(hand_x(), 5, 1e-4);
  world->frames(2);
  EXPECT_EQ(calls().size(), 1u);
}

TEST_F(AnimatorTest, StartsDisabledUntilEnabled) {
  build(R"("enabled": false, )" + with(kMoveHand, "STEPPED", "false"));
  // While disabled not even the first key is applied, so x keeps its 7. The disabled frames do not
  // count as played time either: 30 frames after the enable x is 5, not 10.
  world->frames(30);
  EXPECT_FLOAT_EQ(hand_x(), 7);
  animator().set_enabled(true);
  world->frames(30);
  EXPECT_NEAR(hand_x(), 5, 1e-4);
}

TEST_F(AnimatorTest, RebindRestoresTheRestPoseAndStartsAgain) {
  build(R"("states": [ { "name": "Go", "clip": { "length": 1,
    "tracks": [ { "path": "Arm/Hand", "position": [[0, [0, 0]], [1, [10, 0]]],
                  "active": [[0.5, false]] } ],
    "events": [ { "time": 0, "call": "A" } ] } } ])");
  // 45 frames reach 0.75 s, past the key at 0.5 that deactivates Hand.
  world->frames(45);
  EXPECT_FALSE(hand->active_self());
  // The rest pose is back as soon as rebind() returns, with no frame in between, and covers the
  // active flag as well as the position. The next 6 frames play from 0 to 0.1 s, so A fires a
  // second time and x is 1.
  animator().rebind();
  EXPECT_FLOAT_EQ(hand_x(), 7);
  EXPECT_TRUE(hand->active_self());
  EXPECT_EQ(animator().state_time(), 0);
  world->frames(6);
  EXPECT_EQ(calls(), (Calls{"A@0.000", "A@0.000"}));
  EXPECT_NEAR(hand_x(), 1, 1e-4);
}

TEST_F(AnimatorTest, RebindWhileDisabledWaitsForTheEnable) {
  build(kStopping);
  world->frames(60);
  // Stop has already paused the animator at 0.5. rebind() resets the pose and the time but does
  // not enable it, so x stays 7 until set_enabled(true). Playback then starts from 0 and reaches
  // Stop again after 30 frames.
  animator().rebind();
  EXPECT_FLOAT_EQ(hand_x(), 7);
  world->frames(10);
  EXPECT_FLOAT_EQ(hand_x(), 7);
  animator().set_enabled(true);
  world->frames(30);
  EXPECT_EQ(calls(), (Calls{"Stop@0.500", "Stop@0.500"}));
}

TEST_F(AnimatorTest, AnimatesEveryKindOfProperty) {
  build(R"("states": [ { "name": "Go", "clip": { "length": 1, "tracks": [
    { "path": "Arm/Hand", "component": "UIButton",
      "rotation": [[0, [0, 0, 0]], [1, [0, 0, 90]]], "scale": [[0, [1, 1, 1]], [1, [3, 3, 1]]],
      "sprite": [[0.25, "paw2"]], "color": [[0, [1, 1, 1, 1]], [1, [0, 0, 0, 0]]],
      "imageSprite": [[0.25, "busy"]], "imageColor": [[0, [0, 0, 0, 0]], [1, [1, 1, 1, 1]]],
      "fillAmount": [[0, 0], [1, 1]], "enabled": [[0, true], [0.4, false]] } ] } } ])");
  // At 0.5 s the interpolated tracks are halfway, and the keys at 0.25 and 0.4 have taken effect.
  // The plain sprite and color keys go to the SpriteRenderer, the image ones and fillAmount to the
  // UIImage, and "enabled" to the component the track names.
  world->frames(30);
  const auto& t = hand->transform();
  EXPECT_NEAR(t.local_euler_angles().z, 45, 1e-3);
  EXPECT_NEAR(t.local_scale().x, 2, 1e-4);
  EXPECT_EQ(hand->get_component<SpriteRenderer>()->sprite.name(), "paw2");
  EXPECT_NEAR(hand->get_component<SpriteRenderer>()->color.a, 0.5, 1e-4);
  auto* image = hand->get_component<UIImage>();
  EXPECT_EQ(image->sprite.name(), "busy");
  EXPECT_NEAR(image->color.r, 0.5, 1e-4);
  EXPECT_NEAR(image->fill_amount(), 0.5, 1e-4);
  EXPECT_FALSE(hand->get_component<UIButton>()->enabled());
}

TEST_F(AnimatorTest, PlayStartsANamedStateAndRefusesUnknownOnes) {
  build(R"("defaultState": "Idle", "states": [
    { "name": "Go", "clip": { "length": 1, "tracks": [
      { "path": "Arm/Hand", "position": [[0, [0, 0]], [1, [10, 0]]] } ] } },
    { "name": "Idle", "loop": true, "clip": { "length": 2 } } ])");
  // "defaultState" wins over the order of the list, in which Go comes first. Idle has no tracks,
  // so x stays 7.
  world->frames(30);
  EXPECT_EQ(animator().current_state()->name, "Idle");
  EXPECT_FLOAT_EQ(hand_x(), 7);
  // An unknown name is logged and leaves the current state as it was. A known one starts from its
  // beginning, so 15 frames later x is 2.5.
  animator().play("Run");
  EXPECT_TRUE(world->logged("Animator on 'M': no state 'Run'"));
  EXPECT_EQ(animator().current_state()->name, "Idle");
  animator().play("Go");
  world->frames(15);
  EXPECT_NEAR(hand_x(), 2.5, 1e-4);
}

TEST_F(AnimatorTest, ACopyAnimatesItsOwnChildren) {
  build(with(kMoveHand, "STEPPED", "false"));
  // The path Arm/Hand has to be resolved below the copy's own root. If both animators drove the
  // same child, the copy's Hand would not get to 5.
  SceneObject& copy = world->engine().instantiate(*m, Vec3{});
  world->frames(30);
  EXPECT_NEAR(copy.child(0)->child(0)->transform().local_position().x, 5, 1e-4);
  EXPECT_NEAR(hand_x(), 5, 1e-4);
}

TEST_F(AnimatorTest, BadClipsAreRefusedAtLoad) {
  struct Case {
    const char* states;
    const char* message;
  };
  // Each text has one fault, and the message is just a part of the error it must produce.
  const Case cases[] = {
      {R"([ { "name": "A", "clip": { "tracks": [ { "wobble": [[0, 1]] } ] } } ])",
       "unknown key 'wobble'"},
      {R"([ { "name": "A", "clip": { "tracks": [ { "fillAmount": [[1, 0], [0, 1]] } ] } } ])",
       "keys must be in ascending time"},
      {R"([ { "name": "A", "clip": { "tracks": [ { "fillAmount": [[1]] } ] } } ])",
       "a key is [time, value]"},
      {R"([ { "name": "A", "loop": true, "clip": { } } ])", "loops but its clip has no length"},
      {R"([ { "name": "A", "clip": { "tracks": [ { "enabled": [[0, true]] } ] } } ])",
       "needs the track's 'component'"},
      {R"([ { "name": "A", "clip": { "tracks": [ { "component": "Nope" } ] } } ])",
       "unknown component type 'Nope'"},
      {R"([ { "name": "A", "clip": { "length": 1, "events": [ { "time": 2, "call": "A" } ] } } ])",
       "after the clip's length"},
      {R"([ { "name": "A", "clip": { "events": [ { "time": -1, "call": "A" } ] } } ])",
       "from 0 up"},
      {R"([ { "clip": { } } ])", "a state needs a 'name'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TestWorld w;
    auto r = w.load_text(std::string(R"({ "objects": [ { "name": "M", "components": [
        { "type": "Animator", "states": )") +
                         c.states + "} ] } ] }");
    ASSERT_FALSE(r.ok);
    ASSERT_FALSE(r.errors.empty());
    EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << r.errors[0];
    // The error must also name the component type, so that whoever wrote the scene can find the
    // entry.
    EXPECT_NE(r.errors[0].find("Animator"), std::string::npos) << r.errors[0];
  }
}

}  // namespace
}  // namespace bw::test
