#include "frontend/scene_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "frontend/picture_geometry.h"

namespace bw {
namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

void tint(SDL_Texture* texture, Color c) {
  SDL_SetTextureColorMod(texture, channel(c.r), channel(c.g), channel(c.b));
  SDL_SetTextureAlphaMod(texture, channel(c.a));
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

void SceneRenderer::draw(const DrawList& list, const Viewport& v) {
  SDL_Rect clip{static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.width),
                static_cast<int>(v.height)};
  const bool masked = list.has_camera && masks_.begin(list, clip);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderSetClipRect(renderer_, &clip);
  if (!list.has_camera) return;
  const Color& bg = list.background;
  SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
  SDL_RenderFillRect(renderer_, &clip);
  for (size_t i = 0; i < list.items.size();) {
    const DrawItem& item = list.items[i];
    if (masked) masks_.before(item);
    if (item.kind == DrawKind::mask) {
      i = draw_masks(list, i, v, masked);
      continue;
    }
    ++i;
    Frame f = item_frame(item, v, list.screen);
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

size_t SceneRenderer::draw_masks(const DrawList& list, size_t first, const Viewport& v,
                                 bool masked) {
  const int back = list.items[first].mask_back;
  const size_t end = mask_run_end(list, first);
  if (!masked) return end;
  const PixelBox area = masks_area(list, first, end, v);
  masks_.begin_cut({area.x, area.y, area.width, area.height});
  for (size_t i = first; i < end; ++i) {
    DrawItem opacity = list.items[i];  // only the picture's opacity counts
    opacity.color = {0, 0, 0, 1};
    draw_sprite(opacity, item_frame(opacity, v, list.screen));
  }
  masks_.end_cut(back);
  return end;
}

void SceneRenderer::draw_sprite(const DrawItem& item, const Frame& f) {
  if (f.width < 0.5f || f.height < 0.5f || item.color.a <= 0) return;
  if (!item.sprite) {
    // A plain rectangle (a scene's veil is one over the whole picture) is a fill: tinting the
    // white picture and scaling it up to the rectangle costs twice as much.
    const bool whole = !item.filled || item.fill_amount >= 1;
    if (f.angle == 0 && whole)
      return fill(f.cx - f.width / 2, f.cy - f.height / 2, f.width, f.height, item.color);
    return draw_picture(item, sprites_.white(), f);
  }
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
  draw_picture(item, sprites_.placeholder(name, f.width, f.height), f);
  // The name over the placeholder, as large as fits.
  label(name, {f.cx, f.cy}, placeholder_text_pixels(f, name.size()),
        {0.15f, 0.15f, 0.2f, item.color.a}, f.angle);
}

void SceneRenderer::unclip() { SDL_RenderSetClipRect(renderer_, nullptr); }

void SceneRenderer::fill(float x, float y, float width, float height, Color c) {
  SDL_FRect r{x, y, width, height};
  const Uint8 alpha = channel(c.a);
  SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), alpha);
  SDL_RenderFillRectF(renderer_, &r);
}

void SceneRenderer::label(const std::string& text, Vec2 centre, float pixels, Color c,
                          float angle) {
  Picture p = texts_.get(text, pixels);
  if (!p) return;
  tint(p.texture, c);
  SDL_FRect dst{centre.x - p.width / 2.0f, centre.y - p.height / 2.0f, static_cast<float>(p.width),
                static_cast<float>(p.height)};
  SDL_RenderCopyExF(renderer_, p.texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
}

void SceneRenderer::draw_picture(const DrawItem& item, Picture p, const Frame& f) {
  if (!p) return;
  if (item.filled && item.fill_amount < 1) {
    FillPolygon poly = fill_polygon(item.fill_method, item.fill_origin, item.fill_amount);
    if (poly.count == 0) return;
    if (!poly.is_rectangle) return draw_radial(item, p, f);
    return draw_part(item, p, f, poly.points[0].x, poly.points[0].y, poly.points[2].x,
                     poly.points[2].y);
  }
  draw_part(item, p, f, 0, 0, 1, 1);
}

void SceneRenderer::draw_part(const DrawItem& item, Picture p, const Frame& f, float x0, float y0,
                              float x1, float y1) {
  tint(p.texture, item.color);
  std::array<PicturePiece, 4> pieces;
  const int n = picture_pieces(item, f, x0, y0, x1, y1, pieces);
  for (int i = 0; i < n; ++i) {
    const PicturePiece& piece = pieces[i];
    SDL_FRect dst{piece.x, piece.y, piece.width, piece.height};
    int sx0 = static_cast<int>(std::lround(std::min(piece.u0, piece.u1) * p.width));
    int sx1 = static_cast<int>(std::lround(std::max(piece.u0, piece.u1) * p.width));
    int sy0 = static_cast<int>(std::lround(std::min(piece.v0, piece.v1) * p.height));
    int sy1 = static_cast<int>(std::lround(std::max(piece.v0, piece.v1) * p.height));
    if (sx1 <= sx0 || sy1 <= sy0) continue;
    SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    int flip = (piece.u0 > piece.u1 ? SDL_FLIP_HORIZONTAL : 0) |
               (piece.v0 > piece.v1 ? SDL_FLIP_VERTICAL : 0);
    // An opaque picture is copied, not blended; turned or mirrored, the renderer pads it
    // with clear pixels, which must blend.
    const bool copy = p.opaque && channel(item.color.a) == 255 && f.angle == 0 && flip == 0;
    SDL_SetTextureBlendMode(p.texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FPoint centre{f.cx - dst.x, f.cy - dst.y};
    SDL_RenderCopyExF(renderer_, p.texture, &src, &dst, f.angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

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
    vertices[k].position = {f.cx + dx * ca - dy * sa, f.cy - (dx * sa + dy * ca)};
    vertices[k].color = colour;
    vertices[k].tex_coord = {item.flip_x ? 1 - q.x : q.x, item.flip_y ? q.y : 1 - q.y};
  }
  std::array<int, 18> indices;
  int n = 0;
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

void SceneRenderer::draw_particles(const DrawItem& item, const Frame& f) {
  const ParticleLook look = particle_look(item, f);
  if (!look.visible) return;
  Picture dot = sprites_.dot(look.dot_size);
  if (!dot) return;
  tint(dot.texture, look.color);
  for (int i = 0; i < item.count; ++i) {
    const Vec2 c = particle_dot(f, look, i);
    SDL_FRect dst{c.x - look.dot_size / 2, c.y - look.dot_size / 2, look.dot_size, look.dot_size};
    SDL_RenderCopyF(renderer_, dot.texture, nullptr, &dst);
  }
}

}  // namespace bw
