/*
 * Carries an object in three steps, run by pointer events or called directly by ColliderHandler.
 * The press saves the offset, position and sorting order that the drag and release steps read, so
 * each press replaces the place to return to.
 */
#include "input/drag.h"

#include "common/goods_names.h"
#include "common/scene_names.h"
#include "input/needs_box_collider.h"
#include "platform/app.h"
#include "platform/render.h"

namespace bw {
namespace {
constexpr int kHeldOrderLift = 500;
constexpr std::string_view kHeldSuffix = " (1)";
}  // namespace

void Drag::bind(Binder<Drag>& b) {
  b.field("_OldPos", &Drag::_OldPos).op("SoundPlay", &Drag::SoundPlay);
}

void Drag::added() { ensure_box_collider(object()); }

void Drag::factory8_hint(float opacity, bool pressed) {
  const std::string& name = object().name();
  // The held good has the suffix and its holder does not: "it-3 (1)" looks up the holder numbered
  // 3, shown at opacity 0.5 on the press and 0 on the release.
  if (int n = goods_number(name, kHeldSuffix)) {
    if (SceneObject* holder = engine().find(goods_name(n)))
      if (auto* r = holder->get_component<SpriteRenderer>()) r->color = {1, 1, 1, opacity};
    pressed ? SoundPlay("item_selection_1") : play_random_sound(engine());
  }
  if (goods_number(name)) pressed ? SoundPlay("item_selection_1") : play_random_sound(engine());
}

void Drag::press_step(Vec3 pointer) {
  offset = transform().position() - (pointer + Vec3{0, 0, screenPoint.z});
  _OldPos = transform().position();
  if (auto* r = object().get_component<SpriteRenderer>()) {
    _OldSortingOrder = r->sortingOrder;
    // The lift is relative, so held things keep their order among themselves: 12 becomes 512, and
    // the release writes 12 back.
    r->sortingOrder = _OldSortingOrder + kHeldOrderLift;
  }
  const std::string& scene = engine().active_scene_name();
  if (scene == scenes::kFactoryScene8) factory8_hint(0.5f, true);
  if (scene == scenes::kPayOutScene && object().compare_tag("Baskit")) play_random_sound(engine());
  ActionDownEvent_.emit();
}

void Drag::drag_step(Vec3 pointer) {
  // The offset includes z, so with pointer points at depth 0 the object keeps its own depth.
  transform().set_position(pointer + Vec3{0, 0, screenPoint.z} + offset);
  ActionMoveEvent_.emit();
}

void Drag::release_step() {
  engine().service<App>().set_cursor_visible(true);
  transform().set_position(_OldPos);
  if (auto* r = object().get_component<SpriteRenderer>()) r->sortingOrder = _OldSortingOrder;
  const std::string& scene = engine().active_scene_name();
  if (scene == scenes::kFactoryScene8) factory8_hint(0, false);
  if (scene == scenes::kPayOutScene && object().compare_tag("Baskit")) play_random_sound(engine());
  // Raised last, when the object is already back at its old position and order.
  ActionUpEvent_.emit();
}

}  // namespace bw
