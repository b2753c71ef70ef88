// Scene files that once crashed or hung the loader are refused with a message saying where.
#include <gtest/gtest.h>

#include <string>

#include "support/test_world.h"

namespace bw::robust {
namespace {

// Brackets only, with no value inside: nested(2) is `[[]]`.
std::string nested(int depth) {
  return std::string(static_cast<size_t>(depth), '[') +
         std::string(static_cast<size_t>(depth), ']');
}

// A template whose object holds two uses of itself: 2^depth objects if nothing stopped it.
std::string doubling_template(int children) {
  // A comma goes before each use but the first, so the list stays valid JSON and the refusal can
  // only come from the nesting.
  std::string uses;
  for (int i = 0; i < children; ++i)
    uses += std::string(i ? "," : "") + "{\"name\":\"c\",\"template\":\"A\"}";
  return R"({"templates":[{"name":"A","children":[)" + uses + R"(]}],"objects":[]})";
}

TEST(RobustSceneLoader, DamagedFilesAreRefusedWithAMessage) {
  // `error` is a part of the first message, so it may leave out the ending. The numbers fail at
  // different stages: 1e400 is too large for a double and stops the JSON parser, while 1e300 and
  // 1e39 parse but exceed a float. 18446744073709551615 fits 64 unsigned bits but not the 32-bit
  // field.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {R"({"objects":[{"name":5}]})", "t.json: object: every object needs a non-empty \"name\""},
      {R"({"templates":[{"name":"A","components":[{"type":"Camera"}]}],)"
       R"("objects":[{"name":"x","template":"A","components":[{"type":5}]}]})",
       "t.json: x: each component needs a \"type\""},
      {R"({"templates":[{"name":"A","children":[{"name":"c","template":"A"}]}],)"
       R"("objects":[{"name":"x","template":"A"}]})",
       "t.json: c: objects nest too deeply (a template that contains itself?)"},
      {doubling_template(2), "t.json: c: objects nest too deeply"},
      {R"({"objects":[{"name":"x","components":[{"type":"Camera","orthographicSize":)" +
           nested(200) + "}]}]}",
       "t.json: values nest more than 128 deep"},
      {R"({"objects":[{"name":"x","position":[1e300,0,0]}]})",
       "t.json: x: \"position\" must be [x, y] or [x, y, z]"},
      {R"({"objects":[{"name":"x","scale":1e39}]})", "t.json: x: \"scale\" must be a number"},
      {R"({"objects":[{"name":"x","components":[{"type":"Camera","orthographicSize":1e400}]}]})",
       "t.json: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
      {R"({"objects":[{"name":"x","components":[{"type":"SpriteRenderer",)"
       R"("sortingOrder":18446744073709551615}]}]})",
       "field 'sortingOrder': expected an integer out of the 32-bit range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 200));
    // A new world for each case, so nothing left by one refused file can affect the next.
    test::TestWorld world;
    const SceneLoadResult result = world.load_text(c.text, "t.json");
    EXPECT_FALSE(result.ok);
    // Must be an ASSERT, since front() on an empty list is undefined; it ends the whole test, not
    // just this case.
    ASSERT_FALSE(result.errors.empty());
    EXPECT_NE(result.errors.front().find(c.error), std::string::npos) << result.errors.front();
  }
}

}  // namespace
}  // namespace bw::robust
