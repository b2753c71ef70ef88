#include "frontend/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace bw {

template <class Key>
const Picture* TextureCache<Key>::find(const Key& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.used = frame_;
  return &it->second.picture;
}

template <class Key>
void TextureCache<Key>::put(const Key& key, Picture picture) {
  Entry& e = entries_[key];
  if (e.picture.texture && e.picture.texture != picture.texture)
    SDL_DestroyTexture(e.picture.texture);
  e.picture = picture;
  e.used = frame_;
}

template <class Key>
void TextureCache<Key>::end_frame(uint64_t idle_frames) {
  ++frame_;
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

template <class Key>
void TextureCache<Key>::clear() {
  for (auto& [key, e] : entries_)
    if (e.picture.texture) SDL_DestroyTexture(e.picture.texture);
  entries_.clear();
}

int size_step(float pixels) {
  if (!(pixels > 4)) return 4;
  float stepped = std::exp2(std::ceil(std::log2(pixels) * 4 - 1e-4f) / 4);
  return std::clamp(static_cast<int>(std::ceil(stepped)), 4, 4096);
}

template class TextureCache<std::tuple<std::string, int, int>>;
template class TextureCache<std::pair<std::string, int>>;

}  // namespace bw
