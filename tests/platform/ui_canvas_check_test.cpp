/*
 * Checks that a UI image or text with no Canvas on itself or on an ancestor is warned about,
 * judged by where it is placed. The table-driven test loads one small scene per case and compares
 * the captured warnings with the expected paths. The second test loads a template and a canvas,
 * then instantiates the template under the canvas and at the root, watching the same count. Both
 * rely on the warning text being identical to the shared constant.
 */
#include "platform/detail/ui_canvas_check.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace bw::test {
namespace {

constexpr std::string_view kNever = "has no Canvas on it or above it: it is never drawn";

// Counts over the whole captured log and clears nothing, so a later call includes what an earlier
// one saw. The comparison adds 1 or 0 per entry.
int undrawn_warnings() {
  int n = 0;
  for (const LogEntry& e : Log::captured())
    n += e.level == LogLevel::warning && e.text.find(kNever) != std::string::npos;
  return n;
}

// A template "Goods" holds a UI image without a canvas of its own; it is checked where it is
// used, under a canvas or not.
constexpr std::string_view kTemplate = R"("templates": [{"name": "Goods", "children": [
    {"name": "Picture", "components": [{"type": "UIImage"}]}]}],)";

struct Case {
  std::string_view label;
  std::string_view objects;
  std::vector<std::string> warned;  // the paths named, in any order
};

class UndrawnUi : public ::testing::TestWithParam<Case> {};

TEST_P(UndrawnUi, IsWarnedWhereItIsPlaced) {
  TestWorld world;
  const Case& c = GetParam();
  // The template text ends in a comma, so the objects array can follow it directly inside the
  // braces.
  const std::string text =
      "{" + std::string(kTemplate) + R"("objects": [)" + std::string(c.objects) + "]}";
  SceneLoadResult result = world.load_text(text, "ui.json");
  // The message is evaluated only when the assertion fails, so a successful load with no errors
  // never reaches front().
  ASSERT_TRUE(result.ok) << result.errors.front();
  // The exact count catches surplus warnings; the loop below then catches a right number on the
  // wrong paths.
  EXPECT_EQ(undrawn_warnings(), static_cast<int>(c.warned.size()));
  for (const std::string& path : c.warned)
    EXPECT_TRUE(world.logged("UIImage on '" + path + "' " + std::string(kNever)) ||
                world.logged("UIText on '" + path + "' " + std::string(kNever)))
        << path;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, UndrawnUi,
    ::testing::Values(
        Case{"ImageAlone", R"({"name": "Lone", "components": [{"type": "UIImage"}]})", {"Lone"}},
        Case{"TextAlone",
             R"({"name": "Note", "children": [
               {"name": "Line", "components": [{"type": "UIText", "text": "hi"}]}]})",
             {"Note/Line"}},
        Case{"UnderACanvas",
             R"({"name": "Board", "components": [{"type": "Canvas"}],
               "children": [{"name": "Pic", "components": [{"type": "UIImage"}]}]})",
             {}},
        Case{"CanvasOnItself",
             R"({"name": "Pic", "components": [{"type": "Canvas"}, {"type": "UIImage"}]})",
             {}},
        Case{"InactiveStillChecked",
             R"({"name": "Later", "active": false,
               "components": [{"type": "UIImage"}]})",
             {"Later"}},
        Case{"TemplateUsedUnderACanvas",
             R"({"name": "Board", "components": [{"type": "Canvas"}],
               "children": [{"template": "Goods", "name": "Shown"}]})",
             {}},
        Case{"TemplateUsedAlone", R"({"template": "Goods", "name": "Lost"})", {"Lost/Picture"}},
        Case{"TemplateNeverUsed", R"({"name": "Nothing"})", {}}),
    [](const auto& info) { return std::string(info.param.label); });

// Copies made while the scene runs are checked where they are put.
TEST(UndrawnUi, CopiesAreCheckedWhereTheyArePut) {
  TestWorld world;
  SceneLoadResult result = world.load_text("{" + std::string(kTemplate) + R"("objects": [
      {"name": "Board", "components": [{"type": "Canvas"}]}]})");
  ASSERT_TRUE(result.ok) << result.errors.front();
  const SceneObject* goods = nullptr;
  // The template is found among the engine's roots by its flag, not by its name.
  for (SceneObject* r : world.engine().roots())
    if (r->is_template()) goods = r;
  ASSERT_NE(goods, nullptr);
  // Baseline: the unplaced template must not warn, so the counts below come from the copies alone.
  ASSERT_EQ(undrawn_warnings(), 0);

  world.engine().instantiate(*goods, &world.get("Board"));
  EXPECT_EQ(undrawn_warnings(), 0);
  // This overload gives a position and no parent, so nothing above the copy has a Canvas and the
  // total rises from 0 to 1.
  world.engine().instantiate(*goods, Vec3{1, 2, 0});
  EXPECT_EQ(undrawn_warnings(), 1);
  EXPECT_TRUE(world.logged("UIImage on 'Goods(Clone)/Picture' " + std::string(kNever)));
}

}  // namespace
}  // namespace bw::test
