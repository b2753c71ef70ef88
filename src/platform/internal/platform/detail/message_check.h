// A check made as a scene's objects enter the scene: a message that scene data has a component
// send (a UI button's call, a sprite button's action) to a target none of whose components has
// an operation of that name is a slip in the scene data, such as a misspelt name. The scene
// still loads, since a receiver may be added later; the send itself warns again.
#pragma once

#include <string_view>

#include "platform/object.h"

namespace bw {

// Warns, naming the file, the sender and the target, and suggesting the nearest operation
// name of the target, for each such message in `placed`'s subtree.
void warn_unhandled_messages(const SceneObject& placed, std::string_view file);

}  // namespace bw
