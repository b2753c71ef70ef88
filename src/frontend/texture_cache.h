// Textures that stay while they are drawn: entries unused for a while are freed, so pictures
// rasterised for an old window size or texts that changed do not pile up.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct SDL_Texture;

namespace bw {

struct Picture {
  SDL_Texture* texture = nullptr;
  int width = 0;  // pixels
  int height = 0;
  bool opaque = false;  // every pixel: drawn untinted and unturned, it is a plain copy
  explicit operator bool() const { return texture != nullptr; }
};

// sprite: rasterised in size steps; sprite_exact: at the drawn width; sprite_wanted: a null
// marker that a width was drawn once (see SpritePictures::get); sprite_preparing: a null marker
// that the size is being rasterised in the background (SpritePictures::prepare).
enum class PictureKind : uint8_t {
  sprite,
  sprite_exact,
  sprite_wanted,
  sprite_preparing,
  placeholder,
  dot,
  text
};

// What a picture shows: a kind, a name (sprite name or text) and two sizes.
struct PictureKey {
  PictureKind kind;
  std::string_view name;
  int a = 0;
  int b = 0;
};

class TextureCache {
 public:
  TextureCache() = default;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache() { clear(); }

  // The picture under `key`, marked as used this frame; null when there is none.
  const Picture* find(const PictureKey& key);
  // Keeps `picture` (also a null one, so a failure is not retried every frame).
  void put(const PictureKey& key, Picture picture);
  // Counts a frame; frees the pictures that no frame used for `idle_frames`.
  void end_frame(uint64_t idle_frames = 300);
  void clear();

 private:
  struct StoredKey {
    PictureKind kind;
    std::string name;
    int a, b;
  };
  struct Less {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& x, const B& y) const {
      if (x.kind != y.kind) return x.kind < y.kind;
      if (int c = std::string_view(x.name).compare(y.name); c != 0) return c < 0;
      if (x.a != y.a) return x.a < y.a;
      return x.b < y.b;
    }
  };
  struct Entry {
    Picture picture;
    uint64_t used = 0;
  };
  std::map<StoredKey, Entry, Less> entries_;
  uint64_t frame_ = 0;
};

// The picture sizes used for rasterising: steps of a quarter octave, so a sprite that grows
// in a tween is rasterised a few times, not every frame.
int size_step(float pixels);

}  // namespace bw
