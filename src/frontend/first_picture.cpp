#include "frontend/first_picture.h"

#include <algorithm>

#include "frontend/item_layout.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace bw {

namespace {

// The objects that are off under objects that are on: what a scene switches on as it plays (a
// character's closed eyelids).
void collect_hidden(SceneObject& object, std::vector<SceneObject*>& out) {
  for (SceneObject* child : object.children()) {
    if (child->is_template()) continue;
    if (!child->active_self())
      out.push_back(child);
    else
      collect_hidden(*child, out);
  }
}

}  // namespace

FirstPicture::FirstPicture(const EngineConfig& config) : config_(config) {
  // The look-ahead engine plays nothing for anyone: no clock of the wall, no stored prefs.
  config_.prefs_path = ":memory:";
  config_.real_clock = false;
}

FirstPicture::~FirstPicture() { drop(); }

bool FirstPicture::load(const std::string& scene) {
  drop();
  const LogSilence quiet;  // its lines are written when the scene is played
  auto ahead = std::make_unique<Engine>(config_);
  if (!ahead->scenes().load_now(scene)) return false;
  ahead_ = std::move(ahead);
  return true;
}

Engine& FirstPicture::first_frame() {
  if (ahead_->frame_count() == 0) {
    const LogSilence quiet;
    ahead_->frame();
  }
  return *ahead_;
}

void FirstPicture::drop() {
  const LogSilence quiet;  // its teardown's lines too
  ahead_.reset();
}

void FirstPicture::look(const Viewport& viewport) {
  sprites_.clear();
  texts_.clear();
  sounds_.clear();
  mask_layers_ = 0;
  Engine& ahead = first_frame();
  const LogSilence quiet;
  for (const PlayedSound& sound : ahead.service<Audio>().played()) sounds_.push_back(sound.clip);
  add_drawn(viewport);
  // Then the objects it may switch on in its first frames, which this engine, playing no
  // further, can switch on for a picture of theirs.
  std::vector<SceneObject*> hidden;
  for (SceneObject* root : ahead.roots())
    if (root->active_in_hierarchy()) collect_hidden(*root, hidden);
  if (hidden.empty()) return;
  for (SceneObject* object : hidden) object->set_active(true);
  add_drawn(viewport);
}

const std::vector<DrawnSprite>& FirstPicture::sprites(const std::string& scene,
                                                      const Viewport& viewport) {
  sprites_.clear();
  texts_.clear();
  sounds_.clear();
  mask_layers_ = 0;
  if (!load(scene)) return sprites_;
  look(viewport);
  drop();
  return sprites_;
}

void FirstPicture::add_drawn(const Viewport& viewport) {
  build_draw_list(*ahead_, list_);
  std::vector<int> backs;
  for (const DrawItem& item : list_.items) {
    const bool mask = item.kind == DrawKind::mask;  // only its opacity counts
    if (mask && std::find(backs.begin(), backs.end(), item.mask_back) == backs.end())
      backs.push_back(item.mask_back);
    if (item.kind == DrawKind::text && item.text && !item.text->empty() && item.color.a > 0)
      texts_.push_back({*item.text, item.font_pixels * viewport.scale});
    // See-through ones too: they are there to fade in.
    if (item.kind != DrawKind::sprite && item.kind != DrawKind::image && !mask) continue;
    if (!item.sprite) continue;
    const ItemFrame f = item_frame(item, viewport, list_.screen);
    if (f.width >= 0.5f && f.height >= 0.5f)
      sprites_.push_back(
          {item.sprite.name(), f.width, f.height, mask ? Color{0, 0, 0, 1} : item.color});
  }
  mask_layers_ = std::max(mask_layers_, static_cast<int>(backs.size()));
}

}  // namespace bw
