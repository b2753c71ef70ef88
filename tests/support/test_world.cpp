#include "support/test_world.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/classes.h"

namespace bw::test {

EngineConfig TestWorld::default_config() {
  register_all_classes();
  EngineConfig c;
  c.prefs_path = ":memory:";
  c.scene_dirs = {BW_TEST_FIXTURES "/scenes", BW_ASSETS_DIR "/scenes"};
  return c;
}

TestWorld::TestWorld(EngineConfig config) : engine_((register_all_classes(), std::move(config))) {
  Log::set_capture(true);
  Log::clear_captured();
  AudioListener::set_volume(1);
  set_screen_size({1280, 720});
}

TestWorld::~TestWorld() {
  Log::clear_captured();
}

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
  ASSERT_TRUE(engine_.scenes().load_now(scene_name)) << "scene " << scene_name << " failed to load";
}

SceneLoadResult TestWorld::load_text(std::string_view json_text, std::string_view label) {
  return engine_.scenes().load_text(json_text, label);
}

void TestWorld::frames(int n) {
  engine_.run_frames(n);
}
void TestWorld::seconds(double s) {
  engine_.run_seconds(s);
}

Vec2 TestWorld::to_screen(Vec2 world) {
  Camera* cam = Camera::main(engine_);
  if (!cam) return world;
  Vec3 s = cam->world_to_screen({world.x, world.y, 0});
  return {s.x, s.y};
}

void TestWorld::press(Vec2 w) {
  engine_.service<Input>().queue_pointer_down(to_screen(w));
}
void TestWorld::move(Vec2 w) {
  engine_.service<Input>().queue_pointer_move(to_screen(w));
}
void TestWorld::release() {
  engine_.service<Input>().queue_pointer_up();
}

void TestWorld::tap(Vec2 w) {
  press(w);
  frames(1);
  release();
  frames(1);
}

void TestWorld::drag(Vec2 from, Vec2 to, double s) {
  press(from);
  frames(1);
  int steps = std::max(1, static_cast<int>(s / engine_.clock().step()));
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    move(from + (to - from) * t);
    frames(1);
  }
  release();
  frames(1);
}

void TestWorld::touch_begin(int f, Vec2 w) {
  engine_.service<Input>().queue_touch_begin(f, to_screen(w));
}
void TestWorld::touch_move(int f, Vec2 w) {
  engine_.service<Input>().queue_touch_move(f, to_screen(w));
}
void TestWorld::touch_end(int f) {
  engine_.service<Input>().queue_touch_end(f);
}
void TestWorld::touch_cancel(int f) {
  engine_.service<Input>().queue_touch_cancel(f);
}

SceneObject& TestWorld::get(std::string_view name) {
  SceneObject* o = engine_.find(name);
  // gtest reports the exception as a failure of the running test.
  if (!o) throw std::runtime_error("no active object named '" + std::string(name) + "'");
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
  std::vector<std::string> out;
  for (const PlayedSound& p : engine_.service<Audio>().played()) out.push_back(p.object);
  return out;
}

}  // namespace bw::test
