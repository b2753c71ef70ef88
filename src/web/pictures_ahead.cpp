#include "web/pictures_ahead.h"

#include <algorithm>
#include <cmath>

#include "common/road.h"

namespace bw {

namespace {

// A scene's first frames rasterise what it draws as it comes, under the veil of the scene
// change (0.35 s): a look, which can take a frame's time where the next scene's code has not
// run yet, waits until after them, and still comes long before a child's first tap.
constexpr int kSettleSteps = 24;

}  // namespace

PicturesAhead::PicturesAhead(const EngineConfig& config) : first_(config) {}

bool PicturesAhead::step(const std::string& scene, const Viewport& view, DrawOps& ops, bool look) {
  bool changed = false;
  if (scene != scene_ || view != view_) {
    scene_ = scene;
    view_ = view;
    changed = !list_.empty();
    list_.clear();
    texts_.clear();
    mask_layers_ = 0;
    queue_.clear();
    settle_ = kSettleSteps;
    // The same scene again draws what it draws now: nothing to prepare.
    for (std::string& next : road_scenes_after(scene))
      if (next != scene) queue_.push_back(std::move(next));
  }
  if (!look || queue_.empty()) return changed;
  if (settle_ > 0) {
    --settle_;
    return changed;
  }
  const std::string next = std::move(queue_.back());
  queue_.pop_back();
  const size_t before = list_.size(), texts_before = texts_.size();
  const int layers_before = mask_layers_;
  for (const DrawnSprite& s : first_.sprites(next, view)) {
    const int id = ops.sprite_id(s.name);
    if (!ops.sprite_file(id).empty()) add(id, s);
  }
  for (const DrawnText& t : first_.texts()) add(t);
  mask_layers_ = std::max(mask_layers_, first_.mask_layers());
  return changed || list_.size() != before || texts_.size() != texts_before ||
         mask_layers_ != layers_before;
}

// The page rasterises a size in whole pixels: one entry for each.
void PicturesAhead::add(int sprite, const DrawnSprite& s) {
  const float id = static_cast<float>(sprite);
  const Color c = s.tint;
  for (size_t i = 0; i < list_.size(); i += kFloats)
    if (list_[i] == id && std::trunc(list_[i + 1]) == std::trunc(s.width) &&
        std::trunc(list_[i + 2]) == std::trunc(s.height) && list_[i + 3] == c.r &&
        list_[i + 4] == c.g && list_[i + 5] == c.b)
      return;
  list_.insert(list_.end(), {id, s.width, s.height, c.r, c.g, c.b});
}

// The page sets a text at whole pixels.
void PicturesAhead::add(const DrawnText& t) {
  for (const DrawnText& kept : texts_)
    if (kept.text == t.text && std::round(kept.pixels) == std::round(t.pixels)) return;
  texts_.push_back(t);
}

}  // namespace bw
