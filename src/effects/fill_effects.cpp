/*
 * Moves an image's fill amount by one step per frame and uses b_start to remember the direction
 * between frames. Steps count frames, not seconds, so the speed follows the frame rate.
 */
#include "effects/fill_effects.h"

namespace bw {

namespace {
// A full pass from 0 to 1 takes about 200 frames.
constexpr float kStep = 0.005f;
}

UIImage* filAmountBothOrigen::child_image() const {
  SceneObject* child = object().child(0);
  return child ? child->get_component<UIImage>() : nullptr;
}

void filAmountBothOrigen::on_enable() {
  UIImage* own = object().get_component<UIImage>();
  UIImage* child = child_image();
  if (child) child->set_fill_amount(0);
  if (own) {
    own->set_fill_amount(0);
    own->fillOrigin = 0;
  }
  if (child) child->fillOrigin = 0;
}

void filAmountBothOrigen::update() {
  UIImage* own = object().get_component<UIImage>();
  if (!own) return;
  UIImage* child = child_image();
  const float f = own->fill_amount();
  if (!b_start && f < 1) {
    if (child) child->set_fill_amount(child->fill_amount() + kStep);
    own->set_fill_amount(f + kStep);
  } else if (!b_start) {
    // Switching the origin while the image is full makes it empty towards the opposite end. The
    // frame that switches leaves the amount alone.
    own->fillOrigin = 1;
    if (child) child->fillOrigin = 0;
    b_start = true;
  } else if (f > 0) {
    if (child) child->set_fill_amount(child->fill_amount() + kStep);
    own->set_fill_amount(f - kStep);
  } else {
    own->fillOrigin = 0;
    if (child) child->fillOrigin = 0;
    b_start = false;
  }
}

}  // namespace bw
