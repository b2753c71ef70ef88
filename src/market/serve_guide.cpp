/*
 * Looks each frame for a customer whose good can be taken from the table and moves the hand
 * between the two. Once a customer has accepted a good, update returns at once.
 */
#include "market/serve_guide.h"

#include <string>

#include "market/customer_handler.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics.h"

namespace bw {

void ServeGuide::start() { show_hand(false); }

void ServeGuide::show_hand(bool shown) {
  if (_Hand && _Hand->active_self() != shown) _Hand->set_active(shown);
}

bool ServeGuide::asking(CustomerHandler*& customer, SceneObject*& good) {
  customer = nullptr;
  good = nullptr;
  engine().visit_active([&](SceneObject& o) {
    auto* c = o.get_component<CustomerHandler>();
    if (!c) return true;
    // Checked before the test for a customer already found, so the visit goes on after a match: a
    // later customer may still end the guide.
    if (c->shown_idea_count() > 0) {
      done_ = true;  // served once: the child knows the way
      return false;
    }
    if (customer || c->leaving() || !c->bubble_open()) return true;
    // Good 7 is the object "it-7"; a disabled collider, as on a locked good, rules it out.
    SceneObject* on_table = engine().find("it-" + std::to_string(c->asked_good()));
    const Collider* box = on_table ? on_table->get_component<Collider>() : nullptr;
    if (box && box->enabled()) {
      customer = c;
      good = on_table;
    }
    return true;
  });
  return !done_ && customer;
}

void ServeGuide::update() {
  if (done_) return;
  CustomerHandler* customer = nullptr;
  SceneObject* good = nullptr;
  const bool guiding = asking(customer, good);
  const bool shown = guiding && !engine().service<Input>().pointer_held();
  show_hand(shown);
  if (!guiding) {
    // Forgetting the customer makes the glide restart even if the same one asks again.
    guided_ = {};
    return;
  }
  if (customer->object().ref() != guided_) glide_.restart();
  guided_ = customer->object().ref();
  // While the pointer is held the glide is not stepped, so it resumes where it stopped.
  if (!shown || !_Hand) return;
  _Hand->transform().set_position(glide_.step(static_cast<float>(engine().clock().delta_time()),
                                              _GlideTime, _RestTime, good->transform().position(),
                                              customer->transform().position()));
}

}  // namespace bw
