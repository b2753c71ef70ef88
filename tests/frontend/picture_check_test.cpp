// A window redraws only when its picture changes: what counts as a change.
#include "frontend/picture_check.h"

#include <gtest/gtest.h>

#include <functional>

namespace bw {
namespace {

class PictureCheckTest : public ::testing::Test {
 protected:
  PictureCheckTest() {
    DrawItem sprite;
    sprite.center = {100, 200};
    sprite.size = {64, 64};
    DrawItem label;
    label.kind = DrawKind::text;
    label.text = &text;
    list.items = {sprite, label};
    layout.view = {0, 0, 1280, 720, 1};
  }
  bool changed(bool overlay = false) { return check.changed(list, layout, 1280, 720, overlay); }

  std::string text = "Play";
  DrawList list;
  WindowLayout layout;
  PictureCheck check;
};

TEST_F(PictureCheckTest, TheSamePictureIsDrawnOnce) {
  EXPECT_TRUE(changed());
  EXPECT_FALSE(changed());
  EXPECT_FALSE(changed());
}

TEST_F(PictureCheckTest, AnyChangeOfWhatIsDrawnIsSeen) {
  const std::vector<std::function<void()>> changes = {
      [&] { list.items[0].center.x += 0.5f; },
      [&] { text = "Pl4y"; },  // the same string, its letters changed in place
      [&] { list.items[1].color.a = 0.5f; },
      [&] { list.items.pop_back(); },
      [&] {
        list.background = {1, 1, 1, 1};
      },
      [&] {
        layout.banners.push_back({0, 0, 1280, 60});
      },
      [&] { layout.view.y = 60; },
  };
  ASSERT_TRUE(changed());
  for (size_t i = 0; i < changes.size(); ++i) {
    changes[i]();
    EXPECT_TRUE(changed()) << "change " << i;
    EXPECT_FALSE(changed()) << "change " << i;
  }
}

TEST_F(PictureCheckTest, AnOverlayIsAlwaysDrawnAndWipedAfterwards) {
  ASSERT_TRUE(changed());
  EXPECT_TRUE(changed(true));
  EXPECT_TRUE(changed(true));
  EXPECT_TRUE(changed());  // the ad's card must leave the screen
  EXPECT_FALSE(changed());
}

TEST_F(PictureCheckTest, ANewTargetSizeOrALostPictureIsDrawnAgain) {
  ASSERT_TRUE(changed());
  EXPECT_TRUE(check.changed(list, layout, 1920, 1080, false));
  EXPECT_FALSE(check.changed(list, layout, 1920, 1080, false));
  check.forget();
  EXPECT_TRUE(check.changed(list, layout, 1920, 1080, false));
}

}  // namespace
}  // namespace bw
