#include "frontend/scene_preparer.h"

#include "frontend/ads_screen.h"
#include "frontend/item_layout.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace bw {

namespace {

// Textures made per step: each is a copy of a raster, well under a millisecond.
constexpr int kTexturesPerStep = 4;

}  // namespace

ScenePreparer::ScenePreparer(const EngineConfig& config, ScenesAfter scenes_after,
                             SoundAhead sounds)
    : config_(config), scenes_after_(std::move(scenes_after)), sounds_(std::move(sounds)) {
  // The look-ahead engine plays nothing for anyone: no clock of the wall, no stored prefs.
  config_.prefs_path = ":memory:";
  config_.real_clock = false;
}

ScenePreparer::~ScenePreparer() {
  const LogSilence quiet;  // its teardown's lines too
  ahead_.reset();
}

void ScenePreparer::step(const std::string& scene, const Viewport& viewport,
                         SpritePictures& sprites) {
  if (scene != current_ && scenes_after_) {
    current_ = scene;
    sprites.keep_prepared_for(scene);
    queue_.clear();
    for (std::string& next : scenes_after_(scene))
      if (next != scene) queue_.push_back(std::move(next));
  }
  if (ahead_ && looked_) {
    const LogSilence quiet;
    ahead_.reset();
  } else if (ahead_) {
    look(viewport, sprites);
  } else if (!queue_.empty()) {
    const std::string next = std::move(queue_.back());
    queue_.pop_back();
    start(next);
  }
  sprites.collect_prepared(kTexturesPerStep);
}

void ScenePreparer::prepare_now(const std::string& scene, int width, int height,
                                SpritePictures& sprites) {
  start(scene);
  if (!ahead_) return;
  {
    const LogSilence quiet;
    ahead_->frame();
  }
  // The banners that frame asked for take their strips in the scene's first picture.
  AdsWindowLayout layout;
  layout.update(*ahead_, width, height, screen_size());
  look(layout.layout.view, sprites);
  const LogSilence quiet;
  ahead_.reset();
  sprites.collect_all_prepared();
}

void ScenePreparer::start(const std::string& scene) {
  const LogSilence quiet;  // its lines are written when the scene is played
  auto ahead = std::make_unique<Engine>(config_);
  if (!ahead->scenes().load_now(scene)) return;
  ahead_ = std::move(ahead);
  ahead_scene_ = scene;
  looked_ = false;
}

void ScenePreparer::look(const Viewport& viewport, SpritePictures& sprites) {
  const LogSilence quiet;
  // The components start in the first frame: the scene as its first picture shows it.
  if (ahead_->frame_count() == 0) ahead_->frame();
  looked_ = true;
  build_draw_list(*ahead_, list_);
  for (const DrawItem& item : list_.items) {
    // Drawn whatever its colour; a see-through sprite is there to fade in.
    if (item.kind != DrawKind::sprite && item.kind != DrawKind::image &&
        item.kind != DrawKind::mask)
      continue;
    if (!item.sprite) continue;
    const ItemFrame f = item_frame(item, viewport, list_.screen);
    if (f.width >= 0.5f && f.height >= 0.5f)
      sprites.prepare(ahead_scene_, item.sprite.name(), f.width, f.height);
  }
  if (sounds_)
    for (const PlayedSound& sound : ahead_->service<Audio>().played()) sounds_(sound.clip);
}

}  // namespace bw
