/*
 * Holds the checked helpers that the factory scenes share for rows of bunnies, machines and hands.
 * Row access by index goes through at, which turns a bad index or a lost object into null, and the
 * setters skip null, so short rows from scene data do no harm. Tap handlers call valid_item first
 * to refuse a bad 1-based number, then pass on the 0-based one.
 */
#include "factory/bunny_machine.h"

#include <string>

#include "input/sprite_button.h"
#include "platform/log.h"
#include "platform/render.h"

namespace bw::factory {

SceneObject* at(const Row& row, int i) {
  if (i < 0 || static_cast<size_t>(i) >= row.size()) return nullptr;
  return row[static_cast<size_t>(i)].get();
}

void set_active(const Row& row, int i, bool active) {
  if (SceneObject* o = at(row, i)) o->set_active(active);
}

void set_active(const Ref<SceneObject>& object, bool active) {
  if (SceneObject* o = object.get()) o->set_active(active);
}

void enable_sprite_button(SceneObject* object, bool enabled) {
  if (!object) return;
  if (auto* button = object->get_component<SpriteButton>()) button->set_enabled(enabled);
}

void set_sprite(SceneObject* object, Sprite sprite) {
  if (!object) return;
  if (auto* renderer = object->get_component<SpriteRenderer>()) renderer->sprite = sprite;
}

void arm_buttons(const Row& buttons, const Row& hands) {
  // The length of buttons drives the loop: with 4 buttons and 3 hands the missing fourth hand is
  // skipped, and hands beyond the buttons stay as they are.
  for (size_t i = 0; i < buttons.size(); ++i) {
    enable_sprite_button(buttons[i].get(), true);
    set_active(hands, static_cast<int>(i), true);
  }
}

void bunny_tapped(int i, const Row& bunnies, const Row& bunny_hands, const Row& machine_hands,
                  Sprite picture) {
  SceneObject* bunny = at(bunnies, i);
  set_sprite(bunny, picture);
  enable_sprite_button(bunny, false);
  set_active(bunny_hands, i, false);
  set_active(machine_hands, i, true);
}

bool valid_item(std::string_view component, std::string_view operation, int index, size_t count) {
  // The lower bound is tested before the cast to unsigned; a count of 0 refuses any number.
  if (index >= 1 && static_cast<size_t>(index) <= count) return true;
  Log::error(std::string(component) + "." + std::string(operation) + ": item number " +
             std::to_string(index) + " is not one of 1 to " + std::to_string(count) +
             "; the tap is ignored");
  return false;
}

}  // namespace bw::factory
