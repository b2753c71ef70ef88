// How one item of a draw list comes out on the target this frame: the picture it is drawn
// from and the pixels it may touch. A window compares them with the picture on screen to draw
// again only where something changed.
#pragma once

#include "frontend/item_layout.h"
#include "frontend/texture_cache.h"

namespace bw {

struct ItemLook {
  ItemFrame frame{};         // where it is drawn (a picture near its own size: at that size)
  Picture picture;           // what it is drawn from (a text's or a dot's picture); null: nothing
  bool placeholder = false;  // a sprite without a file: its name is written over it
  PixelBox bounds;           // the target pixels it may touch, a margin beyond; empty: none
  bool cut_safe = false;     // drawn clipped, it gives the pixels it gives drawn whole
};

}  // namespace bw
