/*
 * Draws a draw list in order, later items over earlier ones, through an SDL renderer. Each item's
 * rectangle becomes a Frame in target pixels, y down; sprites and images then go through
 * draw_sprite and draw_picture to a textured rectangle (draw_part) or a triangle fan
 * (draw_radial). Runs of masks take the same route, but between masks_.begin_cut and end_cut.
 * Pictures come from the sprite and text stores, which end_frame tells that a frame is over.
 */
#include "frontend/scene_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "frontend/picture_geometry.h"

namespace bw {
namespace {

// The clamp comes first because the cast would not hold values outside 0 to 255. A half gives
// 127.5, rounded to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// The tint is state of the texture and outlasts the draw, so a texture used by several items has
// to be tinted again before each copy.
void tint(SDL_Texture* texture, Color c) {
  SDL_SetTextureColorMod(texture, channel(c.r), channel(c.g), channel(c.b));
  SDL_SetTextureAlphaMod(texture, channel(c.a));
}

// A deterministic spread of 0..1 for particle number i.
float spread(int i) {
  float x = std::sin(static_cast<float>(i) * 12.9898f) * 43758.5453f;
  return x - std::floor(x);
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const AssetManifest& assets,
                             const std::string& font_dir, bool one_picture)
    : renderer_(renderer),
      sprites_(renderer, assets, one_picture),
      texts_(renderer, font_dir),
      masks_(renderer) {}

void SceneRenderer::end_frame() {
  sprites_.end_frame();
  texts_.end_frame();
}

// The angle changes sign because an item's rotation is counter-clockwise with y up, while SDL
// turns clockwise: a rotation of 30 becomes -30.
SceneRenderer::Frame SceneRenderer::frame_of(const DrawItem& item, const Viewport& v,
                                             ScreenSize design) const {
  Vec2 c = screen_to_window(v, design, item.center);
  return {c.x, c.y, item.size.x * v.scale, item.size.y * v.scale, -item.rotation};
}

void SceneRenderer::draw(const DrawList& list, const Viewport& v) {
  SDL_Rect clip{static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.width),
                static_cast<int>(v.height)};
  // Without a camera the masks are not started and the frame stays black. The other mask calls
  // below depend on this result.
  const bool masked = list.has_camera && masks_.begin(list, clip);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderSetClipRect(renderer_, &clip);
  if (!list.has_camera) return;
  const Color& bg = list.background;
  // The background's own alpha is ignored: the viewport starts opaque.
  SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
  SDL_RenderFillRect(renderer_, &clip);
  // The loop has no step of its own, because a run of masks uses up several items at once and any
  // other item just one.
  for (size_t i = 0; i < list.items.size();) {
    const DrawItem& item = list.items[i];
    if (masked) masks_.before(item);
    if (item.kind == DrawKind::mask) {
      i = draw_masks(list, i, v, masked);
      continue;
    }
    ++i;
    Frame f = frame_of(item, v, list.screen);
    switch (item.kind) {
      case DrawKind::sprite:
      case DrawKind::image:
        draw_sprite(item, f);
        break;
      case DrawKind::text:
        draw_text(item, f, v.scale);
        break;
      case DrawKind::particles:
        draw_particles(item, f);
        break;
      case DrawKind::mask:
        break;
    }
  }
  if (masked) masks_.finish();
}

// Masks with backs 5, 5, 8 in a row take two calls: the first returns the index of the third mask.
// When masking is off the run is still passed over, so mask shapes do not show up as pictures.
size_t SceneRenderer::draw_masks(const DrawList& list, size_t first, const Viewport& v,
                                 bool masked) {
  const int back = list.items[first].mask_back;
  size_t end = first;
  while (end < list.items.size() && list.items[end].kind == DrawKind::mask &&
         list.items[end].mask_back == back)
    ++end;
  if (!masked) return end;
  // The pixels the masks may cover, turned as they are, a pixel beyond.
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (size_t i = first; i < end; ++i) {
    const Frame f = frame_of(list.items[i], v, list.screen);
    // Absolute cosine and sine give the upright box around the turned frame. A 100 x 40 frame at
    // 90 degrees has c = 0 and s = 1, so half_w is 20 and half_h is 50.
    const float c = std::abs(std::cos(radians(f.angle))), s = std::abs(std::sin(radians(f.angle)));
    const float half_w = (f.width * c + f.height * s) / 2,
                half_h = (f.width * s + f.height * c) / 2;
    left = std::min(left, f.cx - half_w);
    right = std::max(right, f.cx + half_w);
    top = std::min(top, f.cy - half_h);
    bottom = std::max(bottom, f.cy + half_h);
  }
  // Edges are rounded outward and then widened by one. With left 10.4 and right 20.2, x0 is 9 and
  // the width 21 + 1 - 9 = 13, covering 9 to 22.
  const int x0 = static_cast<int>(std::floor(left)) - 1, y0 = static_cast<int>(std::floor(top)) - 1;
  masks_.begin_cut({x0, y0, static_cast<int>(std::ceil(right)) + 1 - x0,
                    static_cast<int>(std::ceil(bottom)) + 1 - y0});
  for (size_t i = first; i < end; ++i) {
    DrawItem opacity = list.items[i];  // only the picture's opacity counts
    // Alpha 1 also takes a mask whose own colour is transparent past draw_sprite's early return.
    opacity.color = {0, 0, 0, 1};
    draw_sprite(opacity, frame_of(opacity, v, list.screen));
  }
  masks_.end_cut(back);
  return end;
}

// An item without a sprite is the white picture in the item's colour; a sprite with no picture
// gets a placeholder with its name on it. Frames under half a pixel on a side draw nothing.
void SceneRenderer::draw_sprite(const DrawItem& item, const Frame& f) {
  if (f.width < 0.5f || f.height < 0.5f || item.color.a <= 0) return;
  if (!item.sprite) return draw_picture(item, sprites_.white(), f);
  const std::string& name = item.sprite.name();
  if (Picture p = sprites_.get(name, f.width, f.height)) {
    // Within a pixel of the picture's own size it is drawn at that size: copied, not scaled.
    Frame own = f;
    if (std::abs(p.width - f.width) < kOwnSizeSlack &&
        std::abs(p.height - f.height) < kOwnSizeSlack) {
      own.width = static_cast<float>(p.width);
      own.height = static_cast<float>(p.height);
    }
    return draw_picture(item, p, own);
  }
  // The name's height is the smaller of two limits: a 100 x 40 frame and a ten-letter name give
  // min(12, 15) = 12 pixels. An empty name counts as one letter, to avoid dividing by zero.
  draw_picture(item, sprites_.placeholder(name, f.width, f.height), f);
  // The name over the placeholder, as large as fits.
  float pixels = std::min(f.height * 0.3f,
                          f.width * 1.5f / static_cast<float>(std::max<size_t>(name.size(), 1)));
  label(name, {f.cx, f.cy}, pixels, {0.15f, 0.15f, 0.2f, item.color.a}, f.angle);
}

void SceneRenderer::unclip() { SDL_RenderSetClipRect(renderer_, nullptr); }

// Sets its own blend mode and colour, so it does not depend on what was drawn before. The clip
// left by draw() still applies until unclip().
void SceneRenderer::fill(float x, float y, float width, float height, Color c) {
  SDL_FRect r{x, y, width, height};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
  SDL_RenderFillRectF(renderer_, &r);
}

void SceneRenderer::label(const std::string& text, Vec2 centre, float pixels, Color c,
                          float angle) {
  Picture p = texts_.get(text, pixels);
  if (!p) return;
  tint(p.texture, c);
  SDL_FRect dst{centre.x - p.width / 2.0f, centre.y - p.height / 2.0f, static_cast<float>(p.width),
                static_cast<float>(p.height)};
  // With no pivot given, SDL turns the text about the middle of dst, which is `centre`.
  SDL_RenderCopyExF(renderer_, p.texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
}

void SceneRenderer::draw_picture(const DrawItem& item, Picture p, const Frame& f) {
  if (!p) return;
  if (item.filled && item.fill_amount < 1) {
    FillPolygon poly = fill_polygon(item.fill_method, item.fill_origin, item.fill_amount);
    if (poly.count == 0) return;
    if (!poly.is_rectangle) return draw_radial(item, p, f);
    // Points 0 and 2 of the four are opposite corners, which is all draw_part needs.
    return draw_part(item, p, f, poly.points[0].x, poly.points[0].y, poly.points[2].x,
                     poly.points[2].y);
  }
  draw_part(item, p, f, 0, 0, 1, 1);
}

// Draws the part x0..x1, y0..y1 of the unit square, y up. Each side splits where the texture
// wraps, so there are at most four copies. At an x offset of 0.25, unflipped, 0 to 0.75 of the
// width shows texture 0.25 to 1, and the rest shows 0 to 0.25.
void SceneRenderer::draw_part(const DrawItem& item, Picture p, const Frame& f, float x0, float y0,
                              float x1, float y1) {
  tint(p.texture, item.color);
  std::array<WrapSpan, 2> xs, ys;
  int nx = wrap_spans(item.texture_offset.x, item.flip_x, x0, x1, xs);
  // Texture rows run from the top: the coordinate falls as the picture's y rises.
  int ny = wrap_spans(-item.texture_offset.y, !item.flip_y, y0, y1, ys);
  const float left = f.cx - f.width / 2, top = f.cy - f.height / 2;
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      const WrapSpan& a = xs[i];
      const WrapSpan& b = ys[j];
      SDL_FRect dst{left + a.from * f.width, top + (1 - b.to) * f.height, (a.to - a.from) * f.width,
                    (b.to - b.from) * f.height};
      // Source edges are rounded to whole texels, since SDL takes an integer rectangle. Stretches
      // that meet at one coordinate round alike, so they neither overlap nor leave a gap: 0.25 of
      // 101 texels is 25 for both.
      int sx0 = static_cast<int>(std::lround(std::min(a.tex_from, a.tex_to) * p.width));
      int sx1 = static_cast<int>(std::lround(std::max(a.tex_from, a.tex_to) * p.width));
      int sy0 = static_cast<int>(std::lround(std::min(b.tex_from, b.tex_to) * p.height));
      int sy1 = static_cast<int>(std::lround(std::max(b.tex_from, b.tex_to) * p.height));
      // A stretch narrower than its rounding has no texels to show.
      if (sx1 <= sx0 || sy1 <= sy0) continue;
      SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
      // The two tests are opposite because texture rows run downward: an upright picture has
      // tex_from above tex_to in y.
      int flip = (a.tex_from > a.tex_to ? SDL_FLIP_HORIZONTAL : 0) |
                 (b.tex_to > b.tex_from ? SDL_FLIP_VERTICAL : 0);
      // An opaque picture is copied, not blended; turned or mirrored, the renderer pads it
      // with clear pixels, which must blend.
      const bool copy = p.opaque && channel(item.color.a) == 255 && f.angle == 0 && flip == 0;
      SDL_SetTextureBlendMode(p.texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      // SDL measures the pivot from dst's corner. Every piece must turn about the whole frame's
      // centre or the pieces would come apart: in a frame 100 wide, a piece starting at 75 has its
      // pivot at -25.
      SDL_FPoint centre{f.cx - dst.x, f.cy - dst.y};
      SDL_RenderCopyExF(renderer_, p.texture, &src, &dst, f.angle, &centre,
                        static_cast<SDL_RendererFlip>(flip));
    }
}

// Draws the polygon as triangles, because SDL's copy calls handle only rectangles. Expects at
// least three points; draw_picture has already dropped the empty fill.
void SceneRenderer::draw_radial(const DrawItem& item, Picture p, const Frame& f) {
  FillPolygon poly = fill_polygon(item.fill_method, item.fill_origin, item.fill_amount);
  const float a = radians(-f.angle);  // counter-clockwise, y up
  const float ca = std::cos(a), sa = std::sin(a);
  SDL_Color colour{channel(item.color.r), channel(item.color.g), channel(item.color.b),
                   channel(item.color.a)};
  std::array<SDL_Vertex, 8> vertices;
  for (int k = 0; k < poly.count; ++k) {
    Vec2 q = poly.points[k];
    float dx = (q.x - 0.5f) * f.width, dy = (q.y - 0.5f) * f.height;
    // The offset is turned with y up and then subtracted from cy. An offset of (10, 0) at 90
    // degrees lands at (cx, cy - 10), above the centre.
    vertices[k].position = {f.cx + dx * ca - dy * sa, f.cy - (dx * sa + dy * ca)};
    vertices[k].color = colour;
    vertices[k].tex_coord = {item.flip_x ? 1 - q.x : q.x, item.flip_y ? q.y : 1 - q.y};
  }
  // Eight points, the most a FillPolygon holds, make six triangles of three indices.
  std::array<int, 18> indices;
  int n = 0;
  // Each triangle shares point 0: five points give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
  for (int k = 1; k + 1 < poly.count; ++k) {
    indices[n++] = 0;
    indices[n++] = k;
    indices[n++] = k + 1;
  }
  tint(p.texture, {1, 1, 1, 1});  // the vertices carry the tint
  SDL_RenderGeometry(renderer_, p.texture, vertices.data(), poly.count, indices.data(), n);
}

void SceneRenderer::draw_text(const DrawItem& item, const Frame& f, float scale) {
  if (item.text && item.color.a > 0)
    label(*item.text, {f.cx, f.cy}, item.font_pixels * scale, item.color, f.angle);
}

// Keeps no state between frames: every dot follows from the item's age and the dot's index, so the
// same age gives the same picture. Halfway through, `out` is 0.75, the alpha is halved and a dot
// is 0.12 of the radius, but at least 2 pixels.
void SceneRenderer::draw_particles(const DrawItem& item, const Frame& f) {
  // Keeps t from 0 to just below 1 and the division away from zero.
  if (item.duration <= 0 || item.age < 0 || item.age >= item.duration) return;
  const float t = item.age / item.duration;
  const float out = 1 - (1 - t) * (1 - t);  // fast, then slowing
  const float radius = f.width;
  const float dot_size = std::max(2.0f, radius * 0.16f * (1 - 0.5f * t));
  Picture dot = sprites_.dot(dot_size);
  if (!dot) return;
  tint(dot.texture, {item.color.r, item.color.g, item.color.b, item.color.a * (1 - t)});
  for (int i = 0; i < item.count; ++i) {
    // Successive dots lie 137.508 degrees apart, at about 0, 137.5, 275 and 52.5, so they spread
    // around the circle instead of lining up on a few spokes.
    float angle = radians(137.508f * static_cast<float>(i));
    // At full spread a dot's centre lies between 0.35 and 1 radius out, and the radius is the
    // frame's whole width, not half of it.
    float distance = radius * (0.35f + 0.65f * spread(i)) * out;
    SDL_FRect dst{f.cx + std::cos(angle) * distance - dot_size / 2,
                  f.cy - std::sin(angle) * distance - dot_size / 2, dot_size, dot_size};
    SDL_RenderCopyF(renderer_, dot.texture, nullptr, &dst);
  }
}

}  // namespace bw
