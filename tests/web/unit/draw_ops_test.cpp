/*
 * Checks the flat float records that DrawOps makes from a DrawList and a Viewport. The fixture
 * supplies the asset manifests, a list with a background and an unscaled view. A test fills the
 * list, calls draw, then reads the result back through ops and field. Record 0 is the frame
 * itself, so what the items draw starts at record 1.
 */
#include "web/draw_ops.h"

#include <gtest/gtest.h>

#include <vector>

namespace bw {
namespace {

class DrawOpsTest : public ::testing::Test {
 protected:
  DrawOpsTest() {
    std::vector<std::string> errors;
    assets = load_asset_manifests(BW_ASSETS_DIR, errors);
    list.has_camera = true;
    list.background = {0.2f, 0.4f, 0.6f, 1};
  }
  DrawItem sprite(const char* name, int order, Vec2 centre = {640, 360}) {
    DrawItem item;
    item.sprite = Sprite::named(name);
    item.order = order;
    item.center = centre;
    item.size = {100, 50};
    return item;
  }
  // The ops of the records, in order.
  std::vector<int> ops(const DrawOps& d) {
    std::vector<int> out;
    for (int i = 0; i < d.count(); ++i) out.push_back(static_cast<int>(field(d, i, 0)));
    return out;
  }
  // Records lie end to end in one float array, kRecordFloats apart, and index 0 of each holds its
  // op. The record must be below d.count().
  float field(const DrawOps& d, int record, int index) {
    return d.records()[record * DrawOps::kRecordFloats + index];
  }

  AssetManifest assets;
  DrawList list;
  // At scale 1 with no offset, sizes in the records equal the items' own sizes, so tests compare
  // them directly.
  Viewport view{0, 0, 1280, 720, 1};
};

TEST_F(DrawOpsTest, AFrameStartsWithTheLetterboxAndTheBackground) {
  DrawOps d(assets);
  // 768 / 1280 gives a scale of 0.6, so the picture is 432 high and (1024 - 432) / 2 = 296 is left
  // above it. Field 5 is that scale; it equals the background's blue only by coincidence.
  const Viewport upright = fit_viewport(768, 1024, screen_size());
  d.draw(list, upright);
  ASSERT_EQ(d.count(), 1);
  EXPECT_EQ(field(d, 0, 0), static_cast<float>(DrawOp::frame));
  EXPECT_FLOAT_EQ(field(d, 0, 2), 296);  // bars above and below
  EXPECT_FLOAT_EQ(field(d, 0, 3), 768);
  EXPECT_FLOAT_EQ(field(d, 0, 5), 0.6f);
  EXPECT_FLOAT_EQ(field(d, 0, 8), 0.6f);  // the background's blue
  EXPECT_EQ(field(d, 0, 10), 1);
}

TEST_F(DrawOpsTest, ASpriteIsOnePieceInCanvasPixelsTurnedClockwise) {
  DrawOps d(assets);
  DrawItem item = sprite("bar_back", 0, {100, 700});
  item.rotation = 30;  // counter-clockwise in the engine
  item.color = {1, 0.5f, 0.25f, 0.8f};
  list.items = {item};
  d.draw(list, view);
  ASSERT_EQ(ops(d), (std::vector<int>{1, 2}));
  EXPECT_EQ(d.sprite_file(static_cast<int>(field(d, 1, 1))), "assets/sprites/bar_back.svg");
  EXPECT_FLOAT_EQ(field(d, 1, 2), 100);
  // The engine's y grows upward, so 700 becomes 720 - 700 = 20, and the rotation changes sign with
  // it.
  EXPECT_FLOAT_EQ(field(d, 1, 3), 20);  // y down
  EXPECT_FLOAT_EQ(field(d, 1, 4), -30);
  // The piece is placed relative to the sprite's centre, so its left edge is -100 / 2.
  EXPECT_FLOAT_EQ(field(d, 1, 5), -50);
  EXPECT_FLOAT_EQ(field(d, 1, 7), 100);
  EXPECT_FLOAT_EQ(field(d, 1, 16), 0.8f);
}

TEST_F(DrawOpsTest, AWrappedTextureIsTwoPiecesThatMeetInTheMiddle) {
  DrawOps d(assets);
  DrawItem item = sprite("bar_back", 0);
  item.texture_offset = {0.5f, 0};
  list.items = {item};
  d.draw(list, view);
  ASSERT_EQ(ops(d), (std::vector<int>{1, 2, 2}));
  // Only the sum of the widths is held to the sprite's 100, not where the split falls.
  EXPECT_FLOAT_EQ(field(d, 1, 7) + field(d, 2, 7), 100);
  EXPECT_FLOAT_EQ(field(d, 1, 9), 0.5f);  // the left half shows the texture's right half
}

TEST_F(DrawOpsTest, AMaskKeepsWhatLiesBelowItsBackAndCutsItBackIn) {
  DrawOps d(assets);
  DrawItem mask = sprite("bar_back", 2);
  mask.kind = DrawKind::mask;
  // With the back at order 0, that item is drawn before keep, and the one at order 1 falls between
  // keep and the cut.
  mask.mask_back = 0;
  list.items = {sprite("bar_back", 0), sprite("bar_fill", 1), mask};
  d.draw(list, view);
  using O = DrawOp;
  const std::vector<int> want = {int(O::frame), int(O::layer_begin), int(O::image),
                                 int(O::keep),  int(O::image),       int(O::cut_begin),
                                 int(O::image), int(O::cut_end),     int(O::layer_end)};
  EXPECT_EQ(ops(d), want);
  EXPECT_EQ(field(d, 6, 17), DrawOps::kCutFlag);  // the mask draws its opacity only
  EXPECT_EQ(field(d, 6, 13), 0);
  EXPECT_EQ(field(d, 4, 17), 0);
  // The cut's area: the mask's rectangle, a pixel beyond.
  EXPECT_FLOAT_EQ(field(d, 5, 2), 589);
  // 100 wide plus a pixel on either side; the left edge is 640 - 50 - 1 = 589.
  EXPECT_FLOAT_EQ(field(d, 5, 4), 102);
}

TEST_F(DrawOpsTest, ASpriteWithoutAPictureIsAPlaceholderWithItsName) {
  DrawOps d(assets);
  // Sprite ids count from 0, so the count before drawing is the id the unknown name will get.
  const int known = d.sprite_count();
  list.items = {sprite("no_such_picture", 0)};
  d.draw(list, view);
  ASSERT_EQ(ops(d), (std::vector<int>{1, 15, 5}));
  EXPECT_EQ(d.sprite_count(), known + 1);  // named once it is drawn
  EXPECT_EQ(d.sprite_file(known), "");
  // The last record holds a start and a length into the shared text, not the characters
  // themselves.
  const int at = static_cast<int>(field(d, 2, 1)), length = static_cast<int>(field(d, 2, 2));
  EXPECT_EQ(d.text().substr(at, length), "no_such_picture");
}

TEST_F(DrawOpsTest, ParticlesAreDotsThatFadeWithTheirAge) {
  DrawOps d(assets);
  DrawItem burst;
  burst.kind = DrawKind::particles;
  burst.center = {640, 360};
  burst.size = {200, 200};
  burst.count = 12;
  burst.duration = 1;
  burst.age = 0.5f;
  list.items = {burst};
  d.draw(list, view);
  // The frame and one record for each of the 12 particles.
  ASSERT_EQ(d.count(), 13);
  EXPECT_FLOAT_EQ(field(d, 1, 7), 0.5f);  // half its alpha at half its age
  burst.age = 1;
  // The list holds a copy of the item, so the new age counts only once it is put in again. The
  // same DrawOps is reused: draw starts its records afresh.
  list.items = {burst};
  d.draw(list, view);
  EXPECT_EQ(d.count(), 1);  // over
}

}  // namespace
}  // namespace bw
