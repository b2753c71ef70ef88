// A scene's first pictures, learnt before the scene is entered: the scene loaded once in an
// engine of its own (a store in memory, no wall clock, its log lines silenced: they are written
// when the scene is played) and run one frame, for the sprites it draws and their sizes and the
// sounds it starts. The browser's page learns a scene in one call; the window's ScenePreparer
// in steps (load, look, drop), one a loop round.
#pragma once

#include <memory>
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
  ~FirstPicture();
  FirstPicture(const FirstPicture&) = delete;
  FirstPicture& operator=(const FirstPicture&) = delete;

  // Loads `scene` in an engine of its own, in place of any loaded before; false when it does
  // not load.
  bool load(const std::string& scene);
  bool loaded() const { return ahead_ != nullptr; }
  // The loaded scene's engine after its first frame (its components started): the scene as
  // its first picture shows it.
  Engine& first_frame();
  // Learns the loaded scene's first picture drawn in `viewport` and the sounds its first
  // frame started; the scene stays loaded, with what it switches on as it plays switched on.
  void look(const Viewport& viewport);
  void drop();
  // Load, look and drop in one call; empty when the scene does not load.
  const std::vector<DrawnSprite>& sprites(const std::string& scene, const Viewport& viewport);

  // What the last look found. The sprites of the first picture (see-through ones too: they
  // are there to fade in), in drawing order, then those of the objects that are off under
  // objects that are on, as they would be drawn once on (a character's closed eyelids, which
  // come and go with the game's time). A sprite may come more than once.
  const std::vector<DrawnSprite>& sprites() const { return sprites_; }
  // The texts of those pictures, for their glyphs.
  const std::vector<DrawnText>& texts() const { return texts_; }
  // The copies of the picture that the masks keep (one for each back they hide down to): the
  // window or page can have them ready too.
  int mask_layers() const { return mask_layers_; }
  // The sound clips the first frame started.
  const std::vector<std::string>& sounds() const { return sounds_; }

 private:
  void add_drawn(const Viewport& viewport);

  EngineConfig config_;
  std::unique_ptr<Engine> ahead_;
  DrawList list_;
  std::vector<DrawnSprite> sprites_;
  std::vector<DrawnText> texts_;
  std::vector<std::string> sounds_;
  int mask_layers_ = 0;
};

}  // namespace bw
