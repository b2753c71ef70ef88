#include "effects/idle_blink.h"

#include <cmath>

#include "platform/engine.h"

namespace bw {

void IdleBlink::start() {
  // The names above it spread the blinks of a row of characters over the cycle.
  uint32_t h = 2166136261u;
  for (const SceneObject* up = &object(); up; up = up->parent())
    for (char c : up->name()) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  phase_ = _Every > 0 ? static_cast<double>(h % 1000u) / 1000.0 * _Every : 0;
}

void IdleBlink::update() {
  if (!_Lids || !(_Every > 0)) return;
  const double t = std::fmod(engine().clock().time() + phase_, static_cast<double>(_Every));
  const bool closed = t < _Length;
  if (_Lids->active_self() != closed) _Lids->set_active(closed);
}

}  // namespace bw
