#include "shell/level_lock.h"

#include <gtest/gtest.h>

#include <map>

#include "common/keys.h"
#include "input/sprite_button.h"
#include "market/market_manager.h"
#include "shell/load_scene.h"
#include "shell_support.h"

namespace bw::test {
namespace {

// A level button as the selection holds it: a sprite button, the lock as child 0.
SceneObject& level_button(TestWorld& world, std::string name) {
  SceneObject& b = world.object(std::move(name));
  world.add<SpriteButton>(b);
  world.object("Lock", &b);
  world.object("Label", &b);
  world.add<LevelLock>(b);
  return b;
}

bool is_open(SceneObject& b) {
  bool enabled = b.get_component<SpriteButton>()->enabled();
  bool lock_shown = b.child(0)->active_self();
  EXPECT_NE(enabled, lock_shown) << b.name() << ": the lock shows exactly when disabled";
  EXPECT_TRUE(b.child(1)->active_self()) << "only child 0 is the lock";
  return enabled;
}

struct LockCase {
  std::map<std::string, int32_t> stored;
  std::map<std::string, bool> open;
};

class LevelLockStart : public ::testing::TestWithParam<LockCase> {};

TEST_P(LevelLockStart, OpensByTheKeyOfItsOwnName) {
  TestWorld world;
  for (const auto& [key, value] : GetParam().stored) world.prefs().set(key, value);
  std::map<std::string, SceneObject*> buttons;
  for (const auto& [name, open] : GetParam().open) buttons[name] = &level_button(world, name);
  world.frames(1);
  for (const auto& [name, open] : GetParam().open) EXPECT_EQ(is_open(*buttons[name]), open) << name;
  EXPECT_EQ(world.prefs().get(keys::level_button(1)), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, LevelLockStart,
                         ::testing::Values(
                             // First start: only the first level.
                             LockCase{{}, {{"b-1", true}, {"b-2", false}, {"b-3", false}}},
                             // The pay-out of level 3 was completed.
                             LockCase{{{"b-2", 1}, {"b-3", 1}, {"b-4", 1}},
                                      {{"b-3", true}, {"b-4", true}, {"b-5", false}}},
                             // A stored 0 for the first level is overwritten before it is read.
                             LockCase{{{"b-1", 0}}, {{"b-1", true}}},
                             // Only 1 opens.
                             LockCase{{{"b-2", 2}, {"b-3", -1}}, {{"b-2", false}, {"b-3", false}}},
                             // Any name is a key: a rewarded button of the same name opens it.
                             LockCase{{{"Bonus", 1}}, {{"Bonus", true}, {"Other", false}}}));

// A tap on the button reaches its LoadScene only when the button is open.
TEST(LevelLock, OnlyAnOpenButtonTakesPresses) {
  for (int32_t stored : {0, 1}) {
    TestWorld world;
    world.prefs().set("b-2", stored);
    world.camera();
    SceneObject& b = level_button(world, "b-2");
    SpriteButton& button = *b.get_component<SpriteButton>();
    button.targetObject = b.ref();
    button.ActionUp = "LoadLevel";
    button.itemNumber = 2;
    world.add<LoadScene>(b);
    MarketManager::_ActiveLevel(world.engine()) = 5;
    world.frames(1);
    world.tap({0, 0});
    world.seconds(0.5);
    EXPECT_EQ(MarketManager::_ActiveLevel(world.engine()), stored == 1 ? 2 : 5)
        << "b-2 = " << stored;
  }
}

}  // namespace
}  // namespace bw::test
