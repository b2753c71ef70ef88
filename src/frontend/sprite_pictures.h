// The pictures of sprites: SVG files rasterised at the width they are drawn (cached), PNG files
// loaded once, and a placeholder for sprites without a file.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/raster_store.h"
#include "frontend/raster_worker.h"
#include "frontend/texture_cache.h"
#include "platform/detail/asset_manifest.h"

struct SDL_Renderer;

namespace bw {

// A picture within this many pixels of its drawn size is drawn at its own size, unscaled.
constexpr float kOwnSizeSlack = 1.5f;

class SpritePictures {
 public:
  // `one_picture`: only one picture is drawn (a screenshot), so every size is rasterised at
  // once, and kept on disk for the next run; a window waits until a size is drawn in a second
  // frame.
  SpritePictures(SDL_Renderer* renderer, const AssetManifest& assets, bool one_picture = false);
  ~SpritePictures();
  SpritePictures(const SpritePictures&) = delete;
  SpritePictures& operator=(const SpritePictures&) = delete;

  // The sprite's picture for drawing at about `width` x `height` pixels; null when the sprite
  // has no file (a warning names it once). Once a size has been drawn twice the picture is
  // that size, also where the drawn shape is not the file's.
  Picture get(const std::string& name, float width, float height);
  // A rounded rectangle of a colour taken from the name, for sprites without a file.
  Picture placeholder(const std::string& name, float width, float height);
  // A soft white dot, for particles.
  Picture dot(float diameter);
  // A white square, for UI images without a sprite.
  Picture white();
  // The next picture is a scene's first: every size is rasterised at once (not first at a size
  // step and again once drawn twice), and kept on disk, so that the scene's next entry reads
  // its rasters instead of rasterising them.
  void enter_scene() { entering_ = true; }
  void end_frame();
  // Rasterises the sprite for drawing at `width` x `height` in the background (read from or
  // kept in the cache folder), for `scene`, which may come next; collect_prepared makes it a
  // texture. Kept, drawn or not, until keep_prepared_for names another scene after `scene`.
  void prepare(const std::string& scene, const std::string& name, float width, float height);
  // `scene` is on screen: what was prepared for it stays while it plays (a sprite that fades in
  // late), what was prepared for other scenes may go once it is not drawn.
  void keep_prepared_for(std::string_view scene);
  // Makes up to `count` rasters the background has finished into textures.
  void collect_prepared(int count);
  // Waits for every raster asked for and makes them all textures.
  void collect_all_prepared();
  // Rasters asked for by prepare and not yet collected.
  size_t preparing() const { return worker_.pending(); }

 private:
  // A finished raster made a texture.
  void collect(RasterJob& job);
  struct Source {
    bool found = false;
    std::string svg;  // the SVG text, or empty for a PNG
    int width = 0;    // natural size, pixels
    int height = 0;
    Picture png;
  };
  const Source& source(const std::string& name);
  static PictureKey exact_key(const std::string& name, float width, float height);
  // `height` 0 keeps the file's shape.
  Picture rasterise(const PictureKey& key, const std::string& svg, int width, int height = 0);

  SDL_Renderer* renderer_;
  const AssetManifest& assets_;
  bool one_picture_;
  bool entering_ = false;  // see enter_scene
  RasterStore store_;      // rasters kept between runs
  std::map<std::string, Source, std::less<>> sources_;
  TextureCache rasters_;
  RasterWorker worker_;
  struct Prepared {
    std::string scene, name;
    int width, height;
  };
  std::vector<Prepared> prepared_;  // kept while their scene may come or plays
  Picture white_;
};

}  // namespace bw
