// Helpers shared by the shell's tests: the test menu scene and a look at its sound button.
#pragma once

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

}  // namespace bw::test
