// UI buttons that an animation turns on take a finger's tap from the very next frame.
#include <gtest/gtest.h>

#include "platform/pointer.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

// Counts clicks; enables the scene's button "Btn" when an animation event asks.
class PointerUiClickCounter : public Component {
 public:
  BW_CLASS(PointerUiClickCounter, Component);
  int clicks = 0;
  // Ties the names to the methods. The scenes below call "Count" and "EnableBtn" as text, so a
  // rename here has to be made there too.
  static void bind(Binder<PointerUiClickCounter>& b) {
    b.op("Count", &PointerUiClickCounter::Count).op("EnableBtn", &PointerUiClickCounter::EnableBtn);
  }
  void Count() { ++clicks; }
  // Does nothing when there is no "Btn", but an object of that name must carry a UIButton, since
  // the lookup result is used unchecked. The event scene calls it 0.25 seconds into a clip that
  // doesn't loop.
  void EnableBtn() {
    if (SceneObject* b = engine().find("Btn")) b->get_component<UIButton>()->set_enabled(true);
  }
};

void register_test_classes() {
  TestWorld::default_config();
  Registry::global().add<PointerUiClickCounter>();
}

// The button is turned on by an animation event, or by an `enabled` curve of the clip.
constexpr const char* kEventScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera" } ] },
  { "name": "Counter", "id": "counter",
    "components": [ { "type": "PointerUiClickCounter" },
      { "type": "Animator", "states": [ { "name": "On", "loop": false, "clip": { "length": 1,
        "tracks": [ { "path": "", "position": [[0, [0, 0]], [1, [0, 0]]] } ],
        "events": [ { "time": 0.25, "call": "EnableBtn" } ] } } ] } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Btn", "position": [2, 1],
      "components": [ { "type": "UIButton", "enabled": false, "size": [1, 1],
                        "onClick": [ { "target": "#counter", "call": "Count" } ] } ] } ] } ] })";

// Here the Animator sits on the canvas, so that the track's path "Btn" finds its child. The button
// isn't disabled in the scene itself: the curve holds it off from time 0 and turns it on at 0.25.
constexpr const char* kCurveScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera" } ] },
  { "name": "Counter", "id": "counter", "components": [ { "type": "PointerUiClickCounter" } ] },
  { "name": "Canvas",
    "components": [ { "type": "Canvas" },
      { "type": "Animator", "states": [ { "name": "On", "loop": false, "clip": { "length": 1,
        "tracks": [ { "path": "Btn", "component": "UIButton",
                      "enabled": [[0, false], [0.25, true]] } ] } } ] } ],
    "children": [
      { "name": "Btn", "position": [2, 1],
        "components": [ { "type": "UIButton", "size": [1, 1],
                          "onClick": [ { "target": "#counter", "call": "Count" } ] } ] } ] } ] })";

class AnimatedButton : public ::testing::TestWithParam<const char*> {
 protected:
  // The world member already exists when this body runs; what matters is that the class is
  // registered before load_text looks it up by name.
  AnimatedButton() { register_test_classes(); }
  TestWorld world;
};

TEST_P(AnimatedButton, TakesATapPressedInTheFrameAfterItWasTurnedOn) {
  ASSERT_TRUE(world.load_text(GetParam()).ok);
  UIButton& button = *world.get("Btn").get_component<UIButton>();
  // Lets the curve's first key switch the button off. Without this frame the loop below could find
  // the button still on from loading and end before the animation had done anything.
  world.frames(1);
  int frames = 0;
  // Stops in the very frame that turns the button on, so the tap comes as early as it can. The
  // limit of 120 frames turns a button that stays off into a failed assertion instead of an
  // endless loop.
  while (!button.enabled() && frames < 120) {
    world.frames(1);
    ++frames;
  }
  ASSERT_TRUE(button.enabled());
  world.tap({2, 1});  // pressed in the next frame, released in the one after
  // Exactly one click: an early tap must be neither lost nor counted twice.
  EXPECT_EQ(world.get("Counter").get_component<PointerUiClickCounter>()->clicks, 1);
}

// The names go by position, with index 0 as "Event", so the order of the two scenes and the lambda
// must change together.
INSTANTIATE_TEST_SUITE_P(TurnedOnBy, AnimatedButton, ::testing::Values(kEventScene, kCurveScene),
                         [](const auto& info) { return info.index == 0 ? "Event" : "Curve"; });

}  // namespace
}  // namespace bw::test
