#include "frontend/raster_store.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/whole_file.h"

namespace bw {

namespace {

namespace fs = std::filesystem;

constexpr std::array<char, 4> kMagic{'B', 'W', 'R', '1'};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The cast keeps bytes above 127 from being sign-extended, which would disturb the hash's upper
// bits.
uint64_t fnv1a(std::string_view text) {
  uint64_t h = 14695981039346656037ull;
  for (char c : text) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  return h;
}

}  // namespace

// A variable that is set but empty counts as unset. The empty result makes a store that neither
// reads nor writes.
std::string RasterStore::default_dir() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  fs::path base;
  if (xdg && *xdg)
    base = xdg;
  else if (home && *home)
    base = fs::path(home) / ".cache";
  else
    return {};
  return (base / "bunnyworks" / "rasters").string();
}

std::string RasterStore::path_of(std::string_view svg, int width) const {
  // The rasteriser's version is part of the name: another one may draw other pixels.
  char name[96];
  std::snprintf(name, sizeof name, "%016llx-%d-%d.%d.%d.rgba",
                static_cast<unsigned long long>(fnv1a(svg)), width, SDL_IMAGE_MAJOR_VERSION,
                SDL_IMAGE_MINOR_VERSION, SDL_IMAGE_PATCHLEVEL);
  return (fs::path(dir_) / name).string();
}

SDL_Surface* RasterStore::load(std::string_view svg, int width) const {
  if (dir_.empty()) return nullptr;
  File f(std::fopen(path_of(svg, width).c_str(), "rb"));
  if (!f) return nullptr;
  std::array<char, 4> magic{};
  uint32_t size[2] = {0, 0};
  // The sizes are checked before the surface is made, so a damaged header cannot ask for more than
  // 8192 x 8192 x 4 bytes, 256 MiB.
  if (std::fread(magic.data(), 1, 4, f.get()) != 4 || magic != kMagic ||
      std::fread(size, sizeof size, 1, f.get()) != 1 || size[0] == 0 || size[1] == 0 ||
      size[0] > 8192 || size[1] > 8192)
    return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(size[0]), static_cast<int>(size[1]), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // One read of the whole picture: rows of 32-bit pixels have no padding.
  const size_t bytes = size_t{size[0]} * 4 * size[1];
  bool ok = static_cast<size_t>(s->pitch) == size_t{size[0]} * 4 &&
            std::fread(s->pixels, 1, bytes, f.get()) == bytes;
  ok = ok && std::fgetc(f.get()) == EOF;  // a longer file is not one of ours
  if (!ok) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

void RasterStore::save(std::string_view svg, int width, SDL_Surface* raster) const {
  if (dir_.empty() || !raster || raster->format->format != SDL_PIXELFORMAT_RGBA32) return;
  std::error_code ec;
  fs::create_directories(dir_, ec);
  const size_t row = static_cast<size_t>(raster->w) * 4;
  if (static_cast<size_t>(raster->pitch) != row) return;
  const uint32_t size[2] = {static_cast<uint32_t>(raster->w), static_cast<uint32_t>(raster->h)};
  std::string bytes(kMagic.data(), kMagic.size());
  bytes.append(reinterpret_cast<const char*>(size), sizeof size);
  bytes.append(static_cast<const char*>(raster->pixels), row * static_cast<size_t>(raster->h));
  // Whole or not at all, so that another run never reads half a file; a cache that cannot be
  // written is drawn again next time.
  std::string ignored;
  write_whole_file(path_of(svg, width), bytes, ignored);
}

}  // namespace bw
