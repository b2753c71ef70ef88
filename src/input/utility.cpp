/*
 * Answers questions about touches and keeps the click, position, movement and phase answers in the
 * session's utility state. The click test combines two sources, the touch count and phase from the
 * input and the collider hit from the pointer, while positions and movements go through the main
 * camera. Without a usable touch the results differ: position and phase keep their last value, the
 * click flag and the movement are cleared.
 */
#include "input/utility.h"

#include <string>

#include "common/session.h"
#include "input/pointer_world.h"
#include "platform/log.h"
#include "platform/pointer.h"

namespace bw {
namespace {

// The collider must be what the pointer's press of this frame reached, on the selected layers.
bool clicked(const Collider2D& collider, uint32_t mask) {
  Engine& engine = collider.engine();
  bool& status = session(engine).utility.status;
  status = false;
  Input& input = engine.service<Input>();
  if (input.touch_count() == 1 && input.touch(0).phase == TouchPhase::Began) {
    const PointerEvent* press = engine.service<Pointer>().press_this_frame();
    // The layer number is turned into its bit: layer 3 gives 8, so a mask of 8 or 12 passes and 4
    // does not.
    status = press && press->collider() == &collider &&
             (mask & (1u << static_cast<uint32_t>(collider.layer)));
  }
  return status;
}

}  // namespace

bool Utility::isClicked_2D(const Collider2D& collider2D) { return clicked(collider2D, ~0u); }

// Here layer is a bit mask, not a layer number.
bool Utility::isClicked_2Dlayer(const Collider2D& collider2D, int layer) {
  return clicked(collider2D, static_cast<uint32_t>(layer));
}

bool Utility::isTouched(Engine& engine) { return engine.service<Input>().touch_count() == 1; }

Vec2 Utility::getPositionVector2(Engine& engine) {
  Vec2& last = session(engine).utility.vector2D_getPositonVector2;
  Input& input = engine.service<Input>();
  if (input.touch_count() == 1)
    if (auto w = screen_to_world(engine, input.touch(0).position, 0)) last = xy(*w);
  return last;
}

Vec2 Utility::getDeltaPositionVector2(Engine& engine) {
  Vec2& delta = session(engine).utility.vector2D_getDeltaPositonVector2;
  Input& input = engine.service<Input>();
  delta = {};
  if (input.touch_count() == 1) {
    const Touch& t = input.touch(0);
    // Both screen points are projected before subtracting, because t.delta is in screen units and
    // the result has to be in world units.
    auto now = screen_to_world(engine, t.position, 0);
    auto before = screen_to_world(engine, t.position - t.delta, 0);
    if (now && before) delta = xy(*now - *before);
  }
  return delta;
}

TouchPhase Utility::getTouched_Phase2D(Engine& engine, int touchedIndex) {
  TouchPhase& touchPhase = session(engine).utility.touchPhase;
  Input& input = engine.service<Input>();
  if (touchedIndex < 0 || touchedIndex >= input.touch_count()) {
    Log::error("getTouched_Phase2D: no touch number " + std::to_string(touchedIndex) + " (" +
               std::to_string(input.touch_count()) + " on the screen)");
    return touchPhase;
  }
  touchPhase = input.touch(touchedIndex).phase;
  return touchPhase;
}

Collider2D* Utility::getCollider2DFromOverlapArea(const Collider2D& pCollider2D,
                                                  int layerToDetect) {
  Vec2 p = xy(pCollider2D.transform().position());
  // Extents are half sizes: around (2, 1) with (0.5, 0.5) the area runs from (1.5, 0.5) to (2.5,
  // 1.5).
  Vec2 e = pCollider2D.bounds_extents();
  return pCollider2D.engine().service<Physics>().overlap_area(p - e, p + e,
                                                              static_cast<uint32_t>(layerToDetect));
}

}  // namespace bw
