/*
 * Keeps rasterised SVGs as raw pixel files, one for each combination of SVG text, width and
 * SDL_image version. save and load both take the file name from path_of, so the same text and
 * width meet at the same file, and an empty folder turns both off. A file holds four magic bytes,
 * the width and height as 32-bit numbers in the machine's byte order, and then unpadded rows of
 * 4-byte pixels.
 */
#include "frontend/raster_store.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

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
  // The file does not record a pixel format and load takes the bytes as RGBA32, so a raster in
  // another format is not stored.
  if (dir_.empty() || !raster || raster->format->format != SDL_PIXELFORMAT_RGBA32) return;
  // With an error code, a folder that cannot be made does not throw; opening the file then fails
  // and nothing is stored.
  std::error_code ec;
  fs::create_directories(dir_, ec);
  const std::string path = path_of(svg, width);
  // Written aside and renamed, so that another run never reads half a file.
  const std::string part = path + "." + std::to_string(getpid()) + ".part";
  bool ok = false;
  {
    // The inner block closes the file before the rename below.
    File f(std::fopen(part.c_str(), "wb"));
    if (f) {
      const uint32_t size[2] = {static_cast<uint32_t>(raster->w), static_cast<uint32_t>(raster->h)};
      const size_t row = static_cast<size_t>(raster->w) * 4;
      const size_t bytes = row * static_cast<size_t>(raster->h);
      ok = static_cast<size_t>(raster->pitch) == row &&
           std::fwrite(kMagic.data(), 1, 4, f.get()) == 4 &&
           std::fwrite(size, sizeof size, 1, f.get()) == 1 &&
           std::fwrite(raster->pixels, 1, bytes, f.get()) == bytes;
      // Buffered bytes may fail to be written only at this point, and FileCloser drops the result
      // of fclose. The flush stands first so that it runs even after a failed write.
      ok = std::fflush(f.get()) == 0 && ok;
    }
  }
  if (!ok || std::rename(part.c_str(), path.c_str()) != 0) fs::remove(part, ec);
}

}  // namespace bw
