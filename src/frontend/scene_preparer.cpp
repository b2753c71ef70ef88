#include "frontend/scene_preparer.h"

#include "frontend/item_layout.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace bw {

namespace {

// Textures made per step: each is a copy of a raster, well under a millisecond.
constexpr int kTexturesPerStep = 4;

}  // namespace

ScenePreparer::ScenePreparer(const EngineConfig& config, ScenesAfter scenes_after)
    : config_(config), scenes_after_(std::move(scenes_after)) {
  // The look-ahead engine plays nothing for anyone: no clock of the wall, no stored prefs.
  config_.prefs_path = ":memory:";
  config_.real_clock = false;
}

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
  const LogSilence quiet;  // its lines are written when the scene is played
  Engine ahead(config_);
  if (!ahead.scenes().load_now(scene)) return;
  ahead.frame();  // the components have started: the scene as its first picture shows it
  build_draw_list(ahead, list_);
  for (const DrawItem& item : list_.items) {
    const bool mask = item.kind == DrawKind::mask;  // drawn whatever its colour
    if (item.kind != DrawKind::sprite && item.kind != DrawKind::image && !mask) continue;
    if (!item.sprite || (!mask && item.color.a <= 0)) continue;
    const ItemFrame f = item_frame(item, viewport, list_.screen);
    if (f.width >= 0.5f && f.height >= 0.5f) sprites.prepare(item.sprite.name(), f.width, f.height);
  }
}

}  // namespace bw
