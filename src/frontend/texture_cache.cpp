/*
 * Owns textures by key and stamps each with the frame of its last `find` or `put`. `end_frame`
 * advances the frame count and now and then destroys what has gone unused. Callers get copies or
 * pointers of pictures but must not destroy the textures.
 */
#include "frontend/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace bw {

const Picture* TextureCache::find(const PictureKey& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.used = frame_;
  return &it->second.picture;
}

// Takes over the texture. A different one already under the key is destroyed, so copies of that
// old picture become invalid.
void TextureCache::put(const PictureKey& key, Picture picture) {
  auto it = entries_.find(key);
  // The stored key copies the name, since the caller's key is a mere view of it.
  if (it == entries_.end())
    it = entries_.emplace(StoredKey{key.kind, std::string(key.name), key.a, key.b}, Entry{}).first;
  Entry& e = it->second;
  if (e.picture.texture && e.picture.texture != picture.texture)
    SDL_DestroyTexture(e.picture.texture);
  e.picture = picture;
  e.used = frame_;
}

void TextureCache::end_frame(uint64_t idle_frames) {
  ++frame_;
  // Sweeps every 60th frame. With 300 idle frames, an entry last used in frame 10 is due from 311
  // and goes in 360.
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.used > idle_frames) {
      if (it->second.picture.texture) SDL_DestroyTexture(it->second.picture.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::clear() {
  for (auto& [key, e] : entries_)
    if (e.picture.texture) SDL_DestroyTexture(e.picture.texture);
  entries_.clear();
}

int size_step(float pixels) {
  // Written as a negation so that NaN also gives 4.
  if (!(pixels > 4)) return 4;
  // Rounds up to the next quarter power of two: 100 gives 2^6.75, about 107.6, hence 108. The
  // small subtraction keeps an exact step such as 64 from slipping to the next one through
  // rounding error.
  float stepped = std::exp2(std::ceil(std::log2(pixels) * 4 - 1e-4f) / 4);
  return std::clamp(static_cast<int>(std::ceil(stepped)), 4, 4096);
}

}  // namespace bw
