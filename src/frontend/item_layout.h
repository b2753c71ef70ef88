// Where the items of a draw list land on a target: their turned rectangles, the pieces of a
// wrapped picture, the dots of a particle burst and the area of a run of masks, in target pixels
// ((0, 0) at the top left, y down). The SDL renderer and the browser's draw list share them.
#pragma once

#include <array>
#include <cstddef>

#include "frontend/letterbox.h"
#include "platform/detail/draw_list.h"

namespace bw {

// A rectangle on the target: centre, size in target pixels, angle clockwise in degrees.
struct ItemFrame {
  float cx, cy, width, height, angle;
};
ItemFrame item_frame(const DrawItem& item, const Viewport& viewport, ScreenSize design);

// One piece of a picture drawn into its frame before turning: the target rectangle (top left,
// size) and the texture coordinates (0 to 1, rows from the top) at its top-left and bottom-right
// corners; u0 above u1 shows it mirrored left to right, v0 above v1 top to bottom. The frame
// turns about its centre.
struct PicturePiece {
  float x, y, width, height;
  float u0, v0, u1, v1;
};
// The pieces of the part [x0, x1] x [y0, y1] of the picture's unit square ((0, 0) its bottom
// left) with the item's flips and texture offset: up to four when the offset wraps it around.
// Returns how many were written.
int picture_pieces(const DrawItem& item, const ItemFrame& frame, float x0, float y0, float x1,
                   float y1, std::array<PicturePiece, 4>& out);

// The size of the name written over a missing sprite's placeholder: as large as fits.
float placeholder_text_pixels(const ItemFrame& frame, size_t name_length);

// A particle burst at its age: the size and colour of its dots; none while it is not running.
struct ParticleLook {
  bool visible = false;
  float progress = 0;  // 0 to 1 through its duration
  float dot_size = 0;  // target pixels
  Color color;
};
ParticleLook particle_look(const DrawItem& item, const ItemFrame& frame);
// The centre of dot `i` of the burst.
Vec2 particle_dot(const ItemFrame& frame, const ParticleLook& look, int i);

// A box of target pixels.
struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};
// The pixels a rectangle of `width` x `height` centred on (cx, cy), turned clockwise by `angle`
// degrees, may cover: its bounding box, `margin` pixels beyond.
PixelBox turned_box(float cx, float cy, float width, float height, float angle, int margin);
// The smallest box holding both; an empty box adds nothing.
PixelBox box_union(const PixelBox& a, const PixelBox& b);
bool boxes_meet(const PixelBox& a, const PixelBox& b);
// The game's part of the target, whole pixels: where drawing is clipped.
PixelBox view_box(const Viewport& viewport);
PixelBox box_intersection(const PixelBox& a, const PixelBox& b);

// The masks from `first` that share its back: the index after them.
size_t mask_run_end(const DrawList& list, size_t first);
// The target pixels the masks [first, end) may cover, turned as they are, a pixel beyond.
PixelBox masks_area(const DrawList& list, size_t first, size_t end, const Viewport& viewport);

}  // namespace bw
