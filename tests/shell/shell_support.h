// Helpers shared by the shell's tests: the test menu scene and a look at its sound button.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "support/temp_folder.h"
#include "support/test_world.h"

namespace bw::test {

// Active objects of exactly this name.
inline int count_named(Engine& engine, std::string_view name) {
  int n = 0;
  engine.visit_active([&](SceneObject& o) {
    n += o.name() == name;
    return true;
  });
  return n;
}

// The UI button currently on the first "SoundBtn", or null while it is being replaced.
inline UIButton* sound_button(TestWorld& world) {
  SceneObject* o = world.find("SoundBtn");
  return o ? o->get_component<UIButton>() : nullptr;
}

// Where the test menu draws its sound button.
inline constexpr Vec2 kSoundButtonAt{-4, 3};

// A tap on the sound button; false when no button is there (it is being replaced), and then
// the tap is lost.
inline bool click_sound_button(TestWorld& world) {
  if (sound_button(world)) return world.tap_ui("SoundBtn");
  world.tap(kSoundButtonAt);
  return false;
}

// A folder of stand-in scenes (the market, for example) searched before the fixtures and the
// game's scenes; removed with the object.
class StandInScenes {
 public:
  // A scene of one empty object named `object`, and a camera to tap through.
  void add(std::string_view scene, std::string_view object = "StandIn") {
    std::ofstream(dir_.path() / (std::string(scene) + ".json"))
        << R"({ "objects": [ { "name": ")" << object << R"(" },
          { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [ { "type": "Camera" } ] } ] })";
  }
  EngineConfig config() const {
    EngineConfig c = TestWorld::default_config();
    c.scene_dirs.insert(c.scene_dirs.begin(), dir_.path().string());
    return c;
  }

 private:
  TempFolder dir_{"bw-shell"};
};

}  // namespace bw::test
