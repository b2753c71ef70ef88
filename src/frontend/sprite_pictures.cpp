/*
 * Finds a sprite's file, turns it into a texture and picks which raster of it to draw. SVG text is
 * kept in sources_, and its rasters go into rasters_ under keys that also hold empty marker
 * entries, for sizes asked for once and for sizes handed to the worker. Rasters come either from
 * rasterise(), at once, or from prepare(), whose results become textures only when a collect
 * method runs. end_frame() closes each frame, ending the scene entry mode and letting the cache
 * age.
 */
#include "frontend/sprite_pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "frontend/raster_worker.h"
#include "frontend/sprite_files.h"
#include "platform/detail/text_file.h"
#include "platform/log.h"

namespace bw {

namespace fs = std::filesystem;

namespace {

// Any other pixel format counts as not opaque, since the loop reads alpha as the fourth byte of
// each pixel.
bool is_opaque(const SDL_Surface* s) {
  if (s->format->format != SDL_PIXELFORMAT_RGBA32) return false;
  for (int y = 0; y < s->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x)
      if (row[4 * x + 3] != 255) return false;
  }
  return true;
}

// Takes over the surface and frees it even when no texture could be made. A null surface gives an
// empty picture, so a loader's result can be passed straight in.
Picture to_picture(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!surface) return {};
  Picture p{SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h,
            is_opaque(surface)};
  SDL_FreeSurface(surface);
  if (p.texture) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  return p;
}

// With both sizes 0 the SVG is drawn at its natural size; with only one 0, that side follows from
// the file's shape.
SDL_Surface* load_svg(const std::string& svg, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* s =
      width > 0 || height > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  return s;
}

// The width or height written on the <svg> element ("110", "110px"), or 0.
int svg_attribute(std::string_view svg, std::string_view name) {
  const size_t open = svg.find("<svg");
  const size_t close = svg.find('>', open);
  if (open == std::string_view::npos || close == std::string_view::npos) return 0;
  const std::string_view tag = svg.substr(open, close - open);
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const size_t value = at + name.size();
    const bool quoted = tag.compare(value, 2, "=\"") == 0 || tag.compare(value, 2, "='") == 0;
    // The name must follow white space and be followed directly by = and a quote, so a search for
    // width passes over the end of stroke-width.
    if (!std::isspace(static_cast<unsigned char>(tag[at - 1])) || !quoted) continue;
    int number = 0;
    auto [end, ec] = std::from_chars(tag.data() + value + 2, tag.data() + tag.size(), number);
    const std::string_view rest(end, tag.data() + tag.size() - end);
    // Only a whole number, bare or in px, is accepted. "110.5" stops at the point and "50%" at the
    // percent sign; both give 0, and source() then measures the SVG by rasterising it.
    if (ec != std::errc() ||
        !(rest.starts_with("\"") || rest.starts_with("'") || rest.starts_with("px")))
      return 0;
    return number;
  }
  return 0;
}

// A cheerful colour from the name, so placeholders of different sprites tell apart.
std::string name_colour(const std::string& name) {
  // A fixed hash with wrapping 32-bit arithmetic gives a name the same colour on every run, which
  // std::hash does not promise. With eight colours, different names can still share one.
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  static const char* kColours[] = {"#f28b82", "#fbbc04", "#fff475", "#ccff90",
                                   "#a7ffeb", "#aecbfa", "#d7aefb", "#fdcfe8"};
  return kColours[h % 8];
}

}  // namespace

SpritePictures::SpritePictures(SDL_Renderer* renderer, const AssetManifest& assets,
                               bool one_picture)
    : renderer_(renderer),
      assets_(assets),
      one_picture_(one_picture),
      // Kept on disk: a screenshot's sizes, and a window's at its scenes' entries (few and the
      // same each run in a window of the same size); not those of a window being resized.
      store_(RasterStore::default_dir()),
      worker_(RasterStore::default_dir()) {}

SpritePictures::~SpritePictures() {
  // The textures are released here, so the renderer has to outlive this object.
  rasters_.clear();
  for (auto& [name, s] : sources_)
    if (s.png.texture) SDL_DestroyTexture(s.png.texture);
  if (white_.texture) SDL_DestroyTexture(white_.texture);
}

const SpritePictures::Source& SpritePictures::source(const std::string& name) {
  auto it = sources_.find(name);
  if (it != sources_.end()) return it->second;
  // The entry is made before the search, so a sprite without a picture is remembered too: later
  // calls neither search the disk nor warn again. Map nodes do not move, so references to an entry
  // stay valid as others are added.
  Source& s = sources_[name];
  for (const std::string& file : sprite_file_candidates(assets_, name)) {
    fs::path path = fs::path(assets_.sprite_dir) / file;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) continue;
    if (path.extension() == ".svg") {
      std::optional<std::string> svg = read_text_file(path.string());
      if (!svg) continue;
      s.svg = std::move(*svg);
      // Read from the file when it says: rasterising only to learn the size costs more than
      // drawing the scene.
      s.width = svg_attribute(s.svg, "width");
      s.height = svg_attribute(s.svg, "height");
      s.found = s.width > 0 && s.height > 0;
      if (s.found) break;
      if (SDL_Surface* natural = load_svg(s.svg, 0, 0)) {
        s.width = natural->w;
        s.height = natural->h;
        SDL_FreeSurface(natural);
        s.found = s.width > 0 && s.height > 0;
      }
    } else {
      s.png = to_picture(renderer_, IMG_Load(path.string().c_str()));
      s.width = s.png.width;
      s.height = s.png.height;
      s.found = static_cast<bool>(s.png);
    }
    if (s.found) break;
    Log::warning("sprite '" + name + "': cannot read " + path.string() + ": " + IMG_GetError());
  }
  if (!s.found)
    Log::warning("sprite '" + name + "' has no picture in " + assets_.sprite_dir +
                 ": drawing a placeholder");
  return s;
}

Picture SpritePictures::rasterise(const PictureKey& key, const std::string& svg, int width,
                                  int height) {
  // The result is cached even when it is empty, so a raster that failed is not tried again on each
  // call while its entry lasts.
  if (const Picture* p = rasters_.find(key)) return *p;
  const bool kept = one_picture_ || entering_;
  Picture p = to_picture(renderer_, make_raster(kept ? &store_ : nullptr, svg, width, height));
  rasters_.put(key, p);
  return p;
}

PictureKey SpritePictures::exact_key(const std::string& name, float width, float height) {
  // The fraction is cut off, not rounded: 64.7 x 32.2 becomes 64 x 32, and 0.4 becomes 1.
  // prepare() and get() share this function, so a prepared raster is found under the key that
  // drawing asks for.
  return {PictureKind::sprite_exact, name, std::clamp(static_cast<int>(width), 1, 4096),
          std::clamp(static_cast<int>(height), 1, 4096)};
}

void SpritePictures::prepare(const std::string& scene, const std::string& name, float width,
                             float height) {
  const Source& s = source(name);
  // A PNG has one texture whatever the drawn size, so there is nothing to prepare.
  if (!s.found || s.png) return;
  const PictureKey key = exact_key(name, width, height);
  const auto same = [&](const Prepared& p) {
    return p.scene == scene && p.name == name && p.width == key.a && p.height == key.b;
  };
  // Recorded before the cache checks below, because a raster that already exists must also be held
  // for this scene. Each combination of scene, name and size is listed once.
  if (std::none_of(prepared_.begin(), prepared_.end(), same))
    prepared_.push_back({scene, name, key.a, key.b});
  if (rasters_.find(key)) return;
  const PictureKey asked{PictureKind::sprite_preparing, name, key.a, key.b};
  if (rasters_.find(asked)) return;
  // An empty entry marks the job as handed out, so asking again while it is cached does not queue
  // the same raster twice.
  rasters_.put(asked, {});
  // The job points at the SVG text inside sources_. Entries are not removed from that map, and
  // worker_ is declared after it and so destroyed before it.
  worker_.add({name, &s.svg, key.a, key.b});
}

void SpritePictures::keep_prepared_for(std::string_view scene) {
  std::erase_if(prepared_, [&](const Prepared& p) { return p.scene != scene; });
}

void SpritePictures::collect(RasterJob& job) {
  // Stored under the exact key, where get() looks first.
  rasters_.put({PictureKind::sprite_exact, job.name, job.width, job.height},
               to_picture(renderer_, job.raster));
}

void SpritePictures::collect_prepared(int count) {
  RasterJob job;
  // The count is tested before take(), so a job is not taken from the worker and then dropped.
  for (int i = 0; i < count && worker_.take(job); ++i) collect(job);
}

void SpritePictures::collect_all_prepared() {
  RasterJob job;
  while (worker_.pending() > 0 && worker_.take(job, /*wait=*/true)) collect(job);
}

void SpritePictures::end_frame() {
  // The results are ignored: the lookups are there to count prepared rasters as used, and must
  // come before the cache's own end_frame().
  for (const Prepared& p : prepared_)
    rasters_.find({PictureKind::sprite_exact, p.name, p.width, p.height});
  entering_ = false;
  rasters_.end_frame();
}

Picture SpritePictures::get(const std::string& name, float width, float height) {
  const Source& s = source(name);
  if (!s.found) return {};
  if (s.png) return s.png;
  // At the drawn size (as the software renderer truncates it) the picture is copied without
  // filtering; a shape other than the file's is stretched once, not in every frame. A size
  // drawn in one frame only (a scale tween) is not worth rasterising: it is drawn from the
  // nearest size step.
  const PictureKey exact = exact_key(name, width, height);
  // Also finds rasters from prepare(), so a prepared size is sharp the first time it is drawn.
  if (const Picture* p = rasters_.find(exact)) return *p;
  const PictureKey wanted{PictureKind::sprite_wanted, name, exact.a, exact.b};
  if (one_picture_ || entering_ || rasters_.find(wanted))
    return rasterise(exact, s.svg, exact.a, exact.b);
  // An empty entry notes that this size was asked for. The next request that still finds it gets
  // the exact raster; this one falls through to a size step.
  rasters_.put(wanted, {});
  // The scale that gives enough pixels on both sides, in steps.
  float needed =
      std::max(width / static_cast<float>(s.width), height / static_cast<float>(s.height));
  // Steps count in 64ths of the natural size. A 100 x 100 file drawn at 50 x 50 needs 0.5, so 32
  // goes into size_step(); a step of 32 gives a raster 50 pixels wide.
  int step = size_step(needed * 64);
  int raster_width = std::clamp(static_cast<int>(std::lround(s.width * (step / 64.0f))), 1, 4096);
  return rasterise({PictureKind::sprite, name, step}, s.svg, raster_width);
}

Picture SpritePictures::placeholder(const std::string& name, float width, float height) {
  int w = size_step(width), h = size_step(height);
  PictureKey key{PictureKind::placeholder, name, w, h};
  if (const Picture* p = rasters_.find(key)) return *p;
  // With w 100 and h 50 the radius is 10 and the stroke 2. The rectangle is inset by a full
  // stroke, so the half of the outline that lies outside it still fits in the picture.
  float radius = std::min(w, h) * 0.2f;
  float stroke = std::max(1.0f, std::min(w, h) * 0.04f);
  std::ostringstream svg;
  svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h << "'>"
      << "<rect x='" << stroke << "' y='" << stroke << "' width='" << w - 2 * stroke << "' height='"
      << h - 2 * stroke << "' rx='" << radius << "' fill='" << name_colour(name)
      << "' stroke='#ffffff' stroke-width='" << stroke << "'/></svg>";
  Picture p = to_picture(renderer_, load_svg(svg.str(), w, h));
  rasters_.put(key, p);
  return p;
}

Picture SpritePictures::dot(float diameter) {
  int d = size_step(diameter);
  static const std::string kDot =
      "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'><defs>"
      "<radialGradient id='g'><stop offset='0%' stop-color='#fff'/>"
      "<stop offset='60%' stop-color='#fff'/><stop offset='100%' stop-color='#fff' "
      "stop-opacity='0'/></radialGradient></defs><circle cx='16' cy='16' r='16' "
      "fill='url(#g)'/></svg>";
  // Only the width is passed, so the dot stays round. It is solid out to 60% of its radius and
  // fades to nothing at the rim.
  return rasterise({PictureKind::dot, {}, d}, kDot, d);
}

Picture SpritePictures::white() {
  // Made on first use and kept until destruction; if that failed, the next call tries again.
  if (!white_) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    white_ = to_picture(renderer_, s);
  }
  return white_;
}

}  // namespace bw
