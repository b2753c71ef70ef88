#include "platform/pointer.h"

#include <gtest/gtest.h>

#include "platform/physics.h"
#include "support/click_counter.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

// Records the pointer events its object receives, as "down", "drag" and "up", into its own list
// or into `sink` when set (which outlives the component).
class PointerTestLog : public Component {
 public:
  BW_CLASS(PointerTestLog, Component);
  std::vector<std::string> events;
  std::vector<std::string>* sink = &events;
  int count(std::string_view e) const {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
  }
  PointerEvent last;  // the last event, as it came
  void on_pointer_down(const PointerEvent& e) override {
    last = e;
    sink->push_back("down");
  }
  void on_pointer_drag(const PointerEvent&) override { sink->push_back("drag"); }
  void on_pointer_up(const PointerEvent&) override { sink->push_back("up"); }
};

void register_test_classes() {
  Registry::global().add<PointerTestLog>();
  Registry::global().add<ClickCounter>();
}

class PointerTest : public ::testing::Test {
 protected:
  PointerTest() {
    register_test_classes();
    world.camera();
  }

  // Makes a pressable object with a default box, half a unit to each side. The sprite is there for
  // its sorting order, which decides between targets at the same depth.
  PointerTestLog& target(std::string name, Vec3 at, int sorting_order = 0) {
    SceneObject& o = world.object(std::move(name));
    o.transform().set_position(at);
    o.add_component<BoxCollider>();
    o.add_component<SpriteRenderer>().sortingOrder = sorting_order;
    return o.add_component<PointerTestLog>();
  }

  // A 1.4 x 1.4 picture with a collider of its size, turned and scaled as given.
  PointerTestLog& picture(std::string name, Vec3 at, Vec3 euler, Vec3 scale = {1, 1, 1}) {
    PointerTestLog& t = target(std::move(name), at);
    t.object().get_component<SpriteRenderer>()->sprite = Sprite::named("button_level_1");
    t.object().get_component<BoxCollider>()->size = {1.4f, 1.4f, 0.2f};
    t.transform().set_local_euler_angles(euler);
    t.transform().set_local_scale(scale);
    return t;
  }

  TestWorld world;
};

TEST_F(PointerTest, APressReachesTheDrawnPictureOfItsColliderOnly) {
  struct Case {
    Vec3 euler, scale;
    Vec2 tap;
    bool reached;
  };
  const Case cases[] = {
      {{0, 0, 0}, {1, 1, 1}, {0.6f, 0}, true},
      {{0, 60, 0}, {1, 1, 1}, {0.6f, 0}, false},  // drawn half width 0.35
      {{0, 60, 0}, {1, 1, 1}, {0.3f, 0.6f}, true},
      {{0, 90, 0}, {1, 1, 1}, {0, 0}, false},  // edge-on: nothing is drawn
      {{90, 0, 0}, {1, 1, 1}, {0, 0}, false},
      {{60, 0, 0}, {1, 1, 1}, {0, 0.6f}, false},
      {{0, 0, 45}, {1, 1, 1}, {0.9f, 0}, true},  // the corner turned onto the x axis
      {{0, 0, 0}, {0.5f, 1, 1}, {0.6f, 0}, false},
      {{0, 180, 0}, {1, 1, 1}, {0.6f, 0.6f}, true},  // seen from behind, drawn mirrored
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "turned " << c.euler.x << "/" << c.euler.y << "/" << c.euler.z << ", scale x "
                 << c.scale.x << ", tap at " << c.tap.x << " " << c.tap.y);
    // Each case apart from the others, in rows of five.
    const Vec2 at{-6.0f + 3.0f * static_cast<float>(i % 5), i < 5 ? 2.5f : -2.5f};
    PointerTestLog& t = picture("Button" + std::to_string(i++), {at.x, at.y, 0}, c.euler, c.scale);
    world.tap(at + c.tap);
    EXPECT_EQ(t.count("down"), c.reached ? 1 : 0);
  }
}

TEST_F(PointerTest, AClippedPictureNeitherTakesNorBlocksThePress) {
  PointerTestLog& behind = target("Behind", {0, 0, 2});
  behind.object().get_component<BoxCollider>()->size = {3, 3, 1};
  picture("TurnedInFront", {0, 0, 0}, {0, 60, 0});
  world.tap({0.6f, 0});
  EXPECT_EQ(behind.count("down"), 1);
}

TEST_F(PointerTest, PicturesWithoutCollidersBlockNothing) {
  PointerTestLog& t = target("T", {0, 0, 0});
  SceneObject& cover = world.object("Cover");
  cover.transform().set_position({0, 0, -2});
  auto& r = cover.add_component<SpriteRenderer>();
  r.sprite = Sprite::named("button_level_1");
  r.sortingOrder = 50;
  world.tap({0.1f, 0.1f});
  EXPECT_EQ(t.count("down"), 1);
}

TEST_F(PointerTest, APressOutsideTheViewReachesNothingButAHoldBegunInsideFollowsAnywhere) {
  // The view is 5 * 16 / 9 = 8.89 units to each side; the collider reaches beyond it.
  PointerTestLog& t = target("Edge", {8.5f, 0, 0});
  t.object().get_component<BoxCollider>()->size = {4, 4, 1};
  for (Vec2 outside : {Vec2{9.2f, 0}, Vec2{8.5f, 5.4f}, Vec2{8.5f, -5.4f}}) {
    world.tap(outside);
    EXPECT_TRUE(t.events.empty()) << outside.x << " " << outside.y;
  }
  world.press({8.6f, 0});
  world.frames(1);
  world.move({14, 9});
  world.frames(1);
  world.release();
  world.frames(1);
  EXPECT_EQ(t.events, (std::vector<std::string>{"down", "drag", "up"}));
}

TEST_F(PointerTest, ThePressEventCarriesTheScreenPointTheWorldPointAndTheHit) {
  PointerTestLog& t = target("T", {1, 1, 0});
  world.press({1.2f, 0.8f});
  world.frames(1);
  const Vec2 screen = world.to_screen({1.2f, 0.8f});
  EXPECT_NEAR(t.last.screen.x, screen.x, 1e-3f);
  EXPECT_NEAR(t.last.screen.y, screen.y, 1e-3f);
  EXPECT_NEAR(t.last.world.x, 1.2f, 1e-4f);
  EXPECT_NEAR(t.last.world.y, 0.8f, 1e-4f);
  EXPECT_EQ(t.last.collider(), t.object().get_component<BoxCollider>());
  const PointerEvent* press = world.engine().service<Pointer>().press_this_frame();
  ASSERT_NE(press, nullptr);
  EXPECT_EQ(press->collider(), t.last.collider());
  world.frames(1);
  EXPECT_EQ(world.engine().service<Pointer>().press_this_frame(), nullptr);
}

TEST_F(PointerTest, ANearer2DColliderTakesThePressFromA3DOne) {
  PointerTestLog& box = target("Box", {0, 0, 0});
  SceneObject& flat = world.object("Flat");
  flat.transform().set_position({0, 0, -3});
  flat.add_component<BoxCollider2D>();
  auto& flat_log = flat.add_component<PointerTestLog>();
  world.tap({0.1f, 0.1f});
  EXPECT_EQ(flat_log.count("down"), 1);
  EXPECT_EQ(box.count("down"), 0);
}

TEST_F(PointerTest, PressDragAndReleaseGoToTheNearestColliderWhereverThePointerGoes) {
  PointerTestLog& front = target("Front", {0, 0, 0});
  PointerTestLog& back = target("Back", {0, 0, 3});
  world.press({0.2f, 0.2f});
  world.frames(1);
  EXPECT_EQ(front.events, std::vector<std::string>{"down"});
  world.move({4, 4});  // far off the collider
  world.frames(2);
  world.release();
  world.frames(2);
  // One move but two drags: a held target gets one for each frame, moved or not. The release frame
  // brings only the up, and the frame after it nothing.
  EXPECT_EQ(front.events, (std::vector<std::string>{"down", "drag", "drag", "up"}));
  EXPECT_TRUE(back.events.empty());
  EXPECT_EQ(world.engine().service<Pointer>().held_object(), nullptr);
}

TEST_F(PointerTest, AtEqualDepthTheHigherSortingOrderWins) {
  PointerTestLog& low = target("Low", {0, 0, 0}, 3);
  PointerTestLog& high = target("High", {0.3f, 0, 0}, 7);
  // Low spans x -0.5 to 0.5 and High -0.2 to 0.8, so 0.1 lies on both, at the same depth.
  world.tap({0.1f, 0});
  EXPECT_EQ(high.count("down"), 1);
  EXPECT_EQ(low.count("down"), 0);
}

// Colliders alike in depth and sorting order (a stack of copies): the press goes to the first
// found, however many lie under it, 3D or 2D.
TEST_F(PointerTest, AmongAlikeCollidersThePressGoesToTheFirstHoweverManyThereAre) {
  for (const int count : {2, 40, 100}) {
    for (const bool flat : {false, true}) {
      SCOPED_TRACE(::testing::Message() << count << (flat ? " 2D" : " 3D") << " colliders");
      TestWorld stack;
      stack.camera();
      std::vector<PointerTestLog*> logs;
      for (int i = 0; i < count; ++i) {
        SceneObject& o = stack.object("Copy" + std::to_string(i));
        if (flat)
          o.add_component<BoxCollider2D>();
        else
          o.add_component<BoxCollider>();
        logs.push_back(&o.add_component<PointerTestLog>());
      }
      stack.tap({0.1f, 0.1f});
      std::vector<int> pressed;
      for (int i = 0; i < count; ++i)
        if (logs[static_cast<size_t>(i)]->count("down") > 0) pressed.push_back(i);
      EXPECT_EQ(pressed, std::vector<int>{0});
    }
  }
}

// The drag starts on empty ground and ends over the target. Arriving with the pointer already down
// is not a press, so even the release is not reported.
TEST_F(PointerTest, APressOnNothingReachesNoOne) {
  PointerTestLog& t = target("T", {0, 0, 0});
  world.drag({3, 3}, {0, 0});
  EXPECT_TRUE(t.events.empty());
}

TEST_F(PointerTest, AComponentRemovedWhileHeldGetsNothingMoreAndOneAddedGetsNothing) {
  PointerTestLog& stays = target("T", {0, 0, 0});
  SceneObject& o = stays.object();
  std::vector<std::string> removed_events;
  PointerTestLog& removed = o.add_component<PointerTestLog>();
  // This component is removed halfway, so its events go to a list that is still there to be read
  // at the end.
  removed.sink = &removed_events;
  world.press({0, 0});
  world.frames(1);
  o.remove_component(removed);
  // Joins while the object is held. It had no down, so it must get no drag or up either.
  PointerTestLog& added = o.add_component<PointerTestLog>();
  world.frames(1);
  world.release();
  world.frames(1);
  EXPECT_EQ(removed_events, std::vector<std::string>{"down"});
  EXPECT_TRUE(added.events.empty());
  EXPECT_EQ(stays.events, (std::vector<std::string>{"down", "drag", "up"}));
}

TEST_F(PointerTest, ACancelledTouchReleasesThePointer) {
  PointerTestLog& t = target("T", {0, 0, 0});
  world.touch_begin(4, {0, 0});
  world.frames(1);
  world.touch_move(4, {1, 1});
  world.frames(1);
  world.touch_cancel(4);
  world.frames(1);
  // To the target a cancel looks like an ordinary release: it still gets its up, so nothing stays
  // held.
  EXPECT_EQ(t.events, (std::vector<std::string>{"down", "drag", "up"}));
}

class UIClickTest : public PointerTest {
 protected:
  // Builds a 2 by 1 button under a canvas of its own, whose order decides which button is in
  // front. The canvas name is made before name is moved from. The listener keeps a reference to
  // the counter, which must therefore exist as long as the button can be clicked.
  UIButton& button(std::string name, Vec3 at, int canvas_order, ClickCounter& target) {
    SceneObject& canvas = world.object(name + " Canvas");
    canvas.add_component<Canvas>().sortingOrder = canvas_order;
    SceneObject& o = world.object(std::move(name), &canvas);
    o.transform().set_position(at);
    UIButton& b = o.add_component<UIButton>();
    b.size = {2, 1};
    b.add_listener([&target] { target.Click(); });
    return b;
  }
  ClickCounter& counter(std::string name) {
    return world.object(std::move(name)).add_component<ClickCounter>();
  }
};

TEST_F(UIClickTest, AReleaseOverThePressedButtonClicksIt) {
  ClickCounter& c = counter("Counter");
  button("Play", {0, 0, 0}, 0, c);
  // Just inside the corner: the button reaches 1 to each side and 0.5 up and down.
  world.tap({0.9f, 0.4f});
  EXPECT_EQ(c.clicks, 1);
  world.drag({0, 0}, {3, 0});  // released off the button
  EXPECT_EQ(c.clicks, 1);
  world.drag({3, 0}, {0, 0});  // pressed elsewhere, released over it
  EXPECT_EQ(c.clicks, 1);
}

TEST_F(UIClickTest, TheFrontMostButtonUnderThePointerTakesTheClick) {
  ClickCounter& under = counter("Under");
  ClickCounter& over = counter("Over");
  button("Lower", {0, 0, 0}, 1, under);
  button("Upper", {0.5f, 0, 0}, 5, over);
  // Lower spans x -1 to 1 and Upper -0.5 to 1.5, so 0.2 is on both and the higher canvas order
  // wins.
  world.tap({0.2f, 0});
  EXPECT_EQ(over.clicks, 1);
  EXPECT_EQ(under.clicks, 0);
  world.tap({-0.8f, 0});  // only the lower one is here
  EXPECT_EQ(under.clicks, 1);
}

// Each row switches off one of the three flags and leaves the other two on, so a failure points at
// a single cause.
struct IgnoredButton {
  const char* name;
  bool interactable;
  bool enabled;
  bool active;
};

class IgnoredButtonTest : public UIClickTest,
                          public ::testing::WithParamInterface<IgnoredButton> {};

// Both buttons cover the same place, so the tap must pass through the ignored one and click the
// one below.
TEST_P(IgnoredButtonTest, IsNotClickedAndDoesNotHideTheOneBelow) {
  const IgnoredButton& p = GetParam();
  ClickCounter& under = counter("Under");
  ClickCounter& over = counter("Over");
  button("Lower", {0, 0, 0}, 1, under);
  UIButton& top = button("Upper", {0, 0, 0}, 5, over);
  top.interactable = p.interactable;
  top.set_enabled(p.enabled);
  top.object().set_active(p.active);
  world.tap({0, 0});
  EXPECT_EQ(over.clicks, 0);
  EXPECT_EQ(under.clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Pointer, IgnoredButtonTest,
                         ::testing::Values(IgnoredButton{"NotInteractable", false, true, true},
                                           IgnoredButton{"Disabled", true, false, true},
                                           IgnoredButton{"Inactive", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bw::test
