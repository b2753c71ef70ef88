// Helpers for the factory scenes' tests: a child's taps on named objects, time marks, and what
// the named sounds and praise did.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "../ads/ads_support.h"
#include "input/sprite_button.h"
#include "platform/audio.h"
#include "support/praise.h"
#include "support/test_world.h"

namespace bw::test {

// The ad facade and manager of the first scene, started and with an interstitial loaded; the
// local ads service records what the scenes ask for.
inline LocalAds& start_ads(TestWorld& world) {
  SceneLoadResult result = world.load_text(kAdObjects, "ads.json");
  EXPECT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
  world.seconds(1);
  LocalAds& ads = world.engine().service<AdsService>().local();
  EXPECT_EQ(ads.count("interstitial.show"), 0);
  return ads;
}

inline Vec2 where(TestWorld& world, std::string_view name) {
  Vec3 p = world.get(name).transform().position();
  return {p.x, p.y};
}

// A tap on the object as a finger would make it: at its position on the screen.
inline void tap_on(TestWorld& world, std::string_view name) { world.tap(where(world, name)); }

// A button that scene data could carry, asking the manager for `operation` with item number
// `item`, placed at `at` (a free spot of the scene), tapped by a child and removed half a
// second later; whether the finger hit it. A sprite button never sends a 0, so a 0 comes from
// a UI button bound with that integer.
inline bool tap_stray_button(TestWorld& world, const std::string& operation, int32_t item,
                             Vec2 at) {
  SceneObject& o = world.object("Stray" + operation);
  o.transform().set_position({at.x, at.y, 0});
  const Ref<SceneObject> manager = world.get("Manager").ref();
  if (item != 0) {
    SpriteButton& button = o.add_component<SpriteButton>();
    button.targetObject = manager;
    button.ActionUp = operation;
    button.itemNumber = item;
  } else {
    UIBinding call;
    call.target = manager;
    call.operation = operation;
    call.kind = OpArg::Kind::integer;
    o.add_component<UIButton>().onClick.push_back(call);
  }
  world.frames(1);
  const bool hit = item != 0 ? world.tap_object(o) : world.tap_ui(o);
  world.seconds(0.5);
  world.engine().destroy(o);
  world.frames(1);
  return hit;
}

// A tap at a child's pace: the buttons of the game's scenes scale up and down before they send
// their message, so the child waits half a second before the next tap.
inline void child_tap(TestWorld& world, std::string_view name) {
  tap_on(world, name);
  world.seconds(0.5);
}

// Runs until `t` seconds of game time (nothing when already there).
inline void run_to(TestWorld& world, double t) {
  if (t > world.time()) world.seconds(t - world.time());
}

inline bool playing(TestWorld& world, std::string_view name) {
  SceneObject* o = world.find(name);
  AudioSource* s = o ? o->get_component<AudioSource>() : nullptr;
  return s && s->is_playing();
}

inline bool button_enabled(TestWorld& world, std::string_view name) {
  auto* b = world.get(name).get_component<SpriteButton>();
  return b && b->enabled();
}

// An object of the scene by name, active or not (the engine's own search sees active objects
// only); templates are not part of the scene.
inline SceneObject* lookup(TestWorld& world, std::string_view name) {
  std::function<SceneObject*(SceneObject&)> visit = [&](SceneObject& o) -> SceneObject* {
    if (o.is_template()) return nullptr;
    if (o.name() == name) return &o;
    for (SceneObject* c : o.children())
      if (SceneObject* hit = visit(*c)) return hit;
    return nullptr;
  };
  for (SceneObject* r : world.engine().roots())
    if (SceneObject* hit = visit(*r)) return hit;
  return nullptr;
}

inline bool active(TestWorld& world, std::string_view name) {
  SceneObject* o = lookup(world, name);
  return o && o->active_in_hierarchy();
}

}  // namespace bw::test
