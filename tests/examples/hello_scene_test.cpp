// A tutorial that is also a test: build a scene from text, tap a button with the pointer as a
// child's finger does, read the log.
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace bw::test {
namespace {

// A component of our own: it logs when a UI button calls it.
class Greeter : public Component {
 public:
  BW_CLASS(Greeter, Component);
  std::string greeting = "hello";
  static void bind(Binder<Greeter>& b) {
    b.field("greeting", &Greeter::greeting).op("Greet", &Greeter::Greet);
  }
  void Greet() { Log::info(greeting); }
};

TEST(Example, SceneFromTextWithAButtonBinding) {
  Registry::global().add<Greeter>();

  TestWorld world;
  auto result = world.load_text(R"({
    // Comments are allowed in scene files.
    "objects": [
      // The pointer reaches buttons through a camera.
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
      { "name": "Bunny", "id": "bunny",
        "components": [ { "type": "Greeter", "greeting": "hello, carrot" } ] },
      { "name": "Button",
        "components": [ { "type": "UIButton",
                          "onClick": [ { "target": "#bunny", "call": "Greet" } ] } ] }
    ]
  })");
  ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);

  world.frames(1);
  // Pressed in one frame, released over it in the next: the button calls Greet.
  EXPECT_TRUE(world.tap_ui("Button"));
  EXPECT_TRUE(world.logged("hello, carrot"));
}

}  // namespace
}  // namespace bw::test
