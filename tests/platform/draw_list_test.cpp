/*
 * Checks how build_draw_list turns a scene into a sorted list of items measured in screen pixels.
 * The tests fill a small world, build the list, then read back places, sizes, order and layers.
 * The fixture holds a single list that is refilled by each build, so what a test reads from it
 * describes the latest build and not later changes to the scene.
 */
#include "platform/detail/draw_list.h"

#include <gtest/gtest.h>

#include "platform/particles.h"
#include "support/test_world.h"

namespace bw {
namespace {

using test::TestWorld;

// A world of 1280x720 pixels seen by a camera of half-height 5: 72 pixels per unit.
class DrawListTest : public ::testing::Test {
 protected:
  // The sprite size is registered by name before a test asks for that sprite. At 72 pixels per
  // unit, 2x1 units come out as 144x72 pixels.
  DrawListTest() {
    world.camera(5);
    set_sprite_size("draw_test_2x1", {2, 1});
  }
  // The returned reference lets a test change the renderer after it is set up; nothing is drawn
  // until build() runs.
  SpriteRenderer& sprite(const char* name, Vec3 position, SceneObject* parent = nullptr) {
    SceneObject& o = world.object(name, parent);
    o.transform().set_local_position(position);
    SpriteRenderer& r = world.add<SpriteRenderer>(o);
    r.sprite = Sprite::named("draw_test_2x1");
    return r;
  }
  const DrawList& build() {
    build_draw_list(world.engine(), list);
    return list;
  }
  // Builds the list afresh, so a test may read list.items right after this call. Text items are
  // told by their words and the others by their sprite's name, which is empty for an image without
  // a sprite.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const DrawItem& item : build().items)
      out.push_back(item.text ? *item.text : item.sprite.name());
    return out;
  }

  TestWorld world;
  DrawList list;
};

TEST_F(DrawListTest, PlacesSpritesInScreenPixels) {
  // One unit right and two up give 72 and 144 pixels from the screen's middle at 640, 360; y grows
  // upwards. The width is 2 * 1.5 * 72 = 216, measured along the sprite's own axis, so the turn of
  // 30 degrees does not change it.
  SpriteRenderer& r = sprite("A", {1, 2, 0});
  r.transform().set_local_euler_angles({0, 0, 30});
  r.transform().set_local_scale({1.5f, 1, 1});
  ASSERT_EQ(build().items.size(), 1u);
  const DrawItem& item = list.items[0];
  EXPECT_TRUE(list.has_camera);
  EXPECT_FLOAT_EQ(item.center.x, 640 + 72);
  EXPECT_FLOAT_EQ(item.center.y, 360 + 144);
  EXPECT_NEAR(item.size.x, 2 * 1.5f * 72, 1e-3);
  EXPECT_NEAR(item.size.y, 72, 1e-3);
  EXPECT_NEAR(item.rotation, 30, 1e-3);
  EXPECT_FALSE(item.flip_x || item.flip_y);
}

TEST_F(DrawListTest, MirroringTurnsAndScalesFlipThePicture) {
  struct Case {
    Vec3 euler, scale;
    bool flip_x_field;
    bool shows_mirrored;  // left and right swapped on screen
  };
  const Case cases[] = {
      {{0, 180, 0}, {1, 1, 1}, false, true},   // turned about y
      {{0, 0, 0}, {-1, 1, 1}, false, true},    // negative scale
      {{0, 180, 0}, {1, 1, 1}, true, false},   // the flip and the turn cancel out
      {{180, 0, 0}, {1, 1, 1}, false, false},  // upside down, not mirrored left to right
  };
  for (const Case& c : cases) {
    SpriteRenderer& r = sprite("A", {});
    r.transform().set_local_euler_angles(c.euler);
    r.transform().set_local_scale(c.scale);
    r.flipX = c.flip_x_field;
    ASSERT_EQ(build().items.size(), 1u);
    const DrawItem& item = list.items[0];
    // On screen the picture's x axis points along rotation; a flip reverses it.
    float x_axis = std::cos(radians(item.rotation)) * (item.flip_x ? -1.0f : 1.0f);
    float y_axis = std::cos(radians(item.rotation)) * (item.flip_y ? -1.0f : 1.0f);
    EXPECT_EQ(x_axis < 0, c.shows_mirrored) << c.euler.x << " " << c.euler.y << " " << c.scale.x;
    EXPECT_EQ(y_axis < 0, c.euler.x == 180) << c.euler.x << " " << c.euler.y;
    // The size stays positive even under a scale of -1; mirroring is carried by the flips and the
    // rotation.
    EXPECT_NEAR(item.size.x, 144, 1e-2);
    // The sprite must be gone before the next case, which expects exactly one item in the list.
    world.engine().destroy(r.object());
    world.frames(1);
  }
}

TEST_F(DrawListTest, SortsBySortingOrderThenDepthThenHierarchy) {
  // Created before far_high yet expected after it: within one sorting order the greater depth
  // comes first, so nearer sprites are painted over farther ones.
  sprite("near_high", {0, 0, -1}).sortingOrder = 2;
  sprite("far_high", {0, 0, 3}).sortingOrder = 2;
  // The nearest sprite of all still comes first, since sorting order outweighs depth.
  sprite("low", {0, 0, -5}).sortingOrder = -1;
  sprite("first_at_zero", {});
  sprite("second_at_zero", {});
  build();
  ASSERT_EQ(list.items.size(), 5u);
  std::vector<float> depths;
  std::vector<int> orders;
  std::vector<uint32_t> sequence;
  for (const DrawItem& item : list.items) {
    orders.push_back(item.order);
    depths.push_back(item.depth);
    sequence.push_back(item.sequence);
  }
  EXPECT_EQ(orders, (std::vector<int>{-1, 0, 0, 2, 2}));
  EXPECT_EQ(depths, (std::vector<float>{-5, 0, 0, 3, -1}));
  // Equal order and equal depth leave only the sequence number to decide, which keeps the two
  // sprites from swapping places between builds.
  EXPECT_LT(sequence[1], sequence[2]);
}

TEST_F(DrawListTest, LeavesOutWhatDoesNotShow) {
  sprite("shown", {});
  sprite("disabled", {}).set_enabled(false);
  sprite("no sprite", {}).sprite = Sprite();
  SpriteRenderer& hidden = sprite("inactive", {});
  hidden.object().set_active(false);
  // UI components need a canvas above them to be drawn; this object has no parent at all.
  SceneObject& lone = world.object("ui without canvas");
  world.add<UIImage>(lone);
  world.add<UIText>(lone).text = "hello";
  EXPECT_EQ(build().items.size(), 1u);
}

TEST_F(DrawListTest, WithoutACameraNothingIsDrawn) {
  // The fixture's own world already has a camera, so this case needs a second world without one.
  TestWorld empty;
  SceneObject& o = empty.object("A");
  empty.add<SpriteRenderer>(o).sprite = Sprite::named("draw_test_2x1");
  build_draw_list(empty.engine(), list);
  EXPECT_FALSE(list.has_camera);
  EXPECT_TRUE(list.items.empty());
}

TEST_F(DrawListTest, CanvasesDrawOverTheWorldThroughTheirCamera) {
  // A second camera looks elsewhere; the screen-space-camera canvas shows through it.
  SceneObject& ui_cam_object = world.object("UI Camera");
  ui_cam_object.transform().set_position({100, 0, -10});
  Camera& ui_cam = world.add<Camera>(ui_cam_object);
  // Half-height 10 makes 720 / 20 = 36 pixels per unit, half the main camera's scale, so the
  // numbers below show which camera was used.
  ui_cam.orthographicSize = 10;

  SceneObject& overlay = world.object("Overlay");
  world.add<Canvas>(overlay).renderMode = RenderMode::ScreenSpaceOverlay;
  SceneObject& overlay_text = world.object("Hello", &overlay);
  world.add<UIText>(overlay_text).text = "overlay";

  SceneObject& canvas = world.object("Canvas");
  Canvas& c = world.add<Canvas>(canvas);
  c.renderMode = RenderMode::ScreenSpaceCamera;
  c.worldCamera = &ui_cam;
  SceneObject& button = world.object("Button", &canvas);
  // One unit right of the UI camera and two above its centre. Seen through the main camera it
  // would lie far off the screen.
  button.transform().set_position({101, 2, 0});
  UIImage& image = world.add<UIImage>(button);
  image.size = {2, 2};
  image.set_fill_amount(0.25f);
  image.fillMethod = FillMethod::Vertical;

  // Even a high sorting order does not lift a world sprite above a canvas: the layer is compared
  // first.
  sprite("world", {}).sortingOrder = 1000;
  EXPECT_EQ(names(), (std::vector<std::string>{"draw_test_2x1", "", "overlay"}));
  const DrawItem& item = list.items[1];
  EXPECT_EQ(item.layer, DrawLayer::camera_canvas);
  EXPECT_FLOAT_EQ(item.center.x, 640 + 36);  // 36 pixels per unit through the UI camera
  EXPECT_FLOAT_EQ(item.center.y, 360 + 72);
  EXPECT_FLOAT_EQ(item.size.x, 72);
  EXPECT_TRUE(item.filled);  // a fill amount below 1 fills even a simple image
  EXPECT_FLOAT_EQ(item.fill_amount, 0.25f);
  EXPECT_EQ(item.fill_method, FillMethod::Vertical);
  EXPECT_EQ(list.items[2].layer, DrawLayer::overlay_canvas);
}

TEST_F(DrawListTest, ParticleBurstsShowWhilePlaying) {
  SceneObject& o = world.object("Sparkles");
  o.transform().set_position({-1, 0, 0});
  ParticleSystem& p = world.add<ParticleSystem>(o);
  p.duration = 0.5f;
  p.count = 12;
  world.frames(1);
  EXPECT_TRUE(build().items.empty());
  p.play();
  // The whole burst is one item that carries its count and age. The tolerance on the age is a
  // little more than one frame of 1/60 second.
  world.seconds(0.25);
  ASSERT_EQ(build().items.size(), 1u);
  EXPECT_EQ(list.items[0].kind, DrawKind::particles);
  EXPECT_EQ(list.items[0].count, 12);
  EXPECT_NEAR(list.items[0].age, 0.25, 0.02);
  EXPECT_FLOAT_EQ(list.items[0].center.x, 640 - 72);
  // 0.25 + 0.3 seconds is past the duration of 0.5, so the burst has ended.
  world.seconds(0.3);
  EXPECT_TRUE(build().items.empty());
}

}  // namespace
}  // namespace bw
