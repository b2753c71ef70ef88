// Brings a target's picture up to date with a frame's draw list: nothing when it is the one
// shown, only the areas that changed when the target keeps its pixels between pictures (SDL's
// software renderer's surface, a kept texture), else all of it.
#pragma once

#include <vector>

#include "frontend/picture_check.h"
#include "frontend/scene_renderer.h"

namespace bw {

class PictureUpdate {
 public:
  explicit PictureUpdate(SceneRenderer& scene) : scene_(scene) {}

  enum class Drawn { nothing, areas, whole };
  // Draws what differs of `list` on `screen` (see PictureCheck); `new_scene`: its first
  // picture, drawn whole; `kept`: the target holds the last picture drawn (else it is drawn
  // whole). After `whole` the caller draws what goes over the game (ads, gate); after
  // anything but `nothing` it ends the frame and presents.
  Drawn update(const DrawList& list, const PictureCheck::Screen& screen, const Viewport& viewport,
               bool new_scene, bool kept);
  // The target lost its picture (shown again, resized): the next one is drawn whole.
  void forget() { check_.forget(); }
  // The areas drawn by the last update that returned `areas`.
  const std::vector<PixelBox>& areas() const { return areas_; }

 private:
  SceneRenderer& scene_;
  PictureCheck check_;
  std::vector<PixelBox> areas_;
};

}  // namespace bw
