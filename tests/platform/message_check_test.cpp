/*
 * Loads small scenes from text in which a button sends a message to another object, and compares
 * the captured warnings with the exact lines expected. A case supplies only the sender's
 * components, and the test splices them into a fixed scene whose targets have the ids m and e. The
 * warnings are then picked out of the log by their wording.
 */
#include "platform/detail/message_check.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace bw::test {
namespace {

// Filters by wording as well as by level, so other warnings from the same load do not count.
std::vector<std::string> slips() {
  std::vector<std::string> out;
  for (const LogEntry& e : Log::captured())
    if (e.level == LogLevel::warning && e.text.find("has no receiver there") != std::string::npos)
      out.push_back(e.text);
  return out;
}

struct Case {
  std::string_view label;
  std::string_view sender;  // the sending object's components
  std::vector<std::string> warned;
};

class MessageCheck : public ::testing::TestWithParam<Case> {};

// "Manager" takes SoundPlay (its drag component has it); "Empty" takes nothing.
TEST_P(MessageCheck, AMessageNoComponentOfItsTargetTakesIsWarnedAtLoad) {
  const Case& c = GetParam();
  TestWorld world;
  // The sender goes in as raw JSON inside the array's brackets, so it may hold several components
  // parted by commas, as the sprite button case does.
  const std::string text = R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Manager", "id": "m", "components": [{"type": "Drag"}]},
      {"name": "Empty", "id": "e"},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Btn", "components": [)" +
                           std::string(c.sender) + "]}]}]}";
  SceneLoadResult result = world.load_text(text, "messages.json");
  ASSERT_TRUE(result.ok) << result.errors.front();  // the scene loads all the same
  EXPECT_EQ(slips(), c.warned);
}

// A near miss gets a suggestion; the object without components offers none. In the last case
// ActionDown is right and ActionUp misspelt, so one warning must come, not two.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageCheck,
    ::testing::Values(
        Case{"misspelt_call",
             R"({"type": "UIButton", "onClick": [{"target": "#m", "call": "SoundPlya"}]})",
             {"messages.json: Canvas/Btn / UIButton: message 'SoundPlya' to 'Manager' has no "
              "receiver there (did you mean 'SoundPlay'?)"}},
        Case{"right_call",
             R"({"type": "UIButton", "onClick": [{"target": "#m", "call": "SoundPlay",
                 "text": "Sound1"}]})",
             {}},
        Case{"nothing_there",
             R"({"type": "UIButton", "onClick": [{"target": "#e", "call": "SoundPlay"}]})",
             {"messages.json: Canvas/Btn / UIButton: message 'SoundPlay' to 'Empty' has no "
              "receiver there"}},
        Case{"sprite_button_action",
             R"({"type": "SpriteRenderer"}, {"type": "SpriteButton", "targetObject": "#m",
                 "ActionDown": "SoundPlay", "ActionUp": "SoundPlya"})",
             {"messages.json: Canvas/Btn / SpriteButton: message 'SoundPlya' to 'Manager' has "
              "no receiver there (did you mean 'SoundPlay'?)"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace bw::test
