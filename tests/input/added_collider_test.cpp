// Components that add their own box collider: it covers the picture as drawn, so a finger near
// the edge of a level button is taken as a press.
#include <gtest/gtest.h>

#include "market/market_manager.h"
#include "platform/physics.h"
#include "platform/pointer.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

struct Case {
  const char* type;
  const char* sprite;  // "" for none
  Vec2 half;           // half the picture's size (the level button's picture is 1.4 square)
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.type << " " << c.sprite; }
};

class AddedCollider : public ::testing::TestWithParam<Case> {
 protected:
  TestWorld world;
  // The object hit by the pointer at this world point, or null.
  SceneObject* hit_at(Vec2 p) {
    ColliderBase* c = world.engine().service<Pointer>().collider_at(world.to_screen(p));
    return c ? &c->object() : nullptr;
  }
};

TEST_P(AddedCollider, TakesPressesOverThePictureAndNotBeyondIt) {
  const Case c = GetParam();
  const std::string picture =
      *c.sprite ? R"({ "type": "SpriteRenderer", "sprite": ")" + std::string(c.sprite) + "\" }, "
                : std::string();
  // Scaled by 2: the collider shares the object's scale, as the picture does.
  ASSERT_TRUE(world
                  .load_text(R"({ "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [ { "type": "Camera" } ] },
    { "name": "Thing", "position": [1, 1], "scale": 2, "components": [ )" +
                             picture + R"({ "type": ")" + c.type + R"(" } ] } ] })")
                  .ok);
  world.frames(1);
  SceneObject& thing = world.get("Thing");
  const Vec2 reach = c.half * 2;
  for (Vec2 inside : {Vec2{reach.x - 0.05f, 0}, Vec2{0, -(reach.y - 0.05f)}}) {
    EXPECT_EQ(hit_at(Vec2{1, 1} + inside), &thing) << inside.x << ", " << inside.y;
  }
  for (Vec2 outside : {Vec2{reach.x + 0.05f, 0}, Vec2{0, reach.y + 0.05f}}) {
    EXPECT_EQ(hit_at(Vec2{1, 1} + outside), nullptr) << outside.x << ", " << outside.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Components, AddedCollider,
                         ::testing::Values(Case{"Drag", "button_level_1", {0.7f, 0.7f}},
                                           Case{"dg", "button_level_1", {0.7f, 0.7f}},
                                           Case{"dg2", "carrot", {0.25f, 0.55f}},
                                           Case{"EatScript", "button_level_1", {0.7f, 0.7f}},
                                           Case{"SpriteButton", "button_level_1", {0.7f, 0.7f}},
                                           Case{"Drag", "", {0.5f, 0.5f}}),
                         [](const auto& info) {
                           return std::string(info.param.type) +
                                  (*info.param.sprite ? "WithPicture" : "WithoutPicture");
                         });

// A collider written in the scene keeps the size the scene gives it.
TEST(AddedColliderScene, AColliderWrittenInTheSceneKeepsItsSize) {
  TestWorld world;
  ASSERT_TRUE(world
                  .load_text(R"({ "objects": [
    { "name": "Thing", "components": [ { "type": "SpriteRenderer", "sprite": "button_level_1" },
      { "type": "BoxCollider", "size": [0.5, 0.25, 1] }, { "type": "Drag" } ] } ] })")
                  .ok);
  world.frames(1);
  EXPECT_EQ(world.get("Thing").get_component<BoxCollider>()->size, (Vec3{0.5f, 0.25f, 1}));
}

// The shipped level selection: a tap near the edge of the first level's button opens level 1.
TEST(AddedColliderScene, ALevelButtonTakesATapNearItsEdge) {
  EngineConfig config = TestWorld::default_config();
  config.scene_dirs = {BW_ASSETS_DIR "/scenes"};
  TestWorld world(config);
  world.load("MainSelection");
  world.frames(2);
  const Vec3 b = world.get("b-1").transform().position();
  world.tap({b.x + 0.6f, b.y - 0.6f});
  world.seconds(0.5);
  EXPECT_EQ(world.engine().active_scene_name(), "MarketScene");
  EXPECT_EQ(MarketManager::_ActiveLevel(world.engine()), 1);
}

}  // namespace
}  // namespace bw::test
