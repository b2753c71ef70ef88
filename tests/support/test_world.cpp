/*
 * Drives an engine from a test: it sets up the state shared by the whole process, turns gestures
 * into queued input, and steps frames so that the game sees them. A gesture on a named object
 * finds the object, takes a point of its drawn rectangle, asks the pointer service what lies
 * there, and only then presses. World points go through the main camera to pixels first. Input is
 * only queued, so a press and its release need a frame between them.
 */
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/classes.h"
#include "platform/detail/asset_manifest.h"
#include "platform/physics.h"
#include "platform/pointer.h"
#include "support/drawn.h"
#include "support/scene_folder.h"

namespace bw::test {

EngineConfig TestWorld::default_config() {
  register_all_classes();
  EngineConfig c;
  c.prefs_path = ":memory:";
  c.scene_dirs = {BW_ASSETS_DIR "/scenes", BW_TEST_FIXTURES "/scenes"};
  return c;
}

const AssetManifest& game_assets() {
  // Built on the first call and kept for the process, so manifest errors are reported once, in
  // whichever test asks first.
  static const AssetManifest assets = [] {
    std::vector<std::string> errors;
    AssetManifest m = load_asset_manifests(BW_ASSETS_DIR, errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    return m;
  }();
  return assets;
}

namespace {

// The pictures' sizes and the sounds' lengths the game reads at its start. They are kept per
// process, so every world applies them again: a test that changed a shipped picture's size does
// not change what the next one sees.
void use_game_assets() { apply_asset_manifest(game_assets()); }

}  // namespace

// The comma expression registers the classes before the engine is built, also for a config that
// did not come from default_config. With the default one this is the second call, so registering
// must bear repeats.
TestWorld::TestWorld(EngineConfig config) : engine_((register_all_classes(), std::move(config))) {
  use_game_assets();
  // The captured log is shared by the process; clearing it after the engine and assets are set up
  // gives the test an empty one.
  Log::set_capture(true);
  Log::clear_captured();
  set_screen_size({1280, 720});
}

TestWorld::~TestWorld() { Log::clear_captured(); }

SceneObject& TestWorld::object(std::string name, SceneObject* parent) {
  return engine_.create_object(std::move(name), parent);
}

Camera& TestWorld::camera(float size) {
  SceneObject& o = object("Main Camera");
  o.set_tag("MainCamera");
  o.transform().set_position({0, 0, -10});
  Camera& c = o.add_component<Camera>();
  c.orthographicSize = size;
  return c;
}

void TestWorld::load(std::string_view scene_name) {
  // A failed ASSERT returns from this function only; the calling test runs on unless it checks for
  // the failure.
  ASSERT_TRUE(engine_.scenes().load_now(scene_name)) << "scene " << scene_name << " failed to load";
}

SceneLoadResult TestWorld::load_text(std::string_view json_text, std::string_view label) {
  return engine_.scenes().load_text(json_text, label);
}

SceneFolder& TestWorld::stand_ins() {
  // Made on first use and put at the front of the search list once, so its scenes win over shipped
  // ones of the same name, while other names fall through to the later folders.
  if (!stand_ins_) {
    stand_ins_ = std::make_unique<SceneFolder>();
    auto& dirs = engine_.config().scene_dirs;
    dirs.insert(dirs.begin(), stand_ins_->path());
  }
  return *stand_ins_;
}

void TestWorld::load_fixture_as(std::string_view fixture, std::string_view scene_name) {
  stand_ins().add_fixture(fixture, scene_name);
  load(scene_name);
}

void TestWorld::load_text_as(std::string_view json_text, std::string_view scene_name) {
  stand_ins().add_text(scene_name, json_text);
  load(scene_name);
}

void TestWorld::frames(int n) { engine_.run_frames(n); }
void TestWorld::seconds(double s) { engine_.run_seconds(s); }

Vec2 TestWorld::to_screen(Vec2 world) {
  Camera* cam = Camera::main(engine_);
  // With no main camera, world points are taken as pixels unchanged.
  if (!cam) return world;
  Vec3 s = cam->world_to_screen({world.x, world.y, 0});
  return {s.x, s.y};
}

Vec2 TestWorld::to_world(Vec2 screen) {
  Camera* cam = Camera::main(engine_);
  if (!cam) return screen;
  Vec3 w = cam->screen_to_world({screen.x, screen.y, 0});
  return {w.x, w.y};
}

void TestWorld::press(Vec2 w) { press_px(to_screen(w)); }
void TestWorld::move(Vec2 w) { move_px(to_screen(w)); }
void TestWorld::press_px(Vec2 screen) { engine_.service<Input>().queue_pointer_down(screen); }
void TestWorld::move_px(Vec2 screen) { engine_.service<Input>().queue_pointer_move(screen); }
void TestWorld::release() { engine_.service<Input>().queue_pointer_up(); }

void TestWorld::tap(Vec2 w) { tap_px(to_screen(w)); }

void TestWorld::drag(Vec2 from, Vec2 to, double s) { drag_px(to_screen(from), to_screen(to), s); }

void TestWorld::drag_px(Vec2 from, Vec2 to, double s) {
  press_px(from);
  frames(1);
  // Rounded down to whole frames: with a step of 0.03 s, 0.2 s gives 6 moves, 8 frames with the
  // press and release. At least one move is made, so a drag of 0 s still reaches its end.
  int steps = std::max(1, static_cast<int>(s / engine_.clock().step()));
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    move_px(from + (to - from) * t);
    frames(1);
  }
  release();
  frames(1);
}

SceneObject* TestWorld::drawn_named(std::string_view name) {
  SceneObject* o = engine_.find(name);
  if (!o)
    ADD_FAILURE() << "no active object named '" << name << "' to touch in "
                  << engine_.active_scene_name();
  return o;
}

std::optional<Vec2> TestWorld::spot_on(SceneObject& o, Vec2 at) {
  std::optional<ScreenRect> r = drawn_rect(engine_, o);
  if (!r) {
    ADD_FAILURE() << "'" << o.name() << "' is not drawn anywhere a finger could touch it";
    return std::nullopt;
  }
  const Vec2 p = r->at(at);
  const ScreenSize screen = screen_size();
  // Points exactly on the screen's edge still count as reachable.
  if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(screen.width) ||
      p.y > static_cast<float>(screen.height)) {
    ADD_FAILURE() << "'" << o.name() << "' is off the screen, out of a finger's reach";
    return std::nullopt;
  }
  return p;
}

Vec2 TestWorld::spot(std::string_view name, Vec2 at) {
  SceneObject* o = drawn_named(name);
  std::optional<Vec2> p = o ? spot_on(*o, at) : std::nullopt;
  // After a failure the gesture goes on from the middle, (640, 360) on a 1280 by 720 screen, so
  // callers need no check of their own.
  return p.value_or(Vec2{screen_size().width * 0.5f, screen_size().height * 0.5f});
}

void TestWorld::tap_px(Vec2 screen) {
  press_px(screen);
  frames(1);
  release();
  frames(1);
}

namespace {

// False for a missing object, for empty space, and when another object's collider is the one found
// there.
bool collider_of(Engine& engine, Vec2 screen, const SceneObject* o) {
  const ColliderBase* c = engine.service<Pointer>().collider_at(screen);
  return o && c && &c->object() == o;
}

}  // namespace

bool TestWorld::tap_ui(std::string_view name, Vec2 at) {
  SceneObject* o = drawn_named(name);
  return o && tap_ui(*o, at);
}

bool TestWorld::tap_object(std::string_view name, Vec2 at) {
  SceneObject* o = drawn_named(name);
  return o && tap_object(*o, at);
}

bool TestWorld::tap_ui(SceneObject& o, Vec2 at) {
  const UIButton* b = o.get_component<UIButton>();
  // This failure does not return yet, so a missing picture is reported in the same run; without
  // both a button and a point, nothing is tapped.
  if (!b) ADD_FAILURE() << "'" << o.name() << "' has no UI button";
  std::optional<Vec2> p = spot_on(o, at);
  if (!b || !p) return false;
  // Asked before the tap, whose frames may move, hide or destroy the object. The tap is sent even
  // when something else is in front.
  const bool hit = engine_.service<Pointer>().button_at(*p) == b;
  tap_px(*p);
  return hit;
}

bool TestWorld::tap_object(SceneObject& o, Vec2 at) {
  std::optional<Vec2> p = spot_on(o, at);
  if (!p) return false;
  const bool hit = collider_of(engine_, *p, &o);
  tap_px(*p);
  return hit;
}

bool TestWorld::drag_to(std::string_view thing, std::string_view target, double s) {
  // Both ends are fixed before the press, so a target that moves during the drag is not followed;
  // drop_on looks its target up one frame after the press.
  const Vec2 from = spot(thing);
  const bool hit = collider_of(engine_, from, find(thing));
  drag_px(from, spot(target), s);
  return hit;
}

bool TestWorld::drop_on(std::string_view thing, std::string_view target, int frames_after) {
  const Vec2 from = spot(thing);
  const bool hit = collider_of(engine_, from, find(thing));
  press_px(from);
  frames(1);
  move_px(spot(target));
  frames(1);  // the drag step carries the thing onto the target
  // With frames_after 2, five frames pass in all: the press, the move, these two, and the release.
  frames(frames_after);
  release();
  frames(1);
  return hit;
}

void TestWorld::touch_begin(int f, Vec2 w) {
  engine_.service<Input>().queue_touch_begin(f, to_screen(w));
}
void TestWorld::touch_move(int f, Vec2 w) {
  engine_.service<Input>().queue_touch_move(f, to_screen(w));
}
void TestWorld::touch_end(int f) { engine_.service<Input>().queue_touch_end(f); }
void TestWorld::touch_cancel(int f) { engine_.service<Input>().queue_touch_cancel(f); }

SceneObject& TestWorld::get(std::string_view name) {
  SceneObject* o = engine_.find(name);
  // gtest reports the exception as a failure of the running test.
  if (!o) throw std::runtime_error("no active object named '" + std::string(name) + "'");
  // A reference cannot be null, so a missing object has to throw, where drawn_named records a
  // failure and goes on.
  return *o;
}

std::vector<std::string> TestWorld::log_lines() const {
  std::vector<std::string> out;
  for (const LogEntry& e : Log::captured()) out.push_back(e.text);
  return out;
}

int TestWorld::sounds(std::string_view object_name) {
  return engine_.service<Audio>().count_played(object_name);
}

int TestWorld::particles(std::string_view object_name) {
  return engine_.service<Particles>().count_played(object_name);
}

std::vector<std::string> TestWorld::sounds_played() {
  // One name for each entry in the played list, repeats kept.
  std::vector<std::string> out;
  for (const PlayedSound& p : engine_.service<Audio>().played()) out.push_back(p.object);
  return out;
}

}  // namespace bw::test
