// A scene's first pictures, learnt before the scene is entered: the scene loaded once in an
// engine of its own (a store in memory, no wall clock, its log lines silenced: they are written
// when the scene is played) and run one frame, for the sprites it draws and their sizes, for
// the browser's page to prepare them ahead (the window's ScenePreparer does the same in steps
// of its own).
#pragma once

#include <string>
#include <vector>

#include "frontend/letterbox.h"
#include "platform/detail/draw_list.h"
#include "platform/engine.h"

namespace bw {

struct DrawnSprite {
  std::string name;
  float width, height;  // target pixels
  Color tint;           // its colour, black for a mask (only its opacity counts)
};

struct DrawnText {
  std::string text;
  float pixels;  // its em height in target pixels
};

class FirstPicture {
 public:
  // `config`: the playing engine's, for its scene folders and frame step.
  explicit FirstPicture(const EngineConfig& config);

  // The sprites of `scene`'s first picture drawn in `viewport` (see-through ones too: they are
  // there to fade in), in drawing order, then those of the objects that are off under
  // objects that are on, as they would be drawn once on (a character's closed eyelids, which
  // come and go with the game's time); empty when the scene does not load. A sprite may come
  // more than once. Valid until the next call.
  const std::vector<DrawnSprite>& sprites(const std::string& scene, const Viewport& viewport);
  // The texts of the last scene's pictures (as `sprites` found them), for their glyphs.
  const std::vector<DrawnText>& texts() const { return texts_; }
  // The copies of the picture that the last scene's masks keep (one for each back they hide
  // down to): the window or page can have them ready too.
  int mask_layers() const { return mask_layers_; }

 private:
  void add_drawn(Engine& ahead, const Viewport& viewport);

  EngineConfig config_;
  DrawList list_;
  std::vector<DrawnSprite> sprites_;
  std::vector<DrawnText> texts_;
  int mask_layers_ = 0;
};

}  // namespace bw
