/*
 * Renders texts to white textures with one font, whose size is changed as needed, and caches them
 * by text and rounded size. When the library or the font is missing, the constructor logs a
 * warning and `get` returns null pictures, so the program runs on without text.
 */
#include "frontend/text_pictures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>

#include "platform/log.h"

namespace bw {

namespace fs = std::filesystem;

namespace {
constexpr const char* kFontFile = "DejaVuSans.ttf";
constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu";
}  // namespace

TextPictures::TextPictures(SDL_Renderer* renderer, const std::string& font_dir)
    : renderer_(renderer) {
  if (TTF_Init() != 0) {
    Log::warning(std::string("no text: the font library failed: ") + TTF_GetError());
    return;
  }
  // Set before the font search, so the destructor shuts the library down even when no font was
  // found.
  library_ = true;
  for (const fs::path& dir : {fs::path(font_dir), fs::path(kSystemFontDir)}) {
    std::error_code ec;
    fs::path path = dir / kFontFile;
    if (!fs::is_regular_file(path, ec)) continue;
    // The size 16 is just a start; `get` sets the real one before rendering.
    font_ = TTF_OpenFont(path.string().c_str(), 16);
    if (font_) break;
  }
  if (!font_) {
    Log::warning(std::string("no text: ") + kFontFile + " is neither in " + font_dir + " nor in " +
                 kSystemFontDir + " (install fonts-dejavu-core)");
    return;
  }
  TTF_SetFontWrappedAlign(font_, TTF_WRAPPED_ALIGN_CENTER);
}

TextPictures::~TextPictures() {
  // The font has to be closed before the library is shut down, hence this order.
  cache_.clear();
  if (font_) TTF_CloseFont(font_);
  if (library_) TTF_Quit();
}

Picture TextPictures::get(const std::string& text, float pixels) {
  // Rounding lets nearby sizes share an entry: 15.6 and 16.4 both give 16.
  int size = static_cast<int>(std::lround(pixels));
  if (!font_ || text.empty() || size < 2) return {};
  size = std::min(size, 512);
  PictureKey key{PictureKind::text, text, size};
  if (const Picture* p = cache_.find(key)) return *p;
  TTF_SetFontSize(font_, size);
  // A wrap width of 0 breaks lines at newlines and nowhere else.
  SDL_Surface* s =
      TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  Picture p;
  if (s) {
    p = {SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
    SDL_FreeSurface(s);
    if (p.texture) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  }
  // A failed rendering is stored as well, as a null picture.
  cache_.put(key, p);
  return p;
}

}  // namespace bw
