// What the bot sees of a scene: the pictures inside the camera's view, less those that a
// pressable collider in front covers.
#include "app/bot_view.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

SceneObject& picture(TestWorld& world, std::string name, Vec3 at, bool pressable) {
  SceneObject& o = world.object(std::move(name));
  o.transform().set_position(at);
  o.add_component<SpriteRenderer>().sprite = Sprite::named("button_level_1");
  if (pressable) o.add_component<BoxCollider>().size = {1.4f, 1.4f, 0.2f};
  return o;
}

bool sees(const View& view, const std::string& picture_at_x, float x) {
  return std::any_of(view.seen.begin(), view.seen.end(), [&](const Seen& s) {
    return s.picture == picture_at_x && std::fabs(s.at.x - x) < 1e-3f;
  });
}

TEST(BotSight, SeesOnlyWhatIsInTheViewAndNotCoveredByAPressableCollider) {
  TestWorld world;
  world.camera();
  picture(world, "InView", {-4, 0, 0}, true);
  picture(world, "BeyondTheRightEdge", {10, 0, 0}, true);
  picture(world, "Covered", {0, 0, 0}, true);
  SceneObject& cover = world.object("Cover");  // an invisible pressable area in front
  cover.transform().set_position({0, 0, -2});
  cover.add_component<BoxCollider>().size = {3, 3, 0.2f};
  picture(world, "PictureOnly", {4, 0, -3}, false);  // in front of nothing pressable
  world.frames(1);
  View view;
  look(world.engine(), view);
  EXPECT_TRUE(sees(view, "button_level_1", -4));
  EXPECT_FALSE(sees(view, "button_level_1", 10));
  EXPECT_FALSE(sees(view, "button_level_1", 0));
  EXPECT_TRUE(sees(view, "button_level_1", 4));
  EXPECT_EQ(view.find("BeyondTheRightEdge"), nullptr);
  EXPECT_NE(view.find("InView"), nullptr);
}

}  // namespace
}  // namespace bw::test
