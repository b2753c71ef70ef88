// The pictures of the scenes that can follow the current one, prepared while it plays: each
// such scene is loaded once in an engine of its own (no window, prefs in memory) to learn its
// first picture's sprites and drawn sizes, and those are rasterised in the background and made
// textures a few at a time, so that entering the scene finds them ready.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frontend/letterbox.h"
#include "frontend/sprite_pictures.h"
#include "platform/detail/draw_list.h"
#include "platform/engine.h"

namespace bw {

// The scene names that can follow a scene (none when unknown).
using ScenesAfter = std::function<std::vector<std::string>(const std::string& scene)>;

class ScenePreparer {
 public:
  // `config`: the playing engine's, for its scene folders and frame step.
  ScenePreparer(const EngineConfig& config, ScenesAfter scenes_after);

  // One bounded step of preparation, for a frame with time to spare: when `scene` is new, the
  // scenes after it are queued; one queued scene is looked at; finished rasters become
  // textures. `viewport` is where the window draws the game.
  void step(const std::string& scene, const Viewport& viewport, SpritePictures& sprites);
  // Nothing queued and nothing in the background.
  bool idle(const SpritePictures& sprites) const {
    return queue_.empty() && sprites.preparing() == 0;
  }

 private:
  void look_at(const std::string& scene, const Viewport& viewport, SpritePictures& sprites);

  EngineConfig config_;
  ScenesAfter scenes_after_;
  std::string current_;
  std::vector<std::string> queue_;
  DrawList list_;
};

}  // namespace bw
