// Helpers shared by the shell's tests: the test menu scene and a look at its sound button.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "market/market_manager.h"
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

// A click on the sound button as the pointer would make it: lost when no button is there.
inline bool click_sound_button(TestWorld& world) {
  UIButton* b = sound_button(world);
  if (!b) return false;
  b->click();
  return true;
}

// Keeps the process-wide market level as it was before the test.
class KeepActiveLevel {
 public:
  KeepActiveLevel() : saved_(MarketManager::_ActiveLevel) {}
  ~KeepActiveLevel() { MarketManager::_ActiveLevel = saved_; }

 private:
  int32_t saved_;
};

// A folder of stand-in scenes (the market, for example) searched before the fixtures and the
// game's scenes; removed with the object.
class StandInScenes {
 public:
  StandInScenes()
      : dir_(std::filesystem::temp_directory_path() /
             ("bw-shell-" + std::to_string(::getpid()) + "-" + std::to_string(next_id()))) {
    std::filesystem::create_directories(dir_);
  }
  ~StandInScenes() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  StandInScenes(const StandInScenes&) = delete;
  StandInScenes& operator=(const StandInScenes&) = delete;

  // A scene of one empty object named `object`.
  void add(std::string_view scene, std::string_view object = "StandIn") {
    std::ofstream(dir_ / (std::string(scene) + ".json"))
        << R"({ "objects": [ { "name": ")" << object << R"(" } ] })";
  }
  EngineConfig config() const {
    EngineConfig c = TestWorld::default_config();
    c.scene_dirs.insert(c.scene_dirs.begin(), dir_.string());
    return c;
  }

 private:
  static int next_id() {
    static int id = 0;
    return ++id;
  }
  std::filesystem::path dir_;
};

}  // namespace bw::test
