/*
 * Hides sprites under masks by drawing the frame into an offscreen layer and laying an earlier
 * state of that layer back where the masks are opaque. After a true begin(), before() must see
 * each item ahead of its drawing, so that the copy for a back is taken in time. Each run of masks
 * is drawn between begin_cut() and end_cut(), and finish() puts the layer on the original target.
 * Textures are kept across frames and remade when the output size changes.
 */
#include "frontend/mask_layers.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log.h"

namespace bw {

MaskLayers::~MaskLayers() {
  for (SDL_Texture* t : {layer_, cut_})
    if (t) SDL_DestroyTexture(t);
  for (const Kept& k : kept_)
    if (k.copy) SDL_DestroyTexture(k.copy);
}

// A target of the renderer's output size; `texture` when it still fits.
SDL_Texture* MaskLayers::target(SDL_Texture* texture) {
  int w = 0, h = 0;
  // A reused target still holds its old pixels.
  if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0 && w == width_ &&
      h == height_)
    return texture;
  if (texture) SDL_DestroyTexture(texture);
  return SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_,
                           height_);
}

void MaskLayers::set_clip() {
  const SDL_Rect clip{clip_x_, clip_y_, clip_w_, clip_h_};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void MaskLayers::draw_into_layer() {
  SDL_SetRenderTarget(renderer_, layer_);
  set_clip();
}

bool MaskLayers::begin(const DrawList& list, const SDL_Rect& clip) {
  for (Kept& k : kept_) k.taken = true;  // unused this frame unless a mask names its back
  size_t used = 0;
  for (const DrawItem& item : list.items) {
    if (item.kind != DrawKind::mask) continue;
    // Only the first `used` slots belong to this frame; those after them are left from earlier
    // ones. Backs 3, 5, 3 take two slots.
    auto it = std::find_if(kept_.begin(), kept_.begin() + used,
                           [&](const Kept& k) { return k.back == item.mask_back; });
    if (it != kept_.begin() + used) continue;
    if (used == kept_.size()) kept_.push_back({});
    kept_[used].back = item.mask_back;
    kept_[used].taken = false;
    ++used;
  }
  // A frame without masks stops here, before any texture is made.
  if (used == 0) return false;
  if (!SDL_RenderTargetSupported(renderer_) ||
      SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0) {
    if (!warned_) Log::warning("the renderer has no offscreen targets: sprite masks hide nothing");
    warned_ = true;
    return false;
  }
  layer_ = target(layer_);
  cut_ = target(cut_);
  for (size_t i = 0; i < used; ++i) kept_[i].copy = target(kept_[i].copy);
  // A missing copy is not checked here, since before() and end_cut() skip a null one.
  if (!layer_ || !cut_) return false;
  SDL_SetTextureBlendMode(cut_, SDL_BLENDMODE_BLEND);
  // The target in force may itself be a texture, so finish() returns to this one and not simply to
  // the window.
  screen_ = SDL_GetRenderTarget(renderer_);
  clip_x_ = clip.x;
  clip_y_ = clip.y;
  clip_w_ = clip.w;
  clip_h_ = clip.h;
  SDL_SetRenderTarget(renderer_, layer_);
  return true;
}

void MaskLayers::before(const DrawItem& item) {
  for (Kept& k : kept_) {
    // With back 5, world items up to order 5 go into the layer first; the first item of order 6,
    // or of another layer, triggers the copy. `taken` limits that to once a frame.
    if (k.taken || (item.layer == DrawLayer::world && item.order <= k.back)) continue;
    k.taken = true;
    if (!k.copy) continue;
    SDL_SetRenderTarget(renderer_, k.copy);
    // Without blending the copy gets the layer's exact pixels, whatever it held before.
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
    draw_into_layer();
  }
}

void MaskLayers::begin_cut(const SDL_Rect& area) {
  const SDL_Rect clip{clip_x_, clip_y_, clip_w_, clip_h_};
  SDL_Rect cut{};
  SDL_IntersectRect(&area, &clip, &cut);
  cut_x_ = cut.x;
  cut_y_ = cut.y;
  cut_w_ = cut.w;
  cut_h_ = cut.h;
  SDL_SetRenderTarget(renderer_, cut_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  // The clear must overwrite: blending a fully transparent colour would leave the last cut in
  // place.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &cut);
}

// The cut holds each mask's opacity over black; adding the kept copy gives it the copy's
// colours, so blending the cut onto the layer lays the copy back where the masks are opaque.
// Outside the masks' area the cut is clear and would change nothing: it is left out.
void MaskLayers::end_cut(int back) {
  const SDL_Rect cut{cut_x_, cut_y_, cut_w_, cut_h_};
  // This frame's slots come first in the list, so they are found ahead of an old slot with the
  // same back.
  auto it = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.back == back; });
  if (it != kept_.end() && it->copy && !SDL_RectEmpty(&cut)) {
    // SDL's additive mode leaves the cut's alpha alone, so a mask of opacity 0.5 still mixes copy
    // and layer half and half below.
    SDL_SetTextureBlendMode(it->copy, SDL_BLENDMODE_ADD);
    SDL_RenderCopy(renderer_, it->copy, &cut, &cut);
  }
  draw_into_layer();
  if (!SDL_RectEmpty(&cut)) SDL_RenderCopy(renderer_, cut_, &cut, &cut);
}

void MaskLayers::finish() {
  SDL_SetRenderTarget(renderer_, screen_);
  // The layer is copied whole, then the clip is set again for whatever is drawn next on this
  // target.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
  set_clip();
}

}  // namespace bw
