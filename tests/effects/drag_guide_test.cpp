#include "effects/drag_guide.h"

#include <gtest/gtest.h>

#include "common/keys.h"
#include "game/game_support.h"
#include "platform/physics.h"
#include "platform/pointer.h"

namespace bw::test {
namespace {

using game::Child;
using game::shown;
using game::ui_button_on;
using game::xy;

// A good or carrot that a finger can drag now: active, with its collider on, in the view.
SceneObject* draggable(Engine& e, std::string_view name) {
  const Camera* cam = Camera::main(e);
  for (SceneObject* o : game::all_objects(e)) {
    const BoxCollider* box = o->get_component<BoxCollider>();
    if (o->name() == name && o->active_in_hierarchy() && box && box->enabled() && cam &&
        Pointer::in_view(xy(cam->world_to_screen(o->transform().position()))))
      return o;
  }
  return nullptr;
}

int carrots_left(Engine& e) {
  int n = 0;
  for (int i = 1; i <= 7; ++i) n += draggable(e, "CaritDrag" + std::to_string(i)) ? 1 : 0;
  return n;
}

// The shipped pay-out scene with one served customer: the hand guides the good into the intake
// until it is in, and the first carrot into the box until one is in.
TEST(DragGuide, ThePayOutHandShowsUntilEachDragStepIsDone) {
  TestWorld world(game::game_config());
  world.prefs().set(keys::own("Customer1"), 1);
  world.prefs().set(keys::item1("Customer1"), 3);
  world.load("PayOutScene");
  Child child(world);
  Engine& e = world.engine();

  ASSERT_TRUE(child.wait_until([&] { return draggable(e, "Good1") != nullptr; }, "the good", 5));
  world.frames(1);
  EXPECT_TRUE(shown(e, "GoodHand"));
  const Vec2 before = xy(world.get("GoodHand"));
  world.seconds(0.6);
  EXPECT_NE(xy(world.get("GoodHand")), before);  // it glides toward the intake

  // A finger down anywhere hides it; the step is not done, so it comes back.
  world.press({0, -4.6f});
  world.frames(1);
  EXPECT_FALSE(shown(e, "GoodHand"));
  world.release();
  world.frames(1);
  EXPECT_TRUE(shown(e, "GoodHand"));

  child.drag(xy(*draggable(e, "Good1")), xy(world.get("TriggerPack1")));
  world.frames(1);
  EXPECT_FALSE(shown(e, "GoodHand"));
  EXPECT_FALSE(shown(e, "CarrotHand"));

  ASSERT_TRUE(child.wait_until([&] { return ui_button_on(e, "Swtich2"); }, "the switch", 3));
  ASSERT_TRUE(child.tap("Swtich2"));
  ASSERT_TRUE(child.wait_until([&] { return ui_button_on(e, "BeltBtn"); }, "the belt"));
  ASSERT_TRUE(child.tap("BeltBtn"));
  ASSERT_TRUE(child.wait_until([&] { return ui_button_on(e, "ScannerBtn"); }, "the scanner"));
  ASSERT_TRUE(child.tap("ScannerBtn"));
  EXPECT_FALSE(shown(e, "GoodHand"));  // the good's step stays done
  ASSERT_TRUE(child.wait_until([&] { return carrots_left(e) > 0; }, "the carrots"));
  world.frames(1);
  EXPECT_TRUE(shown(e, "CarrotHand"));

  const int asked = carrots_left(e);
  child.drag(xy(*draggable(e, "CaritDrag1")), xy(*e.find("boxouter")));
  world.seconds(0.2);
  ASSERT_EQ(carrots_left(e), asked - 1);
  EXPECT_FALSE(shown(e, "CarrotHand"));  // done after the first, though carrots are left
}

}  // namespace
}  // namespace bw::test
