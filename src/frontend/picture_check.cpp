/*
 * Remembers the last picture put on screen and compares the next draw list with it, item by item
 * at the same index. One question is cheap and needs only the list: does anything differ at all?
 * The other also needs each item's look (its bounds and picture) and gathers the boxes to paint
 * again, or gives up in favour of a whole redraw. Both rely on the record being stored after each
 * picture is drawn, and on it being dropped when the target loses its pixels.
 */
#include "frontend/picture_check.h"

#include <algorithm>
#include <cstdint>

namespace bw {
namespace {

bool same_rect(const PixelRect& a, const PixelRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Everything a renderer reads of an item except its text, compared apart.
bool same_item(const DrawItem& a, const DrawItem& b) {
  // For text only its presence is compared here; the words are compared with the stored copies by
  // the caller.
  return a.kind == b.kind && a.layer == b.layer && a.order == b.order && a.depth == b.depth &&
         a.sequence == b.sequence && a.sprite == b.sprite && a.color == b.color &&
         a.center == b.center && a.size == b.size && a.rotation == b.rotation &&
         a.flip_x == b.flip_x && a.flip_y == b.flip_y && a.texture_offset == b.texture_offset &&
         a.filled == b.filled && a.fill_method == b.fill_method && a.fill_origin == b.fill_origin &&
         a.fill_amount == b.fill_amount && (a.text != nullptr) == (b.text != nullptr) &&
         a.font_pixels == b.font_pixels && a.age == b.age && a.duration == b.duration &&
         a.count == b.count && a.mask_back == b.mask_back;
}

bool same_picture(const Picture& a, const Picture& b) {
  return a.texture == b.texture && a.width == b.width && a.height == b.height;
}

bool has_mask(const std::vector<DrawItem>& items) {
  return std::any_of(items.begin(), items.end(),
                     [](const DrawItem& item) { return item.kind == DrawKind::mask; });
}

bool holds(const PixelBox& outer, const PixelBox& inner) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// Adds `box` to the areas; those it meets become one with it, so no two areas overlap.
void add_area(std::vector<PixelBox>& areas, PixelBox box) {
  if (box.empty()) return;
  // Example: the areas are x 8-9, y 0-2 and x 4-10, y 4-10, and the box is 0-5 both ways. It
  // misses the first and joins the second to become 0-10 both ways, which now covers the first, so
  // the search starts over.
  for (size_t i = 0; i < areas.size();) {
    if (!boxes_meet(areas[i], box)) {
      ++i;
      continue;
    }
    box = box_union(box, areas[i]);
    areas[i] = areas.back();
    areas.pop_back();
    i = 0;  // the larger box may meet areas it missed
  }
  areas.push_back(box);
}

}  // namespace

bool PictureCheck::same_place(const Screen& screen) const {
  const WindowLayout& layout = screen.layout.layout;
  // The counts are compared first, so the loops below can index both sides.
  if (screen.width != width_ || screen.height != height_ || layout.view != layout_.view ||
      layout.banners.size() != layout_.banners.size() ||
      screen.layout.on_screen.size() != banners_loaded_.size())
    return false;
  for (size_t i = 0; i < layout.banners.size(); ++i)
    if (!same_rect(layout.banners[i], layout_.banners[i])) return false;
  // A strip stays black until its banner has loaded.
  for (size_t i = 0; i < banners_loaded_.size(); ++i)
    if (screen.layout.on_screen[i].loaded != static_cast<bool>(banners_loaded_[i])) return false;
  return true;
}

bool PictureCheck::same_as_shown(const DrawItem& item, size_t i, const ItemLook* look) const {
  // `i` must be an index of the remembered list. Once same_item() has passed, both items have text
  // or neither has, so the stored copy belongs to a real text.
  if (!same_item(item, list_.items[i]) || (item.text && *item.text != texts_[i])) return false;
  // The same item can come out with another texture or size, which only its look shows. Without a
  // look this is not checked.
  return !look || same_picture(look->picture, looks_[i].picture);
}

bool PictureCheck::differs(const DrawList& list, const Screen& screen) const {
  if (screen.overlay || !valid_ || !same_place(screen) || list.screen.width != list_.screen.width ||
      list.screen.height != list_.screen.height || list.has_camera != list_.has_camera ||
      !(list.background == list_.background) || list.items.size() != list_.items.size())
    return true;
  for (size_t i = 0; i < list.items.size(); ++i)
    if (!same_as_shown(list.items[i], i, nullptr)) return true;
  return false;
}

bool PictureCheck::changed_areas(const DrawList& list, std::span<const ItemLook> looks,
                                 const Screen& screen, const PixelBox& view,
                                 std::vector<PixelBox>& areas) const {
  areas.clear();
  // Without a usable record there is nothing to patch. Unlike in differs(), the item counts of the
  // two lists may be unequal here.
  if (screen.overlay || !valid_ || !same_place(screen) || looks_.size() != list_.items.size() ||
      looks.size() != list.items.size() || list.screen.width != list_.screen.width ||
      list.screen.height != list_.screen.height || list.has_camera != list_.has_camera ||
      !(list.background == list_.background) || has_mask(list.items) || has_mask(list_.items))
    return false;
  const size_t shown = list_.items.size(), now = list.items.size();
  // Items are paired by index, so one inserted early shifts the rest and may make them all count
  // as changed. An item at its old place must be painted over there and drawn at the new one, so
  // both boxes are added.
  for (size_t i = 0; i < std::max(shown, now); ++i) {
    if (i < shown && i < now && same_as_shown(list.items[i], i, &looks[i])) continue;
    if (i < shown) add_area(areas, box_intersection(looks_[i].bounds, view));
    if (i < now) add_area(areas, box_intersection(looks[i].bounds, view));
  }
  // An item that is only right drawn whole and lies partly in an area: the area takes it all.
  for (bool grew = !areas.empty(); grew;) {
    grew = false;
    for (const ItemLook& look : looks) {
      if (look.cut_safe) continue;
      const PixelBox box = box_intersection(look.bounds, view);
      const bool cut = std::any_of(areas.begin(), areas.end(), [&](const PixelBox& area) {
        return boxes_meet(area, box) && !holds(area, box);
      });
      if (!cut) continue;
      add_area(areas, box);
      grew = true;
    }
  }
  // Areas do not overlap, so their sizes simply add up. For a view of 800 by 600, which is 480000
  // pixels, 240000 are still accepted and 240001 are not. The sums are 64-bit so that large
  // targets do not overflow. On false, `areas` may hold leftovers.
  int64_t covered = 0;
  for (const PixelBox& area : areas) covered += int64_t{area.width} * area.height;
  return covered * 2 <= int64_t{view.width} * view.height;
}

void PictureCheck::shown(const DrawList& list, std::span<const ItemLook> looks,
                         const Screen& screen) {
  // A picture under an overlay is recorded but not valid, so the first one after the overlay goes
  // is drawn whole.
  valid_ = !screen.overlay;
  width_ = screen.width;
  height_ = screen.height;
  const WindowLayout& layout = screen.layout.layout;
  layout_.view = layout.view;
  layout_.banners.assign(layout.banners.begin(), layout.banners.end());
  banners_loaded_.resize(screen.layout.on_screen.size());
  for (size_t i = 0; i < banners_loaded_.size(); ++i)
    banners_loaded_[i] = screen.layout.on_screen[i].loaded;
  list_.screen = list.screen;
  list_.has_camera = list.has_camera;
  list_.background = list.background;
  list_.items.assign(list.items.begin(), list.items.end());
  looks_.assign(looks.begin(), looks.end());
  // The list's text pointers may not outlive the frame, so the words themselves are copied.
  texts_.resize(list.items.size());
  for (size_t i = 0; i < list.items.size(); ++i) {
    if (list.items[i].text)
      texts_[i].assign(*list.items[i].text);
    else
      texts_[i].clear();
  }
}

}  // namespace bw
