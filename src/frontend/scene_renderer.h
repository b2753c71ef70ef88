// Draws a frame's draw list with an SDL renderer into the letterboxed viewport of its target.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/item_layout.h"
#include "frontend/item_look.h"
#include "frontend/letterbox.h"
#include "frontend/mask_layers.h"
#include "frontend/screen_painter.h"
#include "frontend/sprite_pictures.h"
#include "frontend/text_pictures.h"
#include "platform/detail/draw_list.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace bw {

class SceneRenderer final : public ScreenPainter {
 public:
  // `one_picture`: see SpritePictures.
  SceneRenderer(SDL_Renderer* renderer, const AssetManifest& assets, const std::string& font_dir,
                bool one_picture = false);

  // Clears the target (the bars black, the viewport the camera's background) and draws the
  // list; does not present.
  void draw(const DrawList& list, const Viewport& viewport) {
    look(list, viewport);
    paint(list, viewport);
  }
  // The halves of draw(). look() finds each item's picture and the pixels it may touch (once a
  // frame: a size drawn in a second frame gets a picture of its own); paint() draws with them.
  void look(const DrawList& list, const Viewport& viewport);
  const std::vector<ItemLook>& looks() const { return looks_; }
  void paint(const DrawList& list, const Viewport& viewport);
  // Draws again only inside `area` (target pixels) over what the target holds: the background
  // there and, in order, the items whose bounds meet it. Not for lists with masks.
  void paint_area(const DrawList& list, const Viewport& viewport, const PixelBox& area);
  // Frees pictures that were not drawn for a while.
  void end_frame();
  // The next picture is a new scene's first (see SpritePictures::enter_scene).
  void enter_scene() { sprites_.enter_scene(); }
  SpritePictures& sprites() { return sprites_; }
  // The renderer is SDL's software renderer for `surface` (made with SDL_CreateSoftwareRenderer):
  // translucent fills can then be laid on it directly, as on a window's surface.
  void draws_on(SDL_Surface* surface) { surface_ = surface; }
  // The renderer is SDL's software renderer made for a window: it draws on the window's
  // surface, which keeps its pixels after a present.
  bool draws_on_window_surface() const { return surface_window_ != nullptr; }

  // draw() keeps later drawing inside the viewport; unclip() lets it reach the whole target.
  void unclip() override;
  void fill(float x, float y, float width, float height, Color colour) override;
  void label(const std::string& text, Vec2 centre, float pixels, Color colour,
             float angle = 0) override;

 private:
  using Frame = ItemFrame;
  ItemLook look_item(const DrawItem& item, const Viewport& viewport, ScreenSize design);
  void look_sprite(const DrawItem& item, ItemLook& look);
  void paint_item(const DrawItem& item, const ItemLook& look);
  void draw_picture(const DrawItem& item, Picture picture, const Frame& frame);
  void draw_radial(const DrawItem& item, Picture picture, const Frame& frame);
  void draw_sprite(const DrawItem& item, const ItemLook& look);
  void draw_particles(const DrawItem& item, const ItemLook& look);
  // Draws the run of masks from `first` that share its back; the index after them.
  size_t draw_masks(const DrawList& list, size_t first, const Viewport& viewport, bool masked);

  // A translucent fill laid straight on the surface the software renderer draws on (the same
  // pixels, far faster than its own blend); false when it cannot be.
  bool blend_on_surface(const SDL_FRect& rect, Color colour, uint8_t alpha);

  SDL_Renderer* renderer_;
  SDL_Window* surface_window_;      // the window whose surface renderer_ draws on, if any
  SDL_Surface* surface_ = nullptr;  // or the surface it draws on, if known
  SpritePictures sprites_;
  TextPictures texts_;
  MaskLayers masks_;
  std::vector<ItemLook> looks_;  // one per item of the list last looked at
};

}  // namespace bw
