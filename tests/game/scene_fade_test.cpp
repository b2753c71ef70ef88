// A scene change is seen as a fade: a veil over the whole screen, last in the draw list, clears
// over kSceneFadeSeconds; the first scene has none. The veil is only drawn: the new scene loads
// in the frame after the request, and a press in the veil's first frames reaches it.
#include <gtest/gtest.h>

#include "game/game_support.h"
#include "platform/detail/draw_list.h"

namespace bw::test::game {
namespace {

// The veil's opacity, or 0 when the list ends in something else.
float veil(Engine& e) {
  DrawList list;
  build_draw_list(e, list);
  if (list.items.empty()) return 0;
  const DrawItem& last = list.items.back();
  const bool whole = last.kind == DrawKind::image && !last.sprite &&
                     last.size.x == static_cast<float>(list.screen.width) &&
                     last.size.y == static_cast<float>(list.screen.height);
  return whole ? last.color.a : 0;
}

TEST(SceneFade, TheChangeFadesInWithoutDelayingTheScene) {
  TestWorld w(game_config());
  w.load("MainSelection");
  w.frames(2);
  EXPECT_EQ(veil(w.engine()), 0) << "the first scene has no veil";

  w.engine().load_scene("FactoryScene1");
  w.frames(1);
  ASSERT_EQ(w.engine().active_scene_name(), "FactoryScene1") << "loaded in the next frame";
  const float first = veil(w.engine());
  EXPECT_GT(first, 0.9f);
  w.frames(6);
  const float later = veil(w.engine());
  EXPECT_LT(later, first);
  EXPECT_GT(later, 0);

  // The veil takes no press: the new scene's buttons answer under it.
  w.engine().load_scene("MainSelection");
  w.frames(1);
  ASSERT_GT(veil(w.engine()), 0.5f);
  EXPECT_TRUE(w.tap_object("FactoryBtn"));
  Child child(w);
  EXPECT_TRUE(child.wait_for_scene("FactoryScene1"));
  w.seconds(kSceneFadeSeconds);
  EXPECT_EQ(veil(w.engine()), 0) << "cleared";
}

}  // namespace
}  // namespace bw::test::game
