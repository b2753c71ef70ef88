/*
 * Turns a frame's draw list into fixed-size float records, with their strings gathered in one text
 * buffer. draw empties both and writes the frame record first, so it has to run before unclip,
 * fill or label add what lies over the game. Items are then walked in list order; where the frame
 * has masks, the records are wrapped in a layer, with keep steps before the items a mask may hide
 * and cut steps at the masks. Sprite ids outlive the frame, while records and text last until the
 * next draw.
 */
#include "web/draw_ops.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "frontend/picture_geometry.h"
#include "frontend/sprite_files.h"

namespace bw {

DrawOps::DrawOps(const AssetManifest& assets) : assets_(assets) {
  for (const auto& [name, sprite] : assets.sprites) sprite_id(name);
}

// The id is the index into both `sprite_names_` and `sprite_files_`, so the two must grow
// together. The disk is searched once per name: the first candidate that is a regular file wins,
// and a name without one keeps an empty path, which draw_sprite turns into a placeholder.
int DrawOps::sprite_id(const std::string& name) {
  if (auto it = sprite_ids_.find(name); it != sprite_ids_.end()) return it->second;
  std::string file;
  for (const std::string& candidate : sprite_file_candidates(assets_, name)) {
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::path(assets_.sprite_dir) / candidate,
                                         ec)) {
      file = "assets/sprites/" + candidate;
      break;
    }
  }
  const int id = static_cast<int>(sprite_names_.size());
  sprite_ids_.emplace(name, id);
  sprite_names_.push_back(name);
  sprite_files_.push_back(file);
  return id;
}

// The pointer holds only until the next add, since growing the vector may move it: fill a record
// completely before starting another. Fields left unwritten are 0.
float* DrawOps::add(DrawOp op) {
  records_.resize(records_.size() + kRecordFloats, 0.0f);
  float* r = &records_[records_.size() - kRecordFloats];
  r[0] = static_cast<float>(op);
  return r;
}

void DrawOps::add_colour(float* at, Color c) {
  at[0] = c.r;
  at[1] = c.g;
  at[2] = c.b;
  at[3] = c.a;
}

void DrawOps::draw(const DrawList& list, const Viewport& v) {
  records_.clear();
  text_.clear();
  float* f = add(DrawOp::frame);
  f[1] = v.x;
  f[2] = v.y;
  f[3] = v.width;
  f[4] = v.height;
  f[5] = v.scale;
  add_colour(f + 6, list.background);
  f[10] = list.has_camera ? 1 : 0;
  // The frame record alone still goes out, so the page clears its canvas even without a camera.
  if (!list.has_camera) return;
  const bool masked = begin_masks(list);
  for (size_t i = 0; i < list.items.size();) {
    const DrawItem& item = list.items[i];
    // Comes before the item's own records, because a kept copy must not contain the item that a
    // mask may hide.
    if (masked) keep_before(item);
    if (item.kind == DrawKind::mask) {
      // A run of masks is handled as one, and the result is the index after it, so `i` must not be
      // advanced again.
      i = draw_masks(list, i, v);
      continue;
    }
    ++i;
    const ItemFrame frame = item_frame(item, v, list.screen);
    switch (item.kind) {
      case DrawKind::sprite:
      case DrawKind::image:
        draw_sprite(item, frame, false);
        break;
      case DrawKind::text:
        if (item.text && item.color.a > 0)
          label(*item.text, {frame.cx, frame.cy}, item.font_pixels * v.scale, item.color,
                frame.angle);
        break;
      case DrawKind::particles:
        draw_particles(item, frame);
        break;
      case DrawKind::mask:
        break;
    }
  }
  if (masked) add(DrawOp::layer_end);
}

// Collects each different mask back once, in order of first appearance; the position in `kept_` is
// the copy number the records use. Masks with backs 3, 3 and 5 give two copies, 0 for back 3 and 1
// for back 5. Without masks no layer is opened, and draw then writes no layer_end either.
bool DrawOps::begin_masks(const DrawList& list) {
  kept_.clear();
  for (const DrawItem& item : list.items)
    if (item.kind == DrawKind::mask && std::none_of(kept_.begin(), kept_.end(), [&](const Kept& k) {
          return k.back == item.mask_back;
        }))
      kept_.push_back({item.mask_back, false});
  if (kept_.empty()) return false;
  add(DrawOp::layer_begin)[1] = static_cast<float>(kept_.size());
  return true;
}

// A mask hides what is drawn above its back: what was drawn before the first such item is kept.
void DrawOps::keep_before(const DrawItem& item) {
  for (size_t k = 0; k < kept_.size(); ++k) {
    Kept& kept = kept_[k];
    // With backs 3 and 5, a world item of order 4 takes copy 0 only, and a later one of order 6
    // takes copy 1. An item outside the world layer takes every copy still open. `taken` makes
    // each copy a single snapshot.
    if (kept.taken || (item.layer == DrawLayer::world && item.order <= kept.back)) continue;
    kept.taken = true;
    add(DrawOp::keep)[1] = static_cast<float>(k);
  }
}

size_t DrawOps::draw_masks(const DrawList& list, size_t first, const Viewport& v) {
  const size_t end = mask_run_end(list, first);
  const int back = list.items[first].mask_back;
  // The search finds an entry, as begin_masks went through this same list and noted the back of
  // every mask in it.
  const auto kept =
      std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.back == back; });
  const float copy = static_cast<float>(kept - kept_.begin());
  const PixelBox area = masks_area(list, first, end, v);
  // Inside the view: the game's drawing never reaches beyond it.
  const float x0 = std::max(static_cast<float>(area.x), v.x);
  const float y0 = std::max(static_cast<float>(area.y), v.y);
  const float x1 = std::min(static_cast<float>(area.x + area.width), v.x + v.width);
  const float y1 = std::min(static_cast<float>(area.y + area.height), v.y + v.height);
  float* cut = add(DrawOp::cut_begin);
  cut[1] = copy;
  cut[2] = x0;
  cut[3] = y0;
  // An area wholly outside the view would give a negative size; it becomes 0 instead. A view from
  // 100 to 500 and masks from 50 to 300 give x 100 and width 200.
  cut[4] = std::max(0.0f, x1 - x0);
  cut[5] = std::max(0.0f, y1 - y0);
  for (size_t i = first; i < end; ++i) {
    DrawItem opacity = list.items[i];  // only the picture's opacity counts
    // Full alpha also keeps a mask with a transparent tint from being skipped by draw_sprite.
    opacity.color = {0, 0, 0, 1};
    draw_sprite(opacity, item_frame(opacity, v, list.screen), true);
  }
  add(DrawOp::cut_end)[1] = copy;
  return end;
}

void DrawOps::draw_sprite(const DrawItem& item, const ItemFrame& f, bool cut) {
  // Pictures under half a pixel either way, or fully transparent, add no record.
  if (f.width < 0.5f || f.height < 0.5f || item.color.a <= 0) return;
  int sprite = -1;  // a plain rectangle of the tint
  if (item.sprite) {
    const std::string& name = item.sprite.name();
    sprite = sprite_id(name);
    if (sprite_files_[sprite].empty()) {
      float* p = add(DrawOp::placeholder);
      p[1] = f.cx;
      p[2] = f.cy;
      p[3] = f.width;
      p[4] = f.height;
      p[5] = f.angle;
      p[6] = item.color.a;
      label(name, {f.cx, f.cy}, placeholder_text_pixels(f, name.size()),
            {0.15f, 0.15f, 0.2f, item.color.a}, f.angle);
      return;
    }
  }
  // A partial fill that is still a rectangle is drawn as a picture cut down to opposite corners 0
  // and 2 of its polygon; other shapes need a clipped polygon. No points means nothing is filled.
  // An amount of 1 or more falls through to the whole picture.
  if (item.filled && item.fill_amount < 1) {
    const FillPolygon poly = fill_polygon(item.fill_method, item.fill_origin, item.fill_amount);
    if (poly.count == 0) return;
    if (!poly.is_rectangle) return draw_radial(item, sprite, f);
    return draw_pieces(item, sprite, f, cut, poly.points[0].x, poly.points[0].y, poly.points[2].x,
                       poly.points[2].y);
  }
  draw_pieces(item, sprite, f, cut, 0, 0, 1, 1);
}

void DrawOps::draw_pieces(const DrawItem& item, int sprite, const ItemFrame& f, bool cut, float x0,
                          float y0, float x1, float y1) {
  std::array<PicturePiece, 4> pieces;
  const int n = picture_pieces(item, f, x0, y0, x1, y1, pieces);
  for (int i = 0; i < n; ++i) {
    const PicturePiece& piece = pieces[i];
    float* r = add(DrawOp::image);
    r[1] = static_cast<float>(sprite);
    r[2] = f.cx;
    r[3] = f.cy;
    r[4] = f.angle;
    // Relative to the centre, since the piece turns with the whole picture: a piece at x 150 in a
    // picture centred on 200 is stored as -50.
    r[5] = piece.x - f.cx;
    r[6] = piece.y - f.cy;
    r[7] = piece.width;
    r[8] = piece.height;
    r[9] = piece.u0;
    r[10] = piece.v0;
    r[11] = piece.u1;
    r[12] = piece.v1;
    add_colour(r + 13, item.color);
    r[17] = cut ? kCutFlag : 0;
    r[18] = f.width;
    r[19] = f.height;
  }
}

void DrawOps::draw_radial(const DrawItem& item, int sprite, const ItemFrame& f) {
  const FillPolygon poly = fill_polygon(item.fill_method, item.fill_origin, item.fill_amount);
  float* r = add(DrawOp::polygon);
  r[1] = static_cast<float>(sprite);
  r[2] = f.cx;
  r[3] = f.cy;
  r[4] = f.angle;
  r[5] = f.width;
  r[6] = f.height;
  add_colour(r + 7, item.color);
  r[11] = item.flip_x ? 1 : 0;
  r[12] = item.flip_y ? 1 : 0;
  // The count is written before the points record is added, as that add may move `r`.
  r[13] = static_cast<float>(poly.count);
  float* points = add(DrawOp::points);
  for (int k = 0; k < poly.count; ++k) {
    // Point k takes fields 1 + 2k and 2 + 2k. Nine points would end at field 18; a tenth would run
    // past the record's 20 floats.
    points[1 + 2 * k] = poly.points[k].x;
    points[2 + 2 * k] = poly.points[k].y;
  }
}

// The look is worked out once for all dots; only the position depends on the index.
void DrawOps::draw_particles(const DrawItem& item, const ItemFrame& f) {
  const ParticleLook look = particle_look(item, f);
  if (!look.visible) return;
  for (int i = 0; i < item.count; ++i) {
    const Vec2 c = particle_dot(f, look, i);
    float* r = add(DrawOp::dot);
    r[1] = c.x;
    r[2] = c.y;
    r[3] = look.dot_size;
    add_colour(r + 4, look.color);
  }
}

void DrawOps::unclip() { add(DrawOp::unclip); }

void DrawOps::fill(float x, float y, float width, float height, Color c) {
  float* r = add(DrawOp::fill);
  r[1] = x;
  r[2] = y;
  r[3] = width;
  r[4] = height;
  add_colour(r + 5, c);
}

void DrawOps::label(const std::string& s, Vec2 centre, float pixels, Color c, float angle) {
  float* r = add(DrawOp::text);
  // The offset is the buffer's length before `s` is appended, and both numbers count bytes: "Go"
  // after 5 bytes of text gives 5 and 2, and the next label starts at 7.
  r[1] = static_cast<float>(text_.size());
  r[2] = static_cast<float>(s.size());
  r[3] = centre.x;
  r[4] = centre.y;
  r[5] = pixels;
  r[6] = angle;
  add_colour(r + 7, c);
  text_ += s;
}

}  // namespace bw
