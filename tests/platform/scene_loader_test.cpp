/*
 * Feeds scene JSON to a TestWorld and checks either the first error and an empty world, or the
 * objects, fields and references that were built. The text goes in directly through load_text, or
 * as files in a temporary folder that the engine is given through scene_dirs, which loading by
 * name needs. A scene change asked for with load_scene waits for a frame, so those tests step the
 * world once before they look at the result. The captured log and the teardown results are static,
 * so they are cleared before a test compares their whole content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/reflect.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

struct BadScene {
  const char* what;
  const char* text;
  const char* message;  // expected within the first error
};

const BadScene kBadScenes[] = {
    {"not JSON", "{\n \"objects\": [ {\"name\": \"A\",, } ]\n}", "bad.json: line 2:"},
    {"unknown top-level key", R"({"objects": [], "objcts": []})", "unknown key 'objcts'"},
    {"no objects", R"({"templates": []})", "a scene needs an \"objects\" array"},
    {"unknown object key", R"({"objects": [{"name": "A", "possition": [0, 0]}]})",
     "bad.json: A: unknown key 'possition' (did you mean 'position'?)"},
    {"object without a name", R"({"objects": [{"tag": "x"}]})", "needs a non-empty \"name\""},
    {"unknown component type",
     R"({"objects": [{"name": "A", "components": [{"type": "SpriteRendrer"}]}]})",
     "bad.json: A: unknown component type 'SpriteRendrer' (did you mean 'SpriteRenderer'?)"},
    {"unknown field",
     R"({"objects": [{"name": "it-3", "components": [{"type": "SpriteRenderer", "sortingOrdr": 2}]}]})",
     "bad.json: it-3 / SpriteRenderer: unknown field 'sortingOrdr' (did you mean 'sortingOrder'?)"},
    {"wrong value type",
     R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": "x"}]}]})",
     "A / SpriteRenderer: field 'sortingOrder': expected an integer, got \"x\""},
    {"integer out of range",
     R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": 9999999999}]}]})",
     "out of the 32-bit range"},
    {"unknown enumeration value",
     R"({"objects": [{"name": "A", "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamra"}]}]})",
     "unknown value 'ScreenSpaceCamra' (did you mean 'ScreenSpaceCamera'?)"},
    {"reference to nothing",
     R"({"objects": [{"name": "A", "components": [{"type": "Canvas", "worldCamera": "#cam"}]}]})",
     "A / Canvas: field 'worldCamera': no object with the id 'cam'"},
    {"reference to an object without the component",
     R"({"objects": [{"name": "Cam", "id": "cam"}, {"name": "A", "components": [{"type": "Canvas", "worldCamera": "#cam"}]}]})",
     "object 'Cam' has no component of the field's type"},
    {"bad reference syntax",
     R"({"objects": [{"name": "A", "components": [{"type": "Canvas", "worldCamera": "Cam"}]}]})",
     "bad object reference 'Cam'"},
    {"duplicate id", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
     "the id 'x' is used twice"},
    {"unknown template",
     R"({"templates": [{"name": "Carrot"}], "objects": [{"template": "Carot", "name": "C"}]})",
     "unknown template 'Carot' (did you mean 'Carrot'?)"},
    {"bad vector", R"({"objects": [{"name": "A", "position": [0, "up"]}]})",
     "\"position\" must be [x, y] or [x, y, z]"},
};

TEST(SceneLoaderTest, EachKindOfErrorIsNamedWithFileObjectComponentAndField) {
  for (const BadScene& c : kBadScenes) {
    SCOPED_TRACE(c.what);
    // A fresh world for each row, so the check for leftover objects sees this row's load alone.
    TestWorld world;
    auto result = world.load_text(c.text, "bad.json");
    EXPECT_FALSE(result.ok);
    // Guards the errors[0] below. A failure here leaves the whole test, so the rows after it don't
    // run.
    ASSERT_FALSE(result.errors.empty());
    EXPECT_NE(result.errors[0].find(c.message), std::string::npos) << result.errors[0];
    // Some rows have a sound object before the faulty one, such as "Cam" in the row about the
    // missing component, so this also covers a scene that fails partway.
    EXPECT_TRUE(world.engine().roots().empty()) << "a refused scene leaves no objects";
  }
}

TEST(SceneLoaderTest, FieldsTransformsTemplatesAndReferencesAreRead) {
  TestWorld world;
  // The last object lays its own values over the template "Good". The canvas refers to its camera
  // by path, "/Cam", where the table of bad scenes uses the "#id" form.
  auto result = world.load_text(R"({
    "templates": [{"name": "Good", "tag": "Choco", "scale": 2,
                   "components": [{"type": "SpriteRenderer", "sprite": "choco", "sortingOrder": 1}]}],
    "objects": [
      {"name": "Cam", "id": "cam", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 4}]},
      {"name": "UI", "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "/Cam"}],
       "children": [{"name": "Bar", "active": false, "components": [{"type": "UIImage", "fillAmount": 0.25}]}]},
      {"template": "Good", "name": "it-1", "position": [1, 2],
       "components": [{"type": "SpriteRenderer", "sortingOrder": 7}]}
    ]})");
  // The message is evaluated only when the assertion fails, so front() isn't called on the empty
  // list of a good load.
  ASSERT_TRUE(result.ok) << result.errors.front();
  SceneObject& good = world.get("it-1");
  EXPECT_EQ(good.tag(), "Choco");
  // A single number for scale applies to all three axes.
  EXPECT_EQ(good.transform().local_scale(), (Vec3{2, 2, 2}));
  // A position of two numbers leaves z at 0.
  EXPECT_EQ(good.transform().position(), (Vec3{1, 2, 0}));
  auto* r = good.get_component<SpriteRenderer>();
  ASSERT_NE(r, nullptr);
  // The use gives sortingOrder but no sprite, so the template's sprite must remain: components
  // merge field by field.
  EXPECT_EQ(r->sprite.name(), "choco");
  EXPECT_EQ(r->sortingOrder, 7);  // the use's field lays over the template's
  auto* canvas = world.get("UI").get_component<Canvas>();
  EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas->worldCamera.get(), world.get("Cam").get_component<Camera>());
  // Bar is inactive: a search of the world passes over it, while find_child on its parent still
  // reaches it.
  EXPECT_EQ(world.find("Bar"), nullptr);
  SceneObject* bar = world.get("UI").find_child("Bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->get_component<UIImage>()->fill_amount(), 0.25f);
}

struct SceneFolder {
  // Must stay declared before dir, which is initialised from it.
  TempFolder folder{"bw-scenes"};
  const std::filesystem::path& dir = folder.path();
  void write(const std::string& name, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before a world reads it.
    std::ofstream(dir / (name + ".json")) << text;
  }
};

TEST(SceneLoaderTest, LoadingByNameTakesEffectNextFrameAndRefusesBadNames) {
  SceneFolder folder;
  folder.write("One", R"({"objects": [{"name": "InOne"}]})");
  folder.write("Two", R"({"objects": [{"name": "InTwo"}]})");
  // Well-formed JSON with an unknown component type: the scene is found by name and fails only as
  // it loads, so it still appears in the lists of scenes below.
  folder.write("Broken", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  EngineConfig config = TestWorld::default_config();
  // Set before the world is built, since the config goes in through its constructor.
  config.scene_dirs = {folder.dir.string()};
  TestWorld world(config);
  world.load("One");
  EXPECT_EQ(world.engine().active_scene_name(), "One");

  world.engine().load_scene("Two");
  EXPECT_NE(world.find("InOne"), nullptr);  // not before the next frame
  world.frames(1);
  EXPECT_EQ(world.find("InOne"), nullptr);
  EXPECT_NE(world.find("InTwo"), nullptr);
  EXPECT_EQ(world.engine().active_scene_name(), "Two");

  struct Refused {
    const char* name;
    const char* line;
  };
  // The names are listed in alphabetical order, not in the order written above. A suggestion comes
  // only for a near miss: "Tow" gets one, "Three" doesn't. "../Two" is refused although Two
  // exists.
  for (Refused r : {Refused{"Three",
                            "no scene named 'Three'; staying in 'Two'; the scenes there are: "
                            "Broken, One, Two"},
                    Refused{"Tow",
                            "no scene named 'Tow' (did you mean 'Two'?); staying in 'Two'; the "
                            "scenes there are: Broken, One, Two"},
                    Refused{"../Two",
                            "no scene named '../Two'; staying in 'Two'; the scenes there are: "
                            "Broken, One, Two"},
                    Refused{"Broken", "scene 'Broken' not loaded; staying in 'Two'"}}) {
    SCOPED_TRACE(r.name);
    world.engine().load_scene(r.name);
    world.frames(1);
    // Each expected line names the scene asked for, so a line left by an earlier row can't satisfy
    // a later one.
    EXPECT_TRUE(world.logged(r.line));
    EXPECT_EQ(world.engine().active_scene_name(), "Two");
    EXPECT_NE(world.find("InTwo"), nullptr);
  }

  // An empty name asks for nothing: no line, and a request already made still goes ahead.
  Log::clear_captured();
  world.engine().load_scene("");
  world.frames(1);
  // Holds only because the refusals' lines were cleared above.
  EXPECT_TRUE(Log::captured().empty());
  EXPECT_EQ(world.engine().active_scene_name(), "Two");
  world.engine().load_scene("One");
  world.engine().load_scene("");
  world.frames(1);
  EXPECT_TRUE(Log::captured().empty());
  EXPECT_EQ(world.engine().active_scene_name(), "One");
}

TEST(SceneLoaderTest, ObjectsKeptAcrossScenesSurviveTheChange) {
  SceneFolder folder;
  folder.write(
      "One",
      R"({"objects": [{"name": "Music", "children": [{"name": "Note"}]}, {"name": "Gone"}]})");
  // Two has no objects, so whatever is found after the change was carried over from One.
  folder.write("Two", R"({"objects": []})");
  EngineConfig config = TestWorld::default_config();
  config.scene_dirs = {folder.dir.string()};
  TestWorld world(config);
  world.load("One");
  // Only the child is marked, yet its parent Music must stay as well; Gone, a separate top-level
  // object, must not.
  world.engine().keep_across_scenes(*world.get("Music").find_child("Note"));
  world.engine().load_scene("Two");
  world.frames(1);
  EXPECT_NE(world.find("Music"), nullptr);
  EXPECT_NE(world.find("Note"), nullptr);
  EXPECT_EQ(world.find("Gone"), nullptr);
}

// Looks for an object by name as it goes, the way a game component's teardown does.
class FindsOnDestroy : public Component {
 public:
  BW_CLASS(FindsOnDestroy, Component);
  std::string target;
  static void bind(Binder<FindsOnDestroy>& b) { b.field("target", &FindsOnDestroy::target); }
  // Records one result per destroyed component, taken while the scene change is still under way.
  void on_destroy() override { found.push_back(engine().find(target) != nullptr); }
  // Static so that the results outlast the components that wrote them.
  static inline std::vector<bool> found;
};

// The old scene's teardown: the kept objects stay findable while every old object goes, and
// afterwards the top-level objects are the kept ones, then the new scene's, each in order.
TEST(SceneLoaderTest, KeptObjectsStayFindableWhileTheOldSceneGoes) {
  // Must come before the load, because the scene text names this type. Adding it again in the same
  // process gives back the existing entry.
  Registry::global().add<FindsOnDestroy>();
  FindsOnDestroy::found.clear();
  SceneFolder folder;
  std::string one = R"({"objects": [{"name": "Keep1"}, )";
  // The five old objects stand between the two kept ones, and each looks for Keep2, which comes
  // after it in the scene.
  for (int i = 0; i < 5; ++i)
    one += R"({"name": "Old", "components": [{"type": "FindsOnDestroy", "target": "Keep2"}]}, )";
  one += R"({"name": "Keep2"}]})";
  folder.write("One", one);
  folder.write("Two", R"({"objects": [{"name": "New1"}, {"name": "New2"}]})");
  EngineConfig config = TestWorld::default_config();
  config.scene_dirs = {folder.dir.string()};
  TestWorld world(config);
  world.load("One");
  world.engine().keep_across_scenes(world.get("Keep1"));
  world.engine().keep_across_scenes(world.get("Keep2"));
  world.engine().load_scene("Two");
  world.frames(1);
  // Checks the count along with the values: a teardown that was skipped or ran twice would change
  // the length from 5.
  EXPECT_EQ(FindsOnDestroy::found, std::vector<bool>(5, true));
  std::vector<std::string> roots;
  for (SceneObject* r : world.engine().roots()) roots.push_back(r->name());
  EXPECT_EQ(roots, (std::vector<std::string>{"Keep1", "Keep2", "New1", "New2"}));
}

}  // namespace
}  // namespace bw::test
