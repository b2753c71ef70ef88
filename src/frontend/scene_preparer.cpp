/*
 * Looks ahead at scenes that may come next and asks for their pictures and sounds early. Repeated
 * calls to step carry one scene at a time through load, look and drop, with looked_ telling the
 * last two apart. prepare_now runs the same stages in a single call and then waits for the
 * pictures.
 */
#include "frontend/scene_preparer.h"

#include "frontend/ads_screen.h"

namespace bw {

namespace {

// Textures made per step: each is a copy of a raster, well under a millisecond.
constexpr int kTexturesPerStep = 4;

}  // namespace

ScenePreparer::ScenePreparer(const EngineConfig& config, ScenesAfter scenes_after,
                             SoundAhead sounds)
    : ahead_(config), scenes_after_(std::move(scenes_after)), sounds_(std::move(sounds)) {}

void ScenePreparer::step(const std::string& scene, const Viewport& viewport,
                         SpritePictures& sprites) {
  if (scene != current_ && scenes_after_) {
    current_ = scene;
    sprites.keep_prepared_for(scene);
    // Scenes queued for the previous scene are discarded, but a look-ahead already loaded still
    // runs to its end.
    queue_.clear();
    for (std::string& next : scenes_after_(scene))
      if (next != scene) queue_.push_back(std::move(next));
  }
  if (ahead_.loaded() && looked_) {
    ahead_.drop();
  } else if (ahead_.loaded()) {
    look(viewport, sprites);
  } else if (!queue_.empty()) {
    // Taken from the back, so the scene listed last is prepared first.
    const std::string next = std::move(queue_.back());
    queue_.pop_back();
    start(next);
  }
  // Runs on every call, even with no scene left to look at, because rasters asked for earlier may
  // finish later.
  sprites.collect_prepared(kTexturesPerStep);
}

void ScenePreparer::prepare_now(const std::string& scene, int width, int height,
                                SpritePictures& sprites) {
  start(scene);
  if (!ahead_.loaded()) return;
  // The banners its first frame asks for take their strips in the scene's first picture.
  AdsWindowLayout layout;
  // The viewport depends on the banners, and the drawn sizes depend on the viewport, so the layout
  // is worked out before look.
  layout.update(ahead_.first_frame(), width, height, screen_size());
  look(layout.layout.view, sprites);
  ahead_.drop();
  sprites.collect_all_prepared();
}

void ScenePreparer::start(const std::string& scene) {
  if (!ahead_.load(scene)) return;
  ahead_scene_ = scene;
  looked_ = false;
}

void ScenePreparer::look(const Viewport& viewport, SpritePictures& sprites) {
  ahead_.look(viewport);
  looked_ = true;
  // Requests are filed under the scene looked at, not the one playing.
  for (const DrawnSprite& s : ahead_.sprites())
    sprites.prepare(ahead_scene_, s.name, s.width, s.height);
  if (sounds_)
    for (const std::string& clip : ahead_.sounds()) sounds_(clip);
}

}  // namespace bw
