// The frame's picture as a flat list of painting records for the page's canvas: the draw list
// laid into the letterboxed view (item_layout), masks resolved into keep and cut steps, and what
// the frontend draws over the game (ads, the gate). Storage is kept from frame to frame.
//
// Each record is kRecordFloats floats, field 0 the op; canvas pixels, (0, 0) at the top left,
// y down; angles in degrees clockwise about the given centre; colours r, g, b, a from 0 to 1.
//   frame 1-4 the view (x, y, w, h), 5 scale, 6-9 background, 10 has a camera. First; the page
//         clears to black, fills the view with the background and clips to the view.
//   image 1 sprite id (-1: a plain rectangle of the tint), 2-3 centre, 4 angle, 5-8 the piece
//         (x, y, w, h) from the centre before turning, 9-12 texture corners u0 v0 u1 v1 (rows
//         from the top; u0 > u1 or v0 > v1 mirrors), 13-16 tint, 17 flags (kCutFlag: opacity
//         only, into the cut), 18-19 the whole picture's size on the canvas.
//   polygon 1 sprite id, 2-3 centre, 4 angle, 5-6 size, 7-10 tint, 11-12 flip x, y, 13 the
//         point count; a points record follows: 1-16 the points in the picture's unit square,
//         (0, 0) its bottom left. The picture is drawn clipped to the polygon.
//   text  1-2 offset and length in text(), 3-4 centre, 5 pixels (em), 6 angle, 7-10 colour.
//   fill  1-4 x, y, w, h, 5-8 colour.         dot 1-2 centre, 3 diameter, 4-7 colour.
//   unclip: drawing reaches the whole canvas.  placeholder 1-2 centre, 3-4 size, 5 angle, 6 alpha.
//   layer_begin 1 copies; keep 1 copy: keep what is drawn so far; cut_begin 1 copy, 2-5 area:
//   the cut images that follow mark where cut_end lays that copy back; layer_end.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "frontend/item_layout.h"
#include "frontend/screen_painter.h"
#include "platform/detail/asset_manifest.h"

namespace bw {

enum class DrawOp {
  frame = 1,
  image = 2,
  polygon = 3,
  points = 4,
  text = 5,
  fill = 6,
  dot = 7,
  unclip = 8,
  layer_begin = 10,
  keep = 11,
  cut_begin = 12,
  cut_end = 13,
  layer_end = 14,
  placeholder = 15,
};

class DrawOps final : public ScreenPainter {
 public:
  static constexpr int kRecordFloats = 20;
  static constexpr float kCutFlag = 1;

  explicit DrawOps(const AssetManifest& assets);

  // Starts the frame's records with the game's draw list in `view`.
  void draw(const DrawList& list, const Viewport& view);
  void unclip() override;
  void fill(float x, float y, float width, float height, Color colour) override;
  void label(const std::string& text, Vec2 centre, float pixels, Color colour,
             float angle = 0) override;

  const float* records() const { return records_.data(); }
  int count() const { return static_cast<int>(records_.size() / kRecordFloats); }
  const std::string& text() const { return text_; }

  // Sprites by id: the manifest's in its order, then others as they are first drawn. Name, and
  // the picture's path in the site ("" for none), found as the desktop finds it: the manifest's
  // file, else NAME.svg or NAME.png in the sprite folder.
  int sprite_count() const { return static_cast<int>(sprite_names_.size()); }
  const std::string& sprite_name(int id) const { return sprite_names_.at(id); }
  const std::string& sprite_file(int id) const { return sprite_files_.at(id); }
  // The sprite's id, given it here when it has none yet.
  int sprite_id(const std::string& name);

 private:
  float* add(DrawOp op);
  void add_colour(float* at, Color c);
  void draw_sprite(const DrawItem& item, const ItemFrame& frame, bool cut);
  void draw_pieces(const DrawItem& item, int sprite, const ItemFrame& frame, bool cut, float x0,
                   float y0, float x1, float y1);
  void draw_radial(const DrawItem& item, int sprite, const ItemFrame& frame);
  void draw_particles(const DrawItem& item, const ItemFrame& frame);
  // Masks: which backs the frame has, and keeping what is drawn before an item a mask may hide.
  bool begin_masks(const DrawList& list);
  void keep_before(const DrawItem& item);
  size_t draw_masks(const DrawList& list, size_t first, const Viewport& view);

  const AssetManifest& assets_;
  std::vector<float> records_;
  std::string text_;
  std::vector<std::string> sprite_names_, sprite_files_;
  std::map<std::string, int, std::less<>> sprite_ids_;
  struct Kept {
    int back = 0;
    bool taken = false;
  };
  std::vector<Kept> kept_;
};

}  // namespace bw
