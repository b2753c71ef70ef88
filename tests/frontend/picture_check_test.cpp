// A window redraws only when its picture changes, and only where: what counts as a change.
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
    window.layout.view = {0, 0, 1280, 720, 1};
  }
  // Whether the picture is drawn (and then shown).
  bool changed(bool overlay = false, int width = 1280, int height = 720) {
    const PictureCheck::Screen screen{window, width, height, overlay};
    if (!check.differs(list, screen)) return false;
    check.shown(list, {}, screen);
    return true;
  }

  std::string text = "Play";
  DrawList list;
  AdsWindowLayout window;
  WindowLayout& layout = window.layout;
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
        window.on_screen.push_back({"top", AdSize::smart, AdPosition::top, false});
      },
      [&] { window.on_screen[0].loaded = true; },  // the black strip now shows its banner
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
  EXPECT_TRUE(changed(false, 1920, 1080));
  EXPECT_FALSE(changed(false, 1920, 1080));
  check.forget();
  EXPECT_TRUE(changed(false, 1920, 1080));
}

}  // namespace
}  // namespace bw
