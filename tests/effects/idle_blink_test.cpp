// The characters' blink: the lids show briefly and regularly, each character at its own moment,
// and the character itself (its picture, place and children before the overlay) never changes.
#include "effects/idle_blink.h"

#include <gtest/gtest.h>

#include "game/game_support.h"
#include "platform/render.h"

namespace bw::test {
namespace {

// Seconds, over `seconds` of play, in which `lids` is shown; and the moments it closes.
std::vector<double> closings(TestWorld& w, const SceneObject& lids, double seconds) {
  std::vector<double> out;
  bool was = lids.active_self();
  const double end = w.time() + seconds;
  while (w.time() < end) {
    w.frames(1);
    if (lids.active_self() && !was) out.push_back(w.time());
    was = lids.active_self();
  }
  return out;
}

TEST(IdleBlink, ABriefRegularBlinkEachAtItsOwnMoment) {
  TestWorld w(game::game_config());
  w.load("FactoryScene3");
  SceneObject& bunny1 = w.get("Bunny1");
  SceneObject& bunny2 = w.get("Bunny2");
  const std::string sprite = bunny1.get_component<SpriteRenderer>()->sprite.name();
  const Vec3 at = bunny1.transform().position();
  const SceneObject& lids1 = *bunny1.child(bunny1.child_count() - 1)->child(0);
  const SceneObject& lids2 = *bunny2.child(bunny2.child_count() - 1)->child(0);
  ASSERT_EQ(lids1.name(), "Lids");

  std::vector<double> one = closings(w, lids1, 11);
  std::vector<double> two = closings(w, lids2, 11);
  ASSERT_GE(one.size(), 2u);
  EXPECT_NEAR(one[1] - one[0], 3.6, 0.05) << "every 3.6 s";
  ASSERT_FALSE(two.empty());
  EXPECT_GT(std::fabs(std::fmod(one[0] - two[0] + 36, 3.6)), 0.2) << "not in step";
  // Mostly open: shown for a few frames at a time.
  int shown = 0;
  for (int i = 0; i < 360; ++i) {
    w.frames(1);
    shown += lids1.active_self();
  }
  EXPECT_GE(shown, 8);
  EXPECT_LE(shown, 20);
  EXPECT_EQ(bunny1.get_component<SpriteRenderer>()->sprite.name(), sprite);
  EXPECT_EQ(bunny1.transform().position().x, at.x);
  EXPECT_EQ(bunny1.transform().position().y, at.y);
}

}  // namespace
}  // namespace bw::test
