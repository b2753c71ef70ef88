// Where a thing is drawn on the screen, worked out the way the draw list places it, so that the
// test world's fingers land on what a child sees rather than on an object's origin.
#pragma once

#include <optional>

#include "platform/engine.h"
#include "platform/render.h"

namespace bw::test {

// A rectangle in screen pixels, (0, 0) at the bottom left; turns are left out.
struct ScreenRect {
  Vec2 center;
  Vec2 size;
  // A point by fractions of the width and height: (0, 0) the bottom left corner, (0.5, 0.5)
  // the centre, (1, 1) the top right corner.
  Vec2 at(Vec2 fraction) const;
};

// The camera that draws `o`: a UI element's canvas camera in screen-space-camera mode, else the
// main camera; null when there is none.
const Camera* drawing_camera(const Engine& engine, const SceneObject& o);

// The rectangle `o` is drawn in: its sprite renderer's picture, else its UI image, else its UI
// button's area, else its box collider around its origin (fixtures that carry no picture); nothing
// when it has none of these or no camera shows it.
std::optional<ScreenRect> drawn_rect(const Engine& engine, const SceneObject& o);

}  // namespace bw::test
