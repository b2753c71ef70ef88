/*
 * Drags goods onto market customers and onto the places of factory scene 8, and checks what
 * follows when a good meets its receiver. The market tests read the outcome from the log, the
 * count of shown ideas and the components left on the good; the factory tests read the manager's
 * count and the piece's position. Delays are measured by subtracting two results of `when`, which
 * runs the world until a condition holds.
 */
#include "input/collider_handler.h"

#include <gtest/gtest.h>

#include "factory/factory8_manager.h"
#include "input/drag.h"
#include "market/market_support.h"

namespace bw::test {
namespace {

// Tolerances are counted in frames: 1.5 of them are 0.025 s, so a delay of one second may measure
// 0.975 to 1.025 s.
constexpr double kFrame = 1.0 / 60;

bool open(const CustomerHandler& c) { return bubble_scale(c) > 0.7f; }

SceneObject& good(TestWorld& w, int n) { return w.get("it-" + std::to_string(n)); }

// A good that is neither of the numbers.
int other_than(int a, int b = 0) {
  // Ends after at most three tries, since just two numbers are excluded: a = 1 and b = 2 give 3.
  // The default b = 0 excludes nothing, as n starts at 1.
  for (int n = 1;; ++n)
    if (n != a && n != b) return n;
}

TEST(ColliderHandlerMarket, AWrongGoodIsBackOnTheTableAndDraggableOneSecondLater) {
  Market m(visit(1, 1), 8);
  TestWorld& w = m.world;
  CustomerHandler& c = m.first();
  when(w, [&] { return open(c); });
  const int wrong = other_than(c._UserChoiceItem[0]);
  SceneObject& g = good(w, wrong);
  const Vec2 table = xy(g);
  // Copied now, because the handover removes this collider and the one added later must have the
  // same size.
  const Vec3 size = g.get_component<BoxCollider>()->size;

  w.press(table);
  w.frames(1);
  w.move(xy(c.object()));
  // The good's number in the log marks the handover. The finger stays down until the checks below
  // are done, so the return to the table cannot come from a release.
  const double handed = when(w, [&] { return w.logged(std::to_string(wrong)); });
  EXPECT_TRUE(w.logged("Wrong Item pick"));
  EXPECT_EQ(c.shown_idea_count(), 0);
  // Handed over: back where it was picked up, neither draggable nor a trigger for now.
  EXPECT_EQ(xy(g).x, table.x);
  EXPECT_EQ(xy(g).y, table.y);
  EXPECT_EQ(g.get_component<Drag>(), nullptr);
  EXPECT_EQ(g.get_component<BoxCollider>(), nullptr);
  w.release();

  const double back = when(w, [&] { return g.get_component<Drag>() != nullptr; });
  EXPECT_NEAR(back - handed, 1, 1.5 * kFrame);
  // The old component is gone, so the new one is fetched. Its _OldPos must be the spot on the
  // table, not the customer's, where the pointer was at the handover.
  Drag& drag = *g.get_component<Drag>();
  EXPECT_EQ(drag._OldPos.x, table.x);
  EXPECT_EQ(drag._OldPos.y, table.y);
  EXPECT_EQ(drag._OldPos.z, 0);
  BoxCollider& box = *g.get_component<BoxCollider>();
  EXPECT_TRUE(box.isTrigger);
  EXPECT_EQ(box.size.x, size.x);
  EXPECT_EQ(box.size.y, size.y);

  // Draggable again: the customer gets it a second time.
  give(w, wrong, c);
  EXPECT_EQ(w.log_count(std::to_string(wrong)), 2);
  EXPECT_EQ(w.log_count("Wrong Item pick"), 2);
}

TEST(ColliderHandlerMarket, AGoodDraggedAcrossTwoCustomersGoesOnlyToTheFirst) {
  Market m(visit(2, 1), 9);
  TestWorld& w = m.world;
  std::vector<CustomerHandler*> in = active_customers(w);
  ASSERT_EQ(in.size(), 2u);
  CustomerHandler& first = *in[0];
  CustomerHandler& second = *in[1];
  when(w, [&] { return open(first) && open(second); });
  const int n = second._UserChoiceItem[0];  // the one the second customer waits for
  SceneObject& g = good(w, n);
  const Vec2 table = xy(g);

  w.press(table);
  w.frames(1);
  w.move(xy(first.object()));
  w.frames(2);
  w.move(xy(second.object()));
  w.frames(3);
  EXPECT_EQ(xy(g).x, table.x);  // it stayed on the table while the pointer went on
  w.release();
  w.frames(2);
  EXPECT_EQ(w.log_count(std::to_string(n)), 1);
  // This customer wants the good, so a delivery here would have shown an idea.
  EXPECT_EQ(second.shown_idea_count(), 0);
  // The first customer may happen to want the same number; then the good is right for it and one
  // idea shows, otherwise none.
  EXPECT_EQ(first.shown_idea_count(), first._UserChoiceItem[0] == n ? 1 : 0);
}

TEST(ColliderHandlerMarket, ALockedGoodCannotBePickedUp) {
  Market m(visit(1, 1, 19), 10);
  TestWorld& w = m.world;
  CustomerHandler& c = m.first();
  when(w, [&] { return open(c); });
  int locked = 0;
  // Finds the first good whose collider is disabled; if there is none, 0 remains and the assertion
  // below ends the test.
  for (int n = 1; n <= 20 && !locked; ++n)
    if (!good(w, n).get_component<BoxCollider>()->enabled()) locked = n;
  ASSERT_NE(locked, 0);
  ASSERT_NE(c._UserChoiceItem[0], locked);
  SceneObject& g = good(w, locked);
  const Vec2 table = xy(g);
  w.press(table);
  w.frames(1);
  w.move(xy(c.object()));
  w.frames(3);
  EXPECT_EQ(xy(g).x, table.x);
  EXPECT_EQ(xy(g).y, table.y);
  w.release();
  w.seconds(1.5);
  EXPECT_FALSE(w.logged(std::to_string(locked)));
  EXPECT_FALSE(w.logged("Wrong Item pick"));
}

TEST(ColliderHandlerMarket, OnlyCustomersTakeGoods) {
  Market m(visit(1, 1), 12);
  TestWorld& w = m.world;
  w.seconds(6);
  flick(w, xy(good(w, 1)), xy(good(w, 2)));  // one good onto another
  w.seconds(1.2);
  EXPECT_FALSE(w.logged("1"));
  EXPECT_NE(good(w, 1).get_component<Drag>(), nullptr);
  EXPECT_NE(good(w, 2).get_component<Drag>(), nullptr);
}

struct Factory8 {
  TestWorld world;
  Factory8() { world.load_fixture_as("Factory8Test", "FactoryScene8"); }
  Factory8Manager& manager() {
    return *world.get("Factory8Manager").get_component<Factory8Manager>();
  }
  SceneObject& piece(int n) { return world.get("it-" + std::to_string(n) + " (1)"); }
  SceneObject& place(int n) { return world.get("it-" + std::to_string(n)); }
};

TEST(ColliderHandlerFactory8, TheRightGoodSlidesOntoItsPlaceAndCounts) {
  Factory8 f;
  TestWorld& w = f.world;
  w.frames(1);
  SceneObject& piece = f.piece(3);
  const Vec2 target = xy(f.place(3));
  // 0.4 to the right and 0.3 up is 0.5 from the centre of the place: close enough to touch it, far
  // enough to leave a slide that can be measured.
  const Vec2 dropped{target.x + 0.4f, target.y + 0.3f};

  w.press(xy(piece));
  w.frames(1);
  w.move(dropped);
  const double entered = when(w, [&] { return f.manager()._CountTotal == 1; });
  w.release();  // let go while it slides: it still arrives
  EXPECT_FALSE(w.get("Hand1").get_component<SpriteRenderer>()->enabled());
  EXPECT_EQ(piece.get_component<SpriteRenderer>()->sortingOrder,
            f.place(3).get_component<SpriteRenderer>()->sortingOrder);
  // Halfway through the one-second slide the piece must still be off its place, which rules out a
  // jump.
  w.seconds(0.5);
  EXPECT_GT(std::abs(xy(piece).x - target.x), 1e-3);
  const double arrived =
      when(w, [&] { return std::abs(xy(piece).x - target.x) < 1e-5 && xy(piece).y == target.y; });
  EXPECT_NEAR(arrived - entered, 1, 2 * kFrame);
  EXPECT_FALSE(f.manager()._Nextbtn->active_self());
}

TEST(ColliderHandlerFactory8, AGoodOnAnotherNumbersPlaceChangesNothing) {
  Factory8 f;
  TestWorld& w = f.world;
  w.frames(1);
  SceneObject& piece = f.piece(3);
  const Vec2 start = xy(piece);
  flick(w, start, xy(f.place(4)));
  w.seconds(1.2);
  EXPECT_EQ(f.manager()._CountTotal, 0);
  EXPECT_TRUE(w.get("Hand1").get_component<SpriteRenderer>()->enabled());
  EXPECT_EQ(xy(piece).x, start.x);
  EXPECT_EQ(xy(piece).y, start.y);
}

TEST(ColliderHandlerFactory8, EveryEntryOfTheRightGoodCounts) {
  Factory8 f;
  TestWorld& w = f.world;
  w.frames(1);
  const Vec2 target = xy(f.place(7));
  flick(w, xy(f.piece(7)), target);
  w.seconds(1.2);
  ASSERT_EQ(f.manager()._CountTotal, 1);
  // Taken off its place and brought back.
  w.press(target);
  w.frames(1);
  // Three units to the left takes the piece clear of its place, so coming back is a new entry.
  // Each move gets two frames: one for the piece to follow the pointer, one for the place to
  // notice it.
  w.move({target.x - 3, target.y});
  w.frames(2);
  w.move(target);
  w.frames(2);
  w.release();
  w.seconds(1.2);
  EXPECT_EQ(f.manager()._CountTotal, 2);
}

}  // namespace
}  // namespace bw::test
