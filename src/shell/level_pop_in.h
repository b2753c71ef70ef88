// Shows off the level button that a pay-out has just opened: the next time the level selection
// starts in this process, a halo pops up behind that button, with particles and a sound. Each
// opened level is shown once; nothing is stored, so a restart forgets it.
#pragma once

#include <string>
#include <string_view>

#include "common/session.h"
#include "platform/reflect.h"

namespace bw {

class LevelPopIn final : public Component {
 public:
  BW_CLASS(LevelPopIn, Component);
  Ref<SceneObject> _Halo;                 // an inactive picture, moved behind the button
  std::string _Particle = "BtnParticel";  // moved onto the button and played
  std::string _Sound = "magic";

  static void bind(Binder<LevelPopIn>& b) {
    b.field("_Halo", &LevelPopIn::_Halo)
        .field("_Particle", &LevelPopIn::_Particle)
        .field("_Sound", &LevelPopIn::_Sound);
  }
  void start() override;

  // The key (and object name) of a level button that a pay-out opened, e.g. "b-2"; the next
  // selection of this engine shows it (`Session::opened_level`).
  static void note_opened(Engine& engine, std::string_view key) {
    session(engine).opened_level.assign(key);
  }

 private:
  Sequence Pop(Ref<SceneObject> button);
};

}  // namespace bw
