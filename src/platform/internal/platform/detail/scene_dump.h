// The hierarchy as JSON (the runner's --dump-scene): names, tags, activity, transforms,
// sprites, colours, component enabled flags, UI fill amounts and texts.
#pragma once

#include <string>

namespace bw {
class Engine;
std::string dump_scene_json(const Engine& engine);
}  // namespace bw
