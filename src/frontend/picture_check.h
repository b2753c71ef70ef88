// Whether and where a window's next picture differs from the one on screen: a window at rest
// draws and presents nothing, and one whose target keeps its pixels draws again only the
// areas that changed. Only the game's own picture is compared; a full-screen ad or the parental
// gate over it is always drawn whole (their timers and answers change without the game).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "frontend/ads_screen.h"
#include "frontend/item_look.h"
#include "platform/detail/draw_list.h"

namespace bw {

class PictureCheck {
 public:
  // Where the game's picture goes: the window's layout (view and banner strips), the target's
  // size, and whether an overlay (an ad or the gate) shows over it.
  struct Screen {
    const AdsWindowLayout& layout;
    int width = 0, height = 0;
    bool overlay = false;
  };

  // True when the picture of `list` on `screen` differs from the one shown, or an overlay
  // shows now or showed then.
  bool differs(const DrawList& list, const Screen& screen) const;
  // The areas of the target to draw again (each with the background and every item that meets
  // it, in order) over the picture shown to make it `list`'s, whose items come out as `looks`:
  // the old and new places of the items that changed (their stacking, picture, tint, turn...),
  // grown over any item there that must be drawn whole. False when the whole picture must be
  // drawn: none kept (the first, one under an overlay, another layout or size), masks, or
  // areas over half of `view` (the game's part of the target).
  bool changed_areas(const DrawList& list, std::span<const ItemLook> looks, const Screen& screen,
                     const PixelBox& view, std::vector<PixelBox>& areas) const;
  // `list`, drawn with `looks`, is now on screen.
  void shown(const DrawList& list, std::span<const ItemLook> looks, const Screen& screen);
  // The window lost its picture (shown again, resized): the next one is drawn whole.
  void forget() { valid_ = false; }

 private:
  bool same_place(const Screen& screen) const;
  bool same_as_shown(const DrawItem& item, size_t i, const ItemLook* look) const;

  bool valid_ = false;  // false: nothing remembered, or an overlay was on screen
  DrawList list_;       // its items' text pointers are not read: the texts are in texts_
  std::vector<std::string> texts_;
  std::vector<ItemLook> looks_;
  WindowLayout layout_;
  std::vector<char> banners_loaded_;
  int width_ = 0, height_ = 0;
};

}  // namespace bw
