// Play and every next arrow of the shipped scenes click when a finger presses them: a one-shot
// of "button_click", so it is heard across the scene load that follows.
#include <gtest/gtest.h>

#include "game/game_support.h"
#include "platform/audio.h"
#include "platform/render.h"

namespace bw::test::game {
namespace {

bool clicked(Engine& engine) {
  for (const PlayedSound& p : engine.service<Audio>().played())
    if (p.clip == "button_click" && p.one_shot) return true;
  return false;
}

std::string picture(const SceneObject& o) {
  if (auto* r = o.get_component<SpriteRenderer>()) return r->sprite.name();
  if (auto* i = o.get_component<UIImage>()) return i->sprite.name();
  return "";
}

bool is_arrow(const SceneObject& o) {
  const std::string p = picture(o);
  return p == "button_next" || p == "button_back";
}

// Taps each arrow of a scene in a fresh world, shown at once; an arrow waiting out of view
// (factory scene 1's first, which its manager moves in) is left to the play-through tests.
void expect_arrows_click(std::string_view scene) {
  TestWorld world(game_config());
  world.load(scene);
  world.frames(2);
  int arrows = 0;
  for (SceneObject* o : all_objects(world.engine())) {
    if (!is_arrow(*o)) continue;
    TestWorld each(game_config());
    each.load(scene);
    each.frames(2);
    SceneObject* arrow = nullptr;
    for (SceneObject* candidate : all_objects(each.engine()))
      if (candidate->name() == o->name() && is_arrow(*candidate)) arrow = candidate;
    ASSERT_NE(arrow, nullptr);
    arrow->set_active(true);
    each.frames(1);
    const Vec2 at = each.to_screen(xy(*arrow));
    if (at.x < 0 || at.x > screen_size().width || at.y < 0 || at.y > screen_size().height) continue;
    ++arrows;
    each.engine().service<Audio>().clear_played();
    if (arrow->get_component<UIButton>())
      EXPECT_TRUE(each.tap_ui(*arrow)) << scene << " " << arrow->name();
    else
      EXPECT_TRUE(each.tap_object(*arrow)) << scene << " " << arrow->name();
    each.seconds(0.3);  // a sprite button scales back before it sounds
    EXPECT_TRUE(clicked(each.engine())) << scene << " " << arrow->name() << " is silent";
  }
  EXPECT_GT(arrows, 0) << scene;
}

TEST(ButtonClick, PlayClicks) {
  TestWorld world(game_config());
  world.load("MainMenu");
  world.frames(2);
  world.engine().service<Audio>().clear_played();
  EXPECT_TRUE(world.tap_ui("PlayBtn"));
  EXPECT_TRUE(clicked(world.engine()));
}

TEST(ButtonClick, EveryNextArrowClicks) {
  for (const char* scene :
       {"FactoryScene1", "FactoryScene3", "FactoryScene4", "FactoryScene5", "FactoryScene6",
        "FactoryScene7", "FactoryScene8", "MarketScene", "PayOutScene", "FinalScene"})
    expect_arrows_click(scene);
}

}  // namespace
}  // namespace bw::test::game
