// The pictures the page prepares ahead: the sprites and drawn sizes of the first pictures of the
// scenes that can follow the one playing (the road's), learnt one scene per step while it
// plays (FirstPicture), as sprite ids of the page's records, so that the page can rasterise
// them before the next scene's first frame.
#pragma once

#include <string>
#include <vector>

#include "frontend/first_picture.h"
#include "frontend/letterbox.h"
#include "web/draw_ops.h"

namespace bw {

class PicturesAhead {
 public:
  // Sprite id, width and height in canvas pixels, and the tint's red, green and blue.
  static constexpr int kFloats = 6;

  explicit PicturesAhead(const EngineConfig& config);

  // One step, for a frame with time to spare: when `scene` or `view` is new, the list starts
  // anew and the scenes after the scene are queued; with `look`, one queued scene is looked at
  // (a scene load, some milliseconds), but not in a new scene's first steps (its busiest
  // frames). True when the list changed.
  bool step(const std::string& scene, const Viewport& view, DrawOps& ops, bool look = true);

  // kFloats per picture, each sprite, size and tint once.
  const std::vector<float>& list() const { return list_; }
  int count() const { return static_cast<int>(list_.size()) / kFloats; }
  // Their texts, each text and size once.
  const std::vector<DrawnText>& texts() const { return texts_; }
  // The most copies of the picture that the masks of one of those scenes keep.
  int mask_layers() const { return mask_layers_; }

 private:
  void add(int sprite, const DrawnSprite& drawn);
  void add(const DrawnText& text);

  FirstPicture first_;
  std::string scene_;
  Viewport view_;
  std::vector<std::string> queue_;
  int settle_ = 0;  // steps before the next look
  std::vector<float> list_;
  std::vector<DrawnText> texts_;
  int mask_layers_ = 0;
};

}  // namespace bw
