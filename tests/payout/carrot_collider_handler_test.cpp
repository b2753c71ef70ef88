/*
 * Checks the box that takes carrots in the pay-out pop-up: which names count as a carrot, what
 * each drop does to the manager's count, the box's pictures and the particles, and which objects
 * are ignored. The pop-up tests share one route: a customer is served before the scene loads, the
 * manager completes the process directly, and the panel that appears has the carrots under child 1
 * and the box as child 2.
 */
#include "payout/carrot_collider_handler.h"

#include <gtest/gtest.h>

#include "payout_support.h"

namespace bw::test {
namespace {

TEST(CarrotNames, OnlyCaritDragOneToSeven) {
  for (const char* yes : {"CaritDrag1", "CaritDrag4", "CaritDrag7"})
    EXPECT_TRUE(CarrotColliderHandler::is_carrot_name(yes)) << yes;
  // The whole name has to match: one digit from 1 to 7 straight after the prefix, with no sign,
  // leading zero, trailing space or clone suffix, and in the same case.
  for (const char* no :
       {"CaritDrag", "CaritDrag0", "CaritDrag8", "CaritDrag10", "CaritDrag01", "CaritDrag-1",
        "CaritDrag+1", "CaritDrag1 ", "CaritDrag1(Clone)", "caritdrag1", "Carrot1", ""})
    EXPECT_FALSE(CarrotColliderHandler::is_carrot_name(no)) << no;
}

struct CarrotBoxTest : PayOutTest {
  // Opens a pop-up the way the scanner does.
  SceneObject& open_pop_up() {
    serve("Customer1", 4);
    load();
    world.seconds(0.2);
    // Called directly, which skips the intake, switch, belt and scanner that normally lead here.
    manager().CompleteTheProcess();
    world.seconds(0.35);
    return *world.get("PopUps").child(0);
  }
};

TEST_F(CarrotBoxTest, EveryCarrotCountsAndTheLastOneClosesThePopUp) {
  SceneObject& panel = open_pop_up();
  SceneObject& box = *panel.child(2);
  const int asked = manager()._totalCarrot;
  std::vector<SceneObject*> carrots = open_carrots();
  ASSERT_EQ(static_cast<int>(carrots.size()), asked);
  for (int i = 0; i < asked; ++i) {
    SCOPED_TRACE(i);
    // Held as a Ref because the carrot is destroyed during this pass; the Ref then turns false,
    // where a bare pointer would dangle.
    Ref<SceneObject> carrot = carrots[static_cast<size_t>(i)]->ref();
    world.drag(at(*carrot), at(box), 0.2);
    EXPECT_EQ(world.particles("LevelComplPart"), i + 1) << "every carrot, the last one included";
    EXPECT_TRUE(box.child(i)->active_self());
    // The count falls back to 0 with the last carrot: when 3 are asked it reads 1, 2, 0.
    EXPECT_EQ(manager()._CarrotCount, i + 1 == asked ? 0 : i + 1);
    EXPECT_TRUE(carrot) << "still there for a tenth of a second";
    world.seconds(0.1);
    EXPECT_FALSE(carrot);
  }
  if (asked < 7) {
    EXPECT_FALSE(box.child(asked)->active_self()) << "one shown per carrot received";
  }
  world.seconds(1.4);
  EXPECT_EQ(world.get("PopUps").child_count(), 0);
}

TEST_F(CarrotBoxTest, OtherObjectsEnteringTheBoxChangeNothing) {
  SceneObject& panel = open_pop_up();
  SceneObject& box = *panel.child(2);
  for (const char* name : {"CaritDrag8", "CaritDrag", "CaritDrag0", "Carrot1"}) {
    SCOPED_TRACE(name);
    SceneObject& stray = world.object(name);
    // One frame 300 units above the box makes the later move a fresh entry into it.
    stray.transform().set_position(box.transform().position() + Vec3{0, 300, 0});
    stray.add_component<BoxCollider>().size = {40, 40, 10};
    world.frames(1);
    stray.transform().set_position(box.transform().position());
    world.frames(2);
    EXPECT_EQ(manager()._CarrotCount, 0);
    EXPECT_EQ(world.particles("LevelComplPart"), 0);
    EXPECT_FALSE(stray.destroyed());
    world.engine().destroy(stray);
  }
  // The box on an object of another name counts nothing either.
  box.set_name("boxinner");
  world.drag(at(*open_carrots()[0]), at(box), 0.2);
  EXPECT_EQ(manager()._CarrotCount, 0);
}

}  // namespace
}  // namespace bw::test
