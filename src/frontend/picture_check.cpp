#include "frontend/picture_check.h"

namespace bw {
namespace {

bool same_rect(const PixelRect& a, const PixelRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool same_view(const Viewport& a, const Viewport& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
         a.scale == b.scale;
}

// Everything a renderer reads of an item except its text, compared apart.
bool same_item(const DrawItem& a, const DrawItem& b) {
  return a.kind == b.kind && a.layer == b.layer && a.order == b.order && a.depth == b.depth &&
         a.sequence == b.sequence && a.sprite == b.sprite && a.color == b.color &&
         a.center == b.center && a.size == b.size && a.rotation == b.rotation &&
         a.flip_x == b.flip_x && a.flip_y == b.flip_y && a.texture_offset == b.texture_offset &&
         a.filled == b.filled && a.fill_method == b.fill_method && a.fill_origin == b.fill_origin &&
         a.fill_amount == b.fill_amount && (a.text != nullptr) == (b.text != nullptr) &&
         a.font_pixels == b.font_pixels && a.age == b.age && a.duration == b.duration &&
         a.count == b.count && a.mask_back == b.mask_back;
}

}  // namespace

bool PictureCheck::changed(const DrawList& list, const WindowLayout& layout, int width, int height,
                           bool overlay) {
  if (!overlay && valid_ && same(list, layout, width, height)) return false;
  remember(list, layout, width, height);
  valid_ = !overlay;
  return true;
}

bool PictureCheck::same(const DrawList& list, const WindowLayout& layout, int width,
                        int height) const {
  if (width != width_ || height != height_ || !same_view(layout.view, layout_.view) ||
      layout.banners.size() != layout_.banners.size() || list.screen.width != list_.screen.width ||
      list.screen.height != list_.screen.height || list.has_camera != list_.has_camera ||
      !(list.background == list_.background) || list.items.size() != list_.items.size())
    return false;
  for (size_t i = 0; i < layout.banners.size(); ++i)
    if (!same_rect(layout.banners[i], layout_.banners[i])) return false;
  for (size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    if (!same_item(item, list_.items[i])) return false;
    if (item.text && *item.text != texts_[i]) return false;
  }
  return true;
}

void PictureCheck::remember(const DrawList& list, const WindowLayout& layout, int width,
                            int height) {
  width_ = width;
  height_ = height;
  layout_.view = layout.view;
  layout_.banners.assign(layout.banners.begin(), layout.banners.end());
  list_.screen = list.screen;
  list_.has_camera = list.has_camera;
  list_.background = list.background;
  list_.items.assign(list.items.begin(), list.items.end());
  texts_.resize(list.items.size());
  for (size_t i = 0; i < list.items.size(); ++i) {
    if (list.items[i].text)
      texts_[i].assign(*list.items[i].text);
    else
      texts_[i].clear();
  }
}

}  // namespace bw
