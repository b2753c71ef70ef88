// The bunny-and-machine pattern of the factory scenes: rows of buttons armed together, each with
// its guiding hand; a tapped bunny shows its new picture, takes no further tap and passes the
// guiding hand on to its machine. Rows come from scene data, so every access is checked.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/asset.h"
#include "platform/object.h"

namespace bw::factory {

using Row = std::vector<Ref<SceneObject>>;

// Element i of a row; null when i is out of range or the object is gone.
SceneObject* at(const Row& row, int i);
// Activates or deactivates element i when there is one.
void set_active(const Row& row, int i, bool active);
void set_active(const Ref<SceneObject>& object, bool active);
// Enables or disables the SpriteButton of an object when it has one.
void enable_sprite_button(SceneObject* object, bool enabled);
// Gives the SpriteRenderer of an object a new picture when it has one.
void set_sprite(SceneObject* object, Sprite sprite);

// For each i from 0 to the length of `buttons` minus 1: enables the sprite button of
// buttons[i] and shows hands[i].
void arm_buttons(const Row& buttons, const Row& hands);

// Bunny i was tapped: it shows `picture`, its sprite button is disabled, its hand is hidden and
// the hand of machine i is shown. Arming the machine's own button is the caller's.
void bunny_tapped(int i, const Row& bunnies, const Row& bunny_hands, const Row& machine_hands,
                  Sprite picture);

// Whether the 1-based item number `index` names one of `count` elements; otherwise logs an
// error naming the component, the operation and the range, and the tap is ignored.
bool valid_item(std::string_view component, std::string_view operation, int index, size_t count);

}  // namespace bw::factory
