// The pictures of sprites: SVG files rasterised at the size they are drawn (in steps, cached),
// PNG files loaded once, and a placeholder for sprites without a file.
#pragma once

#include <map>
#include <string>

#include "frontend/texture_cache.h"
#include "platform/asset_manifest.h"

struct SDL_Renderer;

namespace bw {

class SpritePictures {
 public:
  SpritePictures(SDL_Renderer* renderer, const AssetManifest& assets);
  ~SpritePictures();
  SpritePictures(const SpritePictures&) = delete;
  SpritePictures& operator=(const SpritePictures&) = delete;

  // The sprite's picture for drawing at about `width` x `height` pixels; null when the sprite
  // has no file (a warning names it once).
  Picture get(const std::string& name, float width, float height);
  // A rounded rectangle of a colour taken from the name, for sprites without a file.
  Picture placeholder(const std::string& name, float width, float height);
  // A soft white dot, for particles.
  Picture dot(float diameter);
  // A white square, for UI images without a sprite.
  Picture white();
  void end_frame() { rasters_.end_frame(); }

 private:
  struct Source {
    bool found = false;
    std::string svg;  // the SVG text, or empty for a PNG
    int width = 0;    // natural size, pixels
    int height = 0;
    Picture png;
  };
  const Source& source(const std::string& name);
  Picture rasterise(const PictureKey& key, const std::string& svg, int width);

  SDL_Renderer* renderer_;
  const AssetManifest& assets_;
  std::map<std::string, Source, std::less<>> sources_;
  TextureCache rasters_;
  Picture white_;
};

}  // namespace bw
