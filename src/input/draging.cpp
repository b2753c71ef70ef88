/*
 * Drags an object by polling touch 0 on each update instead of taking pointer events. A touch that
 * begins on the object's own 2D box picks it up, later updates move it, and the touch's end puts
 * it back. The pick-up saves the position and order that the return restores, and the two swap
 * sprites and the clickOn and clickOff objects in opposite directions.
 */
#include "input/draging.h"

#include "input/utility.h"
#include "platform/log.h"
#include "platform/render.h"

namespace bw {

void Draging::bind(Binder<Draging>& b) {
  b.field("moveAway", &Draging::moveAway)
      .field("clickOff", &Draging::clickOff)
      .field("clickOn", &Draging::clickOn)
      .field("spriteToChange", &Draging::spriteToChange)
      .field("changeSorting", &Draging::changeSorting)
      .field("sortingLayer", &Draging::sortingLayer);
}

void Draging::start() {
  // An empty list means no sprite change at all; with one entry, index 1 is out of range and
  // show_sprite leaves the picture as it is.
  if (spriteToChange.size() == 1)
    Log::error("'" + object().name() +
               "' / Draging: spriteToChange needs a sprite at rest and one while held; the held "
               "sprite is not shown");
}

void Draging::show_sprite(size_t index) {
  if (index >= spriteToChange.size()) return;
  if (auto* r = object().get_component<SpriteRenderer>()) r->sprite = spriteToChange[index];
}

void Draging::pick_up() {
  Vec2 t = Utility::getPositionVector2(engine());
  Vec3 p = transform().position();
  // moveAway lifts the object off the finger: with the object at y 2, the touch at 1.5 and
  // moveAway 1, the offset is 1.5 and the object is held at y 3.
  offset = {p.x - t.x, p.y + moveAway - t.y};
  check = true;
  Initial_posoition = p;
  if (clickOff) clickOff->set_active(false);
  auto* r = object().get_component<SpriteRenderer>();
  // sortingLayer is written to the sorting order. changeSorting should stay the same during a
  // hold, since put_back tests it again before restoring initlsort.
  if (changeSorting && r) {
    initlsort = r->sortingOrder;
    r->sortingOrder = sortingLayer;
  }
  if (clickOn) clickOn->set_active(true);
  if (!spriteToChange.empty()) show_sprite(1);
}

void Draging::put_back() {
  check = false;
  transform().set_position(Initial_posoition);
  if (!spriteToChange.empty()) show_sprite(0);
  if (clickOff) clickOff->set_active(true);
  auto* r = object().get_component<SpriteRenderer>();
  if (changeSorting && r) r->sortingOrder = initlsort;
  if (clickOn) clickOn->set_active(false);
}

void Draging::update() {
  Input& input = engine().service<Input>();
  if (input.touch_count() == 0) return;
  if (Utility::getTouched_Phase2D(engine(), 0) == TouchPhase::Began) {
    auto* own = object().get_component<BoxCollider2D>();
    if (own && Utility::isClicked_2D(*own)) pick_up();
  }
  // Also runs in the update that picked the object up, so the moveAway lift shows at once.
  if (check) {
    Vec2 t = Utility::getPositionVector2(engine());
    transform().set_position({t.x + offset.x, t.y + offset.y, transform().position().z});
  }
  // Only an ended touch 0 releases: a cancelled one leaves the object held.
  if (input.touch(0).phase == TouchPhase::Ended && check) put_back();
}

}  // namespace bw
