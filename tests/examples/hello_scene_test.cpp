// A tutorial that is also a test: build a scene from text, press a button, read the log.
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace bw::test {
namespace {

// A component of our own: it logs when a UI button calls it.
class Greeter : public Component {
 public:
  std::string greeting = "hello";
  static void bind(Binder<Greeter>& b) {
    b.field("greeting", &Greeter::greeting).op("Greet", &Greeter::Greet);
  }
  void Greet() { Log::info(greeting); }
};

TEST(Example, SceneFromTextWithAButtonBinding) {
  Registry::global().add<Greeter>("Greeter");

  TestWorld world;
  auto result = world.load_text(R"({
    // Comments are allowed in scene files.
    "objects": [
      { "name": "Bunny", "id": "bunny",
        "components": [ { "type": "Greeter", "greeting": "hello, carrot" } ] },
      { "name": "Button",
        "components": [ { "type": "UIButton",
                          "onClick": [ { "target": "#bunny", "call": "Greet" } ] } ] }
    ]
  })");
  ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);

  world.frames(1);
  world.get("Button").get_component<UIButton>()->click();
  EXPECT_TRUE(world.logged("hello, carrot"));
}

}  // namespace
}  // namespace bw::test
