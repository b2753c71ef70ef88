// A scene file asked for again is built from what its first build recorded: the same objects,
// values and references, each pointing into the new build.
#include <gtest/gtest.h>

#include <filesystem>

#include "input/drag.h"
#include "input/sprite_button.h"
#include "platform/detail/scene_dump.h"
#include "platform/detail/text_file.h"
#include "platform/physics.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

// Built once from the file and once from its record, each in a world of its own. Padding makes
// the text one no other test has loaded, so the first round reads the file.
std::string unseen(std::string text, std::string_view test) {
  // JSON ignores trailing whitespace, so the scene itself is unchanged. The padding depends on the
  // length of the test name alone: "EveryShippedScene" adds 17 spaces and "ValuesAndReferences"
  // 19. Two tests that load the same text need names of different length.
  return text + "\n" + std::string(test.size(), ' ');
}

// Compares a build from the file with a build from its record after both have run for a while, so
// a difference that only shows in play is caught too. New files in the scenes directory are picked
// up without a change here.
TEST(ScenePrototypeTest, EveryShippedSceneBuiltAgainPlaysTheSame) {
  for (const auto& entry : std::filesystem::directory_iterator(BW_ASSETS_DIR "/scenes")) {
    SCOPED_TRACE(entry.path().filename().string());
    // A file that can't be read becomes blank text, which is no valid scene, so the load assertion
    // below fails instead of the file being passed over.
    const std::string text =
        unseen(read_text_file(entry.path().string()).value_or(""), "EveryShippedScene");
    std::string dumps[2];
    for (std::string& dump : dumps) {
      // The world lives for one round only, so the second build can't lean on objects of the
      // first.
      TestWorld world;
      auto result = world.load_text(text, entry.path().filename().string());
      ASSERT_TRUE(result.ok) << result.errors.front();
      // Both rounds run for the same simulated time before the dump; stopping at different times
      // would make moving objects differ.
      world.seconds(2);
      dump = dump_scene_json(world.engine());
    }
    EXPECT_EQ(dumps[0], dumps[1]);
  }
}

// Covers the ways a reference can be written: by id (#cam), from the root (/UI/Target), relative
// to the object (../Target) and to a template ($Good).
TEST(ScenePrototypeTest, ValuesAndReferencesPointIntoEachBuild) {
  const std::string text = unseen(R"({
    "templates": [{"name": "Good", "components": [{"type": "SpriteRenderer", "sprite": "choco"}]}],
    "objects": [
      {"name": "Cam", "id": "cam", "components": [{"type": "Camera"}]},
      {"name": "UI", "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "#cam"}],
       "children": [
         {"name": "Target"},
         {"name": "Button", "components": [{"type": "UIButton", "interactable": false,
           "onClick": [{"target": "../Target", "call": "Show", "int": 3}, {"target": "$Good", "call": "Hide"}]}]}]},
      {"name": "Thing", "position": [1, 2], "scale": 2, "tag": "Player",
       "components": [{"type": "Drag", "enabled": false},
                      {"type": "SpriteButton", "viewCamera": "/Cam", "targetObject": "/UI/Target",
                       "itemNumber": 4, "buttonDownSound": "pop", "ActionUp": "Up"}]}
    ]})",
                                  "ValuesAndReferences");
  // The same text is loaded in both rounds, and the expected pointers are looked up again in the
  // current world. A reference recorded as a pointer into the first build would therefore fail in
  // the second round.
  for (const char* round : {"from the file", "from its record"}) {
    SCOPED_TRACE(round);
    TestWorld world;
    auto result = world.load_text(text);
    ASSERT_TRUE(result.ok) << result.errors.front();
    SceneObject* target = world.get("UI").find_child("Target");
    ASSERT_NE(target, nullptr);
    Camera* camera = world.get("Cam").get_component<Camera>();
    auto* canvas = world.get("UI").get_component<Canvas>();
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera.get(), camera);

    auto* button = world.get("UI").find_child("Button")->get_component<UIButton>();
    EXPECT_FALSE(button->interactable);
    ASSERT_EQ(button->onClick.size(), 2u);
    // The path starts at Button: ".." goes up to UI, and Target is found among its children.
    EXPECT_EQ(button->onClick[0].target.get(), target);
    EXPECT_EQ(button->onClick[0].operation, "Show");
    EXPECT_EQ(button->onClick[0].integer, 3);
    // The $ form yields the template object itself, not an instance of it, so it must still carry
    // its own components.
    SceneObject* good = button->onClick[1].target.get();
    ASSERT_NE(good, nullptr);
    EXPECT_TRUE(good->is_template());
    EXPECT_EQ(good->get_component<SpriteRenderer>()->sprite.name(), "choco");

    SceneObject& thing = world.get("Thing");
    EXPECT_EQ(thing.tag(), "Player");
    EXPECT_EQ(thing.transform().position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(thing.transform().local_scale(), (Vec3{2, 2, 2}));
    // The component is disabled by the scene, yet the collider it brings along must be there in
    // both rounds.
    EXPECT_FALSE(thing.get_component<Drag>()->enabled());
    EXPECT_NE(thing.get_component<BoxCollider>(), nullptr) << "added by the drag's own hook";
    auto* sprite_button = thing.get_component<SpriteButton>();
    EXPECT_EQ(sprite_button->viewCamera.get(), camera);
    EXPECT_EQ(sprite_button->targetObject.get(), target);
    EXPECT_EQ(sprite_button->itemNumber, 4);
    EXPECT_EQ(sprite_button->buttonDownSound.name(), "pop");
    EXPECT_EQ(sprite_button->ActionUp, "Up");
  }
}

// The three texts fail at different stages: resolving a reference, reading a field and parsing the
// JSON. None of them may leave a record that lets the second request succeed or lose its messages.
TEST(ScenePrototypeTest, ASceneWithErrorsReportsThemEachTimeItIsAskedFor) {
  const char* bad[] = {
      R"({"objects": [{"name": "A", "components": [{"type": "Canvas", "worldCamera": "#cam"}]}]})",
      R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrdr": 2}]}]})",
      "{\n \"objects\": [ {\"name\": \"A\",, } ]\n}",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    TestWorld world;
    auto first = world.load_text(text, "bad.json");
    // Asked for in the same world, right after the first refusal, so leftovers of that attempt
    // would show up in the root check below.
    auto again = world.load_text(text, "bad.json");
    EXPECT_FALSE(again.ok);
    // Without this, two empty lists would compare equal and the next check would prove nothing.
    ASSERT_FALSE(first.errors.empty());
    EXPECT_EQ(first.errors, again.errors);
    EXPECT_TRUE(world.engine().roots().empty());
  }
}

}  // namespace
}  // namespace bw::test
