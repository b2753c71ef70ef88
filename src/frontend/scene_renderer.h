// Draws a frame's draw list with an SDL renderer into the letterboxed viewport of its target.
#pragma once

#include <string>

#include "frontend/item_layout.h"
#include "frontend/letterbox.h"
#include "frontend/mask_layers.h"
#include "frontend/screen_painter.h"
#include "frontend/sprite_pictures.h"
#include "frontend/text_pictures.h"
#include "platform/detail/draw_list.h"

struct SDL_Renderer;

namespace bw {

class SceneRenderer final : public ScreenPainter {
 public:
  // `one_picture`: see SpritePictures.
  SceneRenderer(SDL_Renderer* renderer, const AssetManifest& assets, const std::string& font_dir,
                bool one_picture = false);

  // Clears the target (the bars black, the viewport the camera's background) and draws the
  // list; does not present.
  void draw(const DrawList& list, const Viewport& viewport);
  // Frees pictures that were not drawn for a while.
  void end_frame();
  // The next picture is a new scene's first (see SpritePictures::enter_scene).
  void enter_scene() { sprites_.enter_scene(); }
  SpritePictures& sprites() { return sprites_; }

  // draw() keeps later drawing inside the viewport; unclip() lets it reach the whole target.
  void unclip() override;
  void fill(float x, float y, float width, float height, Color colour) override;
  void label(const std::string& text, Vec2 centre, float pixels, Color colour,
             float angle = 0) override;

 private:
  using Frame = ItemFrame;
  void draw_picture(const DrawItem& item, Picture picture, const Frame& frame);
  void draw_part(const DrawItem& item, Picture picture, const Frame& frame, float x0, float y0,
                 float x1, float y1);
  void draw_radial(const DrawItem& item, Picture picture, const Frame& frame);
  void draw_sprite(const DrawItem& item, const Frame& frame);
  void draw_text(const DrawItem& item, const Frame& frame, float scale);
  void draw_particles(const DrawItem& item, const Frame& frame);
  // Draws the run of masks from `first` that share its back; the index after them.
  size_t draw_masks(const DrawList& list, size_t first, const Viewport& viewport, bool masked);

  SDL_Renderer* renderer_;
  SpritePictures sprites_;
  TextPictures texts_;
  MaskLayers masks_;
};

}  // namespace bw
