/*
 * Redirects drawing into a texture that is reused until the output size changes. A true begin()
 * must be matched by end(), which gives the target back to the screen. `fresh` tells the caller
 * that nothing already in the texture can be kept.
 */
#include "frontend/kept_picture.h"

#include <SDL.h>

namespace bw {

KeptPicture::~KeptPicture() {
  if (texture_) SDL_DestroyTexture(texture_);
}

bool KeptPicture::begin(int width, int height, bool& fresh) {
  fresh = lost_;
  lost_ = false;
  if (!SDL_RenderTargetSupported(renderer_)) return false;
  if (width != width_ || height != height_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = width > 0 && height > 0 ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                           SDL_TEXTUREACCESS_TARGET, width, height)
                                       : nullptr;  // not tried again until the size changes
    // The copy in end() must replace the screen's pixels, not blend with them.
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    width_ = width;
    height_ = height;
    fresh = true;
  }
  if (!texture_) return false;
  if (SDL_SetRenderTarget(renderer_, texture_) == 0) return true;
  // The texture misses this picture, so the next begin() reports it as fresh.
  lost_ = true;  // this picture goes to the screen, not into the texture
  return false;
}

void KeptPicture::end(bool show) {
  SDL_SetRenderTarget(renderer_, nullptr);
  if (!show) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace bw
