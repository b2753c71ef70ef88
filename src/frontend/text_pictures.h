// Texts rendered with the DejaVu Sans font, white (tinted when drawn), cached by text and size.
#pragma once

#include <string>

#include "frontend/texture_cache.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace bw {

class TextPictures {
 public:
  // Looks for the font in `font_dir` first, then in the system's font folder.
  TextPictures(SDL_Renderer* renderer, const std::string& font_dir);
  ~TextPictures();
  TextPictures(const TextPictures&) = delete;
  TextPictures& operator=(const TextPictures&) = delete;

  // The text at `pixels` em height, lines centred; null without a font or for an empty text.
  Picture get(const std::string& text, float pixels);
  void end_frame() { cache_.end_frame(); }

 private:
  SDL_Renderer* renderer_;
  bool library_ = false;  // the font library was started
  TTF_Font* font_ = nullptr;
  TextureCache cache_;
};

}  // namespace bw
