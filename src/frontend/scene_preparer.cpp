#include "frontend/scene_preparer.h"

namespace bw {

namespace {

// Textures made per step: each is a copy of a raster, well under a millisecond.
constexpr int kTexturesPerStep = 4;

}  // namespace

ScenePreparer::ScenePreparer(const EngineConfig& config, ScenesAfter scenes_after)
    : first_(config), scenes_after_(std::move(scenes_after)) {}

void ScenePreparer::step(const std::string& scene, const Viewport& viewport,
                         SpritePictures& sprites) {
  if (scene != current_ && scenes_after_) {
    current_ = scene;
    queue_.clear();
    for (std::string& next : scenes_after_(scene))
      if (next != scene) queue_.push_back(std::move(next));
  }
  if (!queue_.empty()) {
    const std::string next = std::move(queue_.back());
    queue_.pop_back();
    look_at(next, viewport, sprites);
  }
  sprites.collect_prepared(kTexturesPerStep);
}

void ScenePreparer::look_at(const std::string& scene, const Viewport& viewport,
                            SpritePictures& sprites) {
  for (const DrawnSprite& s : first_.sprites(scene, viewport))
    sprites.prepare(s.name, s.width, s.height);
}

}  // namespace bw
