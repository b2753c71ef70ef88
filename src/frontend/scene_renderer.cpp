#include "frontend/scene_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "frontend/blend_fill.h"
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

// What part of its picture an item shows: all of it, a fill's rectangle (x0, y0 to x1, y1 in
// the picture's unit square), a radial fill's polygon, or nothing.
struct ShownPart {
  enum Kind : uint8_t { nothing, rectangle, radial } kind = rectangle;
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

ShownPart shown_part(const DrawItem& item) {
  if (!item.filled || item.fill_amount >= 1) return {};
  const FillPolygon poly = fill_polygon(item.fill_method, item.fill_origin, item.fill_amount);
  if (poly.count == 0) return {ShownPart::nothing};
  if (!poly.is_rectangle) return {ShownPart::radial};
  return {ShownPart::rectangle, poly.points[0].x, poly.points[0].y, poly.points[2].x,
          poly.points[2].y};
}

// One copy of a piece of a picture onto the target.
struct PieceCopy {
  SDL_FRect dst;
  SDL_Rect src;
  int flip;
};

int piece_copies(const DrawItem& item, Picture p, const ItemFrame& f, const ShownPart& part,
                 std::array<PieceCopy, 4>& out) {
  std::array<PicturePiece, 4> pieces;
  const int n = picture_pieces(item, f, part.x0, part.y0, part.x1, part.y1, pieces);
  int copies = 0;
  for (int i = 0; i < n; ++i) {
    const PicturePiece& piece = pieces[i];
    int sx0 = static_cast<int>(std::lround(std::min(piece.u0, piece.u1) * p.width));
    int sx1 = static_cast<int>(std::lround(std::max(piece.u0, piece.u1) * p.width));
    int sy0 = static_cast<int>(std::lround(std::min(piece.v0, piece.v1) * p.height));
    int sy1 = static_cast<int>(std::lround(std::max(piece.v0, piece.v1) * p.height));
    if (sx1 <= sx0 || sy1 <= sy0) continue;
    out[copies++] = {{piece.x, piece.y, piece.width, piece.height},
                     {sx0, sy0, sx1 - sx0, sy1 - sy0},
                     (piece.u0 > piece.u1 ? SDL_FLIP_HORIZONTAL : 0) |
                         (piece.v0 > piece.v1 ? SDL_FLIP_VERTICAL : 0)};
  }
  return copies;
}

// True when the item's picture lands unscaled, unturned and unmirrored: clipped, such a copy
// gives exactly the pixels it gives whole. A scaled copy does not (the software renderer
// scales the clipped part on its own, from rounded edges); turned and mirrored copies, which
// go through its temporary surfaces, and triangles are not relied on either.
bool copied_unscaled(const DrawItem& item, Picture p, const ItemFrame& f) {
  if (f.angle != 0) return false;
  const ShownPart part = shown_part(item);
  if (part.kind != ShownPart::rectangle) return part.kind == ShownPart::nothing;
  std::array<PieceCopy, 4> copies;
  const int n = piece_copies(item, p, f, part, copies);
  for (int i = 0; i < n; ++i) {
    const PieceCopy& c = copies[i];
    if (c.flip != 0 || c.dst.w != static_cast<float>(c.src.w) ||
        c.dst.h != static_cast<float>(c.src.h))
      return false;
  }
  return true;
}

// Beyond an item's bounding box: the renderer's whole-pixel placement and linear filtering
// reach a pixel or two further; turned pictures are padded.
constexpr int kMargin = 2;
constexpr int kTurnedMargin = 3;

int margin(float angle) { return angle == 0 ? kMargin : kTurnedMargin; }

// Anywhere: what cannot be bounded is drawn again whenever anything is.
constexpr PixelBox kEverywhere{-(1 << 20), -(1 << 20), 1 << 21, 1 << 21};

SDL_Rect view_rect(const Viewport& v) {
  const PixelBox box = view_box(v);
  return {box.x, box.y, box.width, box.height};
}

// The window whose surface `renderer` draws on: SDL's software renderer made for a window.
SDL_Window* drawn_on_window_surface(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
    return nullptr;
  return SDL_RenderGetWindow(renderer);
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const AssetManifest& assets,
                             const std::string& font_dir, bool one_picture)
    : renderer_(renderer),
      surface_window_(drawn_on_window_surface(renderer)),
      sprites_(renderer, assets, one_picture),
      texts_(renderer, font_dir),
      masks_(renderer) {}

void SceneRenderer::end_frame() {
  sprites_.end_frame();
  texts_.end_frame();
}

void SceneRenderer::look(const DrawList& list, const Viewport& v) {
  looks_.resize(list.items.size());
  for (size_t i = 0; i < list.items.size(); ++i)
    looks_[i] = look_item(list.items[i], v, list.screen);
}

ItemLook SceneRenderer::look_item(const DrawItem& item, const Viewport& v, ScreenSize design) {
  ItemLook look;
  look.frame = item_frame(item, v, design);
  const Frame& f = look.frame;
  switch (item.kind) {
    case DrawKind::sprite:
    case DrawKind::image:
      look_sprite(item, look);
      break;
    case DrawKind::mask: {
      DrawItem opacity = item;  // only the picture's opacity counts
      opacity.color = {0, 0, 0, 1};
      look_sprite(opacity, look);
      break;
    }
    case DrawKind::text:
      if (item.text && item.color.a > 0)
        look.picture = texts_.get(*item.text, item.font_pixels * v.scale);
      if (look.picture) {
        look.bounds = turned_box(f.cx, f.cy, static_cast<float>(look.picture.width),
                                 static_cast<float>(look.picture.height), f.angle, margin(f.angle));
        look.cut_safe = f.angle == 0;  // copied at its own size
      }
      break;
    case DrawKind::particles: {
      const ParticleLook dots = particle_look(item, f);
      if (dots.visible) look.picture = sprites_.dot(dots.dot_size);
      if (look.picture) {
        // No dot flies further than the burst's width from its centre.
        const float reach = 2 * (std::abs(f.width) + dots.dot_size);
        look.bounds = turned_box(f.cx, f.cy, reach, reach, 0, kMargin);
      }
      break;
    }
  }
  return look;
}

void SceneRenderer::look_sprite(const DrawItem& item, ItemLook& look) {
  Frame& f = look.frame;
  if (f.width < 0.5f || f.height < 0.5f || item.color.a <= 0) return;
  if (!item.sprite) {
    look.picture = sprites_.white();
  } else if (Picture p = sprites_.get(item.sprite.name(), f.width, f.height)) {
    // Within a pixel of the picture's own size it is drawn at that size: copied, not scaled.
    if (std::abs(p.width - f.width) < kOwnSizeSlack &&
        std::abs(p.height - f.height) < kOwnSizeSlack) {
      f.width = static_cast<float>(p.width);
      f.height = static_cast<float>(p.height);
    }
    look.picture = p;
  } else {
    look.picture = sprites_.placeholder(item.sprite.name(), f.width, f.height);
    look.placeholder = true;
  }
  if (!look.picture) return;
  look.bounds = look.placeholder
                    ? kEverywhere  // its name may reach past it
                    : turned_box(f.cx, f.cy, f.width, f.height, f.angle, margin(f.angle));
  look.cut_safe = !look.placeholder && item.sprite && copied_unscaled(item, look.picture, f);
}

void SceneRenderer::paint(const DrawList& list, const Viewport& v) {
  const SDL_Rect clip = view_rect(v);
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
    paint_item(item, looks_[i]);
    ++i;
  }
  if (masked) masks_.finish();
}

void SceneRenderer::paint_area(const DrawList& list, const Viewport& v, const PixelBox& area) {
  const SDL_Rect view = view_rect(v);
  const PixelBox inside = box_intersection(area, view_box(v));
  if (inside.empty() || !list.has_camera) return;
  const SDL_Rect clip{inside.x, inside.y, inside.width, inside.height};
  SDL_RenderSetClipRect(renderer_, &clip);
  const Color& bg = list.background;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
  SDL_RenderFillRect(renderer_, &clip);
  for (size_t i = 0; i < list.items.size(); ++i)
    if (boxes_meet(looks_[i].bounds, inside)) paint_item(list.items[i], looks_[i]);
  SDL_RenderSetClipRect(renderer_, &view);
}

void SceneRenderer::paint_item(const DrawItem& item, const ItemLook& look) {
  switch (item.kind) {
    case DrawKind::sprite:
    case DrawKind::image:
      draw_sprite(item, look);
      break;
    case DrawKind::text:
      if (Picture p = look.picture) {
        tint(p.texture, item.color);
        const Frame& f = look.frame;
        SDL_FRect dst{f.cx - p.width / 2.0f, f.cy - p.height / 2.0f, static_cast<float>(p.width),
                      static_cast<float>(p.height)};
        SDL_RenderCopyExF(renderer_, p.texture, nullptr, &dst, f.angle, nullptr, SDL_FLIP_NONE);
      }
      break;
    case DrawKind::particles:
      draw_particles(item, look);
      break;
    case DrawKind::mask:
      break;
  }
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
    draw_sprite(opacity, looks_[i]);
  }
  masks_.end_cut(back);
  return end;
}

void SceneRenderer::draw_sprite(const DrawItem& item, const ItemLook& look) {
  if (!look.picture) return;
  if (!item.sprite && look.frame.angle == 0 && (!item.filled || item.fill_amount >= 1)) {
    // A plain rectangle (a scene's veil is one over the whole picture) is a fill: tinting the
    // white picture and scaling it up to the rectangle costs twice as much.
    const Frame& f = look.frame;
    return fill(f.cx - f.width / 2, f.cy - f.height / 2, f.width, f.height, item.color);
  }
  draw_picture(item, look.picture, look.frame);
  if (!look.placeholder) return;
  // The name over the placeholder, as large as fits.
  const Frame& f = look.frame;
  const std::string& name = item.sprite.name();
  label(name, {f.cx, f.cy}, placeholder_text_pixels(f, name.size()),
        {0.15f, 0.15f, 0.2f, item.color.a}, f.angle);
}

void SceneRenderer::unclip() { SDL_RenderSetClipRect(renderer_, nullptr); }

void SceneRenderer::fill(float x, float y, float width, float height, Color c) {
  SDL_FRect r{x, y, width, height};
  const Uint8 alpha = channel(c.a);
  if (alpha > 0 && alpha < 255 && blend_on_surface(r, c, alpha)) return;
  SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), alpha);
  SDL_RenderFillRectF(renderer_, &r);
}

bool SceneRenderer::blend_on_surface(const SDL_FRect& r, Color c, uint8_t alpha) {
  if ((!surface_ && !surface_window_) || SDL_GetRenderTarget(renderer_)) return false;
  float scale_x = 1, scale_y = 1;
  SDL_RenderGetScale(renderer_, &scale_x, &scale_y);
  SDL_Rect bounds;
  SDL_RenderGetViewport(renderer_, &bounds);
  if (scale_x != 1 || scale_y != 1 || bounds.x != 0 || bounds.y != 0) return false;
  SDL_Surface* surface = surface_ ? surface_ : SDL_GetWindowSurface(surface_window_);
  if (!surface || SDL_MUSTLOCK(surface) || !blend_fill_fits(*surface)) return false;
  // The rectangle and clip as the software renderer makes them.
  const SDL_Rect rect{static_cast<int>(r.x), static_cast<int>(r.y),
                      std::max(static_cast<int>(r.w), 1), std::max(static_cast<int>(r.h), 1)};
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  SDL_Rect area;
  if (!SDL_IntersectRect(&bounds, &whole, &bounds) || !SDL_IntersectRect(&rect, &bounds, &area))
    return true;
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    if (!SDL_IntersectRect(&area, &clip, &area)) return true;
  }
  SDL_RenderFlush(renderer_);  // what was asked for before lies under the fill
  blend_fill(*surface, area, channel(c.r), channel(c.g), channel(c.b), alpha);
  return true;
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
  const ShownPart part = shown_part(item);
  if (part.kind == ShownPart::nothing) return;
  if (part.kind == ShownPart::radial) return draw_radial(item, p, f);
  tint(p.texture, item.color);
  std::array<PieceCopy, 4> copies;
  const int n = piece_copies(item, p, f, part, copies);
  for (int i = 0; i < n; ++i) {
    const PieceCopy& c = copies[i];
    // An opaque picture is copied, not blended; turned or mirrored, the renderer pads it
    // with clear pixels, which must blend.
    const bool copy = p.opaque && channel(item.color.a) == 255 && f.angle == 0 && c.flip == 0;
    SDL_SetTextureBlendMode(p.texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FPoint centre{f.cx - c.dst.x, f.cy - c.dst.y};
    SDL_RenderCopyExF(renderer_, p.texture, &c.src, &c.dst, f.angle, &centre,
                      static_cast<SDL_RendererFlip>(c.flip));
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

void SceneRenderer::draw_particles(const DrawItem& item, const ItemLook& item_look) {
  const Frame& f = item_look.frame;
  const ParticleLook look = particle_look(item, f);
  const Picture dot = item_look.picture;
  if (!look.visible || !dot) return;
  tint(dot.texture, look.color);
  for (int i = 0; i < item.count; ++i) {
    const Vec2 c = particle_dot(f, look, i);
    SDL_FRect dst{c.x - look.dot_size / 2, c.y - look.dot_size / 2, look.dot_size, look.dot_size};
    SDL_RenderCopyF(renderer_, dot.texture, nullptr, &dst);
  }
}

}  // namespace bw
