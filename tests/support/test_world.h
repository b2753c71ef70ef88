// A test world: an engine with every class registered, an in-memory store, and helpers to
// build or load scenes, advance time, press and drag at world points and read what happened.
#pragma once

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

namespace bw::test {

class TestWorld {
 public:
  // Scene folders to search; by default the test fixtures and the game's own scenes.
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

  void frames(int n = 1);
  void seconds(double s);
  double time() { return engine_.clock().time(); }

  // Pointer input at world points of the main camera; each takes effect in the next frame.
  void press(Vec2 world);
  void move(Vec2 world);
  void release();
  void tap(Vec2 world);  // press, a frame, release, a frame
  // Press at `from`, move to `to` over `seconds`, release, a frame.
  void drag(Vec2 from, Vec2 to, double seconds = 0.2);
  void touch_begin(int finger, Vec2 world);
  void touch_move(int finger, Vec2 world);
  void touch_end(int finger);
  void touch_cancel(int finger);
  Vec2 to_screen(Vec2 world);

  SceneObject* find(std::string_view name) { return engine_.find(name); }
  SceneObject& get(std::string_view name);  // fails the test when missing

  bool logged(std::string_view text) const { return Log::contains(text); }
  int log_count(std::string_view text) const { return Log::count(text); }
  std::vector<std::string> log_lines() const;
  int sounds(std::string_view object_name);     // times its source was started
  int particles(std::string_view object_name);  // bursts played
  std::vector<std::string> sounds_played();     // object names, in order

 private:
  Engine engine_;
};

}  // namespace bw::test
