// Rasters of SVG pictures kept on disk between runs, so that a screenshot of a scene drawn
// before does not rasterise its pictures again. A cache only: a file that is missing, damaged
// or cannot be written is rasterised again, silently.
#pragma once

#include <string>
#include <string_view>

struct SDL_Surface;

namespace bw {

class RasterStore {
 public:
  // The user's cache folder ($XDG_CACHE_HOME or ~/.cache, then bunnyworks/rasters); none when
  // neither is set.
  static std::string default_dir();

  explicit RasterStore(std::string dir) : dir_(std::move(dir)) {}

  // The raster of `svg` at `width` pixels stored before, or null. The caller frees it.
  SDL_Surface* load(std::string_view svg, int width) const;
  // Stores `raster` (an RGBA32 surface) for the next run.
  void save(std::string_view svg, int width, SDL_Surface* raster) const;

 private:
  std::string path_of(std::string_view svg, int width) const;
  std::string dir_;
};

}  // namespace bw
