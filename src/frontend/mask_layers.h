// What sprite masks need from the renderer: while a frame has masks it is drawn into a layer;
// before the first sprite that a mask may hide, a copy of what is drawn so far is kept, and the
// mask lays that copy back over the layer where its picture is opaque.
#pragma once

#include <vector>

#include "platform/detail/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace bw {

class MaskLayers {
 public:
  explicit MaskLayers(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~MaskLayers();
  MaskLayers(const MaskLayers&) = delete;
  MaskLayers& operator=(const MaskLayers&) = delete;

  // Starts a frame: true when `list` has masks and drawing now goes into the layer, whose
  // drawing is clipped to `clip`.
  bool begin(const DrawList& list, const SDL_Rect& clip);
  // Before `item` is drawn: keeps what is drawn so far for each mask that may hide `item`.
  void before(const DrawItem& item);
  // Mask pictures drawn between these two calls cut the copy kept for `back` into the layer;
  // they lie inside `area` (target pixels), and only there does the layer change.
  void begin_cut(const SDL_Rect& area);
  void end_cut(int back);
  // Puts the layer on the target that was the renderer's at begin().
  void finish();

 private:
  struct Kept {
    int back = 0;
    bool taken = true;
    SDL_Texture* copy = nullptr;
  };
  SDL_Texture* target(SDL_Texture* texture);
  void set_clip();
  void draw_into_layer();

  SDL_Renderer* renderer_;
  int clip_x_ = 0, clip_y_ = 0, clip_w_ = 0, clip_h_ = 0;
  int width_ = 0, height_ = 0;
  int cut_x_ = 0, cut_y_ = 0, cut_w_ = 0, cut_h_ = 0;  // the area of the cut, inside the clip
  SDL_Texture* screen_ = nullptr;  // the target the frame is drawn for; null: the window
  SDL_Texture* layer_ = nullptr;
  SDL_Texture* cut_ = nullptr;
  std::vector<Kept> kept_;  // one per mask back of the frame; their copies stay for reuse
  bool warned_ = false;
};

}  // namespace bw
