// A test world: an engine with every class registered, the game's picture sizes and sound
// lengths, an in-memory store, and helpers to build or load scenes, advance time, tap, drag and
// drop as a child's finger does and read what happened.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/prefs.h"
#include "platform/reflect.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace bw {
struct AssetManifest;
}

namespace bw::test {

class SceneFolder;

// The game's asset manifests, read once per process; every TestWorld applies them.
const AssetManifest& game_assets();

// The centre of what is drawn, as a point by fractions of its rectangle (support/drawn.h).
inline constexpr Vec2 kCentre{0.5f, 0.5f};

class TestWorld {
 public:
  // Scene folders to search; by default the game's own scenes, then the test fixtures (whose
  // names are their own, so a shipped scene is always the game's).
  explicit TestWorld(EngineConfig config = default_config());
  ~TestWorld();

  static EngineConfig default_config();

  Engine& engine() { return engine_; }
  Prefs& prefs() { return engine_.prefs(); }

  // Objects built in code.
  SceneObject& object(std::string name, SceneObject* parent = nullptr);
  template <class T>
  T& add(SceneObject& o) {
    return o.add_component<T>();
  }
  // An orthographic main camera at (0, 0, -10).
  Camera& camera(float size = 5);

  // Loads a scene file by name now (fails the test on errors), or builds one from text.
  void load(std::string_view scene_name);
  SceneLoadResult load_text(std::string_view json_text, std::string_view label = "test.json");
  // Loads tests/fixtures/scenes/`fixture`.json, or `json_text`, as the scene `scene_name`, for
  // tests that need a small scene under a name the game switches on ("FactoryScene8"). Later
  // loads of that name in this world find it too; other names are unchanged.
  void load_fixture_as(std::string_view fixture, std::string_view scene_name);
  void load_text_as(std::string_view json_text, std::string_view scene_name);

  void frames(int n = 1);
  void seconds(double s);
  double time() { return engine_.clock().time(); }

  // A child's finger on the first active object of a name, where it is drawn (drawn.h); `at` is
  // a point of its drawn rectangle by fractions. Each is a press in one frame and a release in a
  // later one. They return whether the object was under the finger when it went down (the
  // front-most UI button for tap_ui, the front-most collider otherwise); a missing or undrawn
  // object fails the test.
  bool tap_ui(std::string_view name, Vec2 at = kCentre);      // press, a frame, release, a frame
  bool tap_object(std::string_view name, Vec2 at = kCentre);  // the same on a collider
  bool tap_ui(SceneObject& o, Vec2 at = kCentre);
  bool tap_object(SceneObject& o, Vec2 at = kCentre);
  // Press on `thing`, a frame, move onto `target` over `seconds`, release, a frame.
  bool drag_to(std::string_view thing, std::string_view target, double seconds = 0.2);
  // Press on `thing`, a frame; the finger jumps onto `target`, and the held thing follows in the
  // next frame; the trigger events of that overlap fire at the start of the frame after. The
  // finger lets go `frames_after` frames after the one in which the trigger fires (0: in that
  // very frame), then a frame passes.
  bool drop_on(std::string_view thing, std::string_view target, int frames_after = 0);
  // The screen point of `name` where a finger would touch it; fails the test when nothing of
  // that name is drawn (and gives the screen's centre).
  Vec2 spot(std::string_view name, Vec2 at = kCentre);

  // Pointer input at world points of the main camera; each takes effect in the next frame.
  void press(Vec2 world);
  void move(Vec2 world);
  void release();
  void tap(Vec2 world);  // press, a frame, release, a frame
  // Press at `from`, move to `to` over `seconds`, release, a frame.
  void drag(Vec2 from, Vec2 to, double seconds = 0.2);
  // The same at screen pixels.
  void press_px(Vec2 screen);
  void move_px(Vec2 screen);
  void tap_px(Vec2 screen);
  void drag_px(Vec2 from, Vec2 to, double seconds = 0.2);
  void touch_begin(int finger, Vec2 world);
  void touch_move(int finger, Vec2 world);
  void touch_end(int finger);
  void touch_cancel(int finger);
  Vec2 to_screen(Vec2 world);
  Vec2 to_world(Vec2 screen);  // a screen point to the main camera's world, at depth 0

  SceneObject* find(std::string_view name) { return engine_.find(name); }
  SceneObject& get(std::string_view name);  // fails the test when missing

  bool logged(std::string_view text) const { return Log::contains(text); }
  int log_count(std::string_view text) const { return Log::count(text); }
  std::vector<std::string> log_lines() const;
  int sounds(std::string_view object_name);     // times its source was started
  int particles(std::string_view object_name);  // bursts played
  std::vector<std::string> sounds_played();     // object names, in order

 private:
  SceneObject* drawn_named(std::string_view name);
  std::optional<Vec2> spot_on(SceneObject& o, Vec2 at);  // fails the test when undrawn
  SceneFolder& stand_ins();

  Engine engine_;
  std::unique_ptr<SceneFolder> stand_ins_;
};

}  // namespace bw::test
