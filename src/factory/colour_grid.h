// The grid-and-switch scheme of the colouring scenes: colour grids (UI panels) that slide in and
// out along their local positions, a pop-up whose buttons choose a grid, a colour button whose
// picture is the colour, and a switch armed by the pick and shown on or off. Rows come from
// scene data, so every access is checked.
#pragma once

#include <string_view>

#include "factory/bunny_machine.h"
#include "platform/asset.h"
#include "platform/ease.h"
#include "platform/engine.h"
#include "platform/render.h"

namespace bw::factory {

// Local positions of a grid panel, in units of its parent.
inline constexpr Vec3 kGridOut{421, -21, 0};
inline constexpr Vec3 kGridIn{251.3f, -21, 0};
// Scenes with a grid pop-up offer this many grids; further elements of the row are not used.
inline constexpr int kPopUpGrids = 3;

// A tween request moving a grid to a local position: `seconds` of motion after `delay`.
void move_grid(SceneObject* grid, Vec3 local, float seconds, EaseType ease = EaseType::linear,
               float delay = 0);
// Sends the pop-up's grids out of view, linearly in `seconds`.
void move_grids_out(const Row& grids, float seconds);
// Pop-up button `index` (1-based): hides the pop-up, sends every grid out in 1 s and drops the
// chosen one in during the next second. An index without a grid is refused with an error line
// naming `component`, nothing changes and the result is false.
bool choose_grid(std::string_view component, const Ref<SceneObject>& popup, const Row& grids,
                 int index);

// The colour a colour button carries: the sprite of its own image (none without an image).
Sprite colour_of(const Ref<UIImage>& image);
// A colour was picked: the switch's sprite button takes taps and its hand shows.
void arm_switch(const Ref<SceneObject>& switch_button, const Ref<SceneObject>& hand);
// The end of an egg or basket colouring: the basket button takes taps again, the switch shows
// `switch_off`, the next button shows and the finish effects "Part1" to "Part4" play in order.
void finish_colouring(Engine& engine, const Ref<SceneObject>& basket_button,
                      const Ref<SceneObject>& switch_button, Sprite switch_off,
                      const Ref<SceneObject>& next_button);

// Plays the object's animation again from its beginning (the animator is rebound); `enable`
// also enables an animator that scene data left disabled.
void restart_animation(SceneObject* object, bool enable);
// Slides the five pieces of a belt or basket row along local x in 2 s without snapping: piece
// 0 to `first_x`, pieces 1 to 4 to `rest_x`.
void slide_pieces(Engine& engine, const Row& pieces, float first_x, float rest_x);

}  // namespace bw::factory
