// A check made where objects enter the scene (a scene's objects as it loads, a copy as it is
// placed): UI images and texts are drawn only under a canvas, so one without any is a mistake
// in the scene data that would otherwise show as nothing at all.
#pragma once

#include "platform/object.h"

namespace bw {

// Warns for each UI image or text in `placed`'s subtree that has no Canvas on itself or
// above it, naming the element by its path from the top of the scene.
void warn_ui_without_canvas(const SceneObject& placed);

}  // namespace bw
