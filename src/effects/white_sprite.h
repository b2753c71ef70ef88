// Shows or hides a picture by its opacity; any tint the scene gave it becomes white.
#pragma once

#include "platform/render.h"

namespace bw {

inline void show_white(SceneObject* picture, float alpha) {
  if (!picture) return;
  if (auto* sprite = picture->get_component<SpriteRenderer>()) sprite->color = {1, 1, 1, alpha};
}

}  // namespace bw
