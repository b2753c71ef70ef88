// Textures that stay while they are drawn: entries unused for a while are freed, so pictures
// rasterised for an old window size or texts that changed do not pile up.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Texture;

namespace bw {

struct Picture {
  SDL_Texture* texture = nullptr;
  int width = 0;  // pixels
  int height = 0;
  explicit operator bool() const { return texture != nullptr; }
};

template <class Key>
class TextureCache {
 public:
  TextureCache() = default;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache() { clear(); }

  // The picture under `key`, marked as used this frame; null when there is none.
  const Picture* find(const Key& key);
  void put(const Key& key, Picture picture);
  // Counts a frame; frees the pictures that no frame used for `idle_frames`.
  void end_frame(uint64_t idle_frames = 300);
  void clear();

 private:
  struct Entry {
    Picture picture;
    uint64_t used = 0;
  };
  std::map<Key, Entry> entries_;
  uint64_t frame_ = 0;
};

// The picture sizes used for rasterising: steps of a quarter octave, so a sprite that grows
// in a tween is rasterised a few times, not every frame.
int size_step(float pixels);

}  // namespace bw
