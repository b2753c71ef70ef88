// A translucent rectangle laid over a 32-bit surface without alpha (a window's surface), with
// the very arithmetic of SDL's software renderer but a plain loop over each row: SDL's own
// blend, a pixel at a time through its macros, made a scene's veil over the whole picture cost
// more than the rest of the picture.
#pragma once

#include <SDL.h>

namespace bw {

// Whether blend_fill can draw on `surface` (32-bit XRGB8888, no alpha channel).
bool blend_fill_fits(const SDL_Surface& surface);

// Blends `r`, `g`, `b` at opacity `a` (0 to 255) over `rect` of `surface` (already clipped to
// it), as SDL_BLENDMODE_BLEND does: each channel d becomes d * (255 - a) / 255 + c * a / 255,
// both quotients whole.
void blend_fill(SDL_Surface& surface, const SDL_Rect& rect, Uint8 r, Uint8 g, Uint8 b, Uint8 a);

}  // namespace bw
