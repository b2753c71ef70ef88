// Shows off the level button that a pay-out has just opened: the next time the level selection
// starts in this process, a halo pops up behind that button, with particles and a sound. Each
// opened level is shown once; nothing is stored, so a restart forgets it.
#pragma once

#include <string>
#include <string_view>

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
  // selection shows it. Process-wide; empty when there is nothing to show.
  static void note_opened(std::string_view key) { opened_.assign(key); }
  static const std::string& opened() { return opened_; }

 private:
  Sequence Pop(Ref<SceneObject> button);

  static inline std::string opened_;
};

}  // namespace bw
