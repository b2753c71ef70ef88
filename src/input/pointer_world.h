// A screen point's world point through the main camera, as the touch utilities take it.
#pragma once

#include <optional>

#include "platform/engine.h"
#include "platform/render.h"

namespace bw {

// The main camera's world point under a screen point at `depth` along the view; none without
// a main camera.
inline std::optional<Vec3> screen_to_world(Engine& engine, Vec2 screen, float depth) {
  const Camera* cam = Camera::main(engine);
  if (!cam) return std::nullopt;
  return cam->screen_to_world({screen.x, screen.y, depth});
}

}  // namespace bw
