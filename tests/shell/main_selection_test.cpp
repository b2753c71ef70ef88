/*
 * Builds a market button with a lock and a label as children and checks how the stored unlock key
 * shapes it in the first frame. Of the values tried, only 1 unlocks: the lock child is then
 * removed and the button left alone, while otherwise the button is disabled.
 */
#include "shell/main_selection.h"

#include <gtest/gtest.h>

#include "common/keys.h"
#include "input/sprite_button.h"
#include "shell_support.h"

namespace bw::test {
namespace {

SceneObject& market_button(TestWorld& world, bool enabled = true) {
  SceneObject& b = world.object("MarketBtn");
  world.add<SpriteButton>(b).set_enabled(enabled);
  // The lock is added first and so is child 0, which the locked case checks by index.
  world.object("Lock", &b);
  world.object("Label", &b);
  world.add<MainSelection>(b);
  return b;
}

TEST(MainSelection, LockedUntilTheMarketIsUnlocked) {
  for (int32_t stored : {0, 2}) {
    TestWorld world;
    world.prefs().set(keys::kUnlockMarket, stored);
    SceneObject& b = market_button(world);
    world.frames(1);
    EXPECT_FALSE(b.get_component<SpriteButton>()->enabled()) << stored;
    ASSERT_EQ(b.child_count(), 2);
    EXPECT_EQ(b.child(0)->name(), "Lock");
    EXPECT_TRUE(b.child(0)->active_self());
  }
}

TEST(MainSelection, UnlockedRemovesTheLockAndLeavesTheButtonAsItIs) {
  for (bool enabled : {true, false}) {
    TestWorld world;
    world.prefs().set(keys::kUnlockMarket, 1);
    SceneObject& b = market_button(world, enabled);
    world.frames(1);
    EXPECT_EQ(b.get_component<SpriteButton>()->enabled(), enabled);
    ASSERT_EQ(b.child_count(), 1);
    EXPECT_EQ(b.child(0)->name(), "Label");
  }
}

TEST(MainSelection, AnEmptyStoreLocksTheMarket) {
  TestWorld world;
  SceneObject& b = market_button(world);
  world.frames(1);
  EXPECT_FALSE(b.get_component<SpriteButton>()->enabled());
  // Reading the missing key must not create it.
  EXPECT_FALSE(world.prefs().has(keys::kUnlockMarket));
}

}  // namespace
}  // namespace bw::test
