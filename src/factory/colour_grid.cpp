/*
 * Moves colour grids by local-position tweens and bundles the steps that colouring scenes share
 * around them. A scene typically calls `choose_grid`, then `colour_of` and `arm_switch` when a
 * colour is picked. Nothing is stored here: the picked colour and the progress belong to the
 * calling component.
 */
#include "factory/colour_grid.h"

#include <algorithm>

#include "common/sound_ops.h"
#include "platform/animator.h"
#include "platform/fluent.h"
#include "platform/tween.h"

namespace bw::factory {

void move_grid(SceneObject* grid, Vec3 local, float seconds, EaseType ease, float delay) {
  if (!grid) return;
  add_tween(*grid, {.kind = TweenKind::MoveTo,
                    .value = local,
                    .time = seconds,
                    .delay = delay,
                    .ease = ease,
                    .loop = LoopType::none,
                    .local = true});
}

void move_grids_out(const Row& grids, float seconds) {
  for (int i = 0; i < kPopUpGrids; ++i) move_grid(at(grids, i), kGridOut, seconds);
}

bool choose_grid(std::string_view component, const Ref<SceneObject>& popup, const Row& grids,
                 int index) {
  // The smaller count wins: a row of five offers 3 grids, a row of two offers 2.
  const size_t offered = std::min(grids.size(), static_cast<size_t>(kPopUpGrids));
  // Checked before anything moves, so a refused index leaves the pop-up open for another tap.
  if (!valid_item(component, "OnClickPopBtn", index, offered)) return false;
  set_active(popup, false);
  // The chosen grid gets two requests: out from 0 to 1 s, then in from 1 to 2 s thanks to the
  // delay of 1.
  move_grids_out(grids, 1);
  // The chosen grid leaves with the others first, then drops in.
  move_grid(at(grids, index - 1), kGridIn, 1, EaseType::easeInBounce, 1);
  return true;
}

Sprite colour_of(const Ref<UIImage>& image) { return image ? image->sprite : Sprite(); }

void arm_switch(const Ref<SceneObject>& switch_button, const Ref<SceneObject>& hand) {
  enable_sprite_button(switch_button.get(), true);
  set_active(hand, true);
}

void finish_colouring(Engine& engine, const Ref<SceneObject>& basket_button,
                      const Ref<SceneObject>& switch_button, Sprite switch_off,
                      const Ref<SceneObject>& next_button) {
  enable_sprite_button(basket_button.get(), true);
  set_sprite(switch_button.get(), switch_off);
  set_active(next_button, true);
  for (const char* name : {"Part1", "Part2", "Part3", "Part4"}) play_named_particles(engine, name);
}

void restart_animation(SceneObject* object, bool enable) {
  if (!object) return;
  auto* animator = object->get_component<Animator>();
  if (!animator) return;
  // Enabling comes before the rebind, so the restarted animation belongs to an animator that is
  // already running.
  if (enable) animator->set_enabled(true);
  animator->rebind();
}

void slide_pieces(Engine& engine, const Row& pieces, float first_x, float rest_x) {
  auto& fluent = engine.service<FluentTweens>();
  for (int i = 0; i < 5; ++i)
    if (SceneObject* piece = at(pieces, i))
      fluent.move_local_x(*piece, i == 0 ? first_x : rest_x, 2);
}

}  // namespace bw::factory
