// The pictures and sounds of the scenes that can follow the current one, prepared while it
// plays: each such scene is loaded in an engine of its own (no window, prefs in memory) to learn
// its first picture's sprites and drawn sizes and the sounds its first frame starts; those are
// rasterised and synthesised in the background and the rasters made textures a few at a time,
// so that entering the scene finds them ready.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frontend/first_picture.h"
#include "frontend/letterbox.h"
#include "frontend/sprite_pictures.h"

namespace bw {

// The scene names that can follow a scene (none when unknown).
using ScenesAfter = std::function<std::vector<std::string>(const std::string& scene)>;
// Asks for a sound clip to be made ahead (MixerOutput::prepare).
using SoundAhead = std::function<void(const std::string& clip)>;

class ScenePreparer {
 public:
  // `config`: the playing engine's, for its scene folders and frame step.
  ScenePreparer(const EngineConfig& config, ScenesAfter scenes_after, SoundAhead sounds = {});

  // One bounded step of preparation, for a frame with time to spare: when `scene` is new, the
  // scenes after it are queued (and what was prepared for other scenes may go). A scene's
  // look-ahead takes three steps: its engine is made and the scene loaded; its first frame
  // runs and its pictures and sounds are asked for; its engine is dropped. Each step also
  // makes a few finished rasters textures. `viewport` is where the window draws the game.
  void step(const std::string& scene, const Viewport& viewport, SpritePictures& sprites);
  // The scene about to show its first picture, prepared at once and waited for (the window's
  // first scene, before its first picture), in a window of `width` x `height` pixels with the
  // banners the scene's first frame asks for. Sounds are asked for, not waited for.
  void prepare_now(const std::string& scene, int width, int height, SpritePictures& sprites);
  // Nothing queued, no look-ahead under way and nothing in the background.
  bool idle(const SpritePictures& sprites) const {
    return queue_.empty() && !ahead_.loaded() && sprites.preparing() == 0;
  }

 private:
  void start(const std::string& scene);
  // Runs the loaded scene's first frame and asks for its pictures at `viewport` and its sounds.
  void look(const Viewport& viewport, SpritePictures& sprites);

  FirstPicture ahead_;  // the scene being looked at, once loaded
  ScenesAfter scenes_after_;
  SoundAhead sounds_;
  std::string current_;
  std::vector<std::string> queue_;
  std::string ahead_scene_;
  bool looked_ = false;  // ahead_ has been looked at
};

}  // namespace bw
