// ServeGuide: the market's guiding hand until the child has served a customer once. While a
// customer asks for a good that lies on the table, `_Hand` glides from that good onto the
// customer, hidden while a finger is down; the first good a customer accepts ends the guide
// for the visit. It reads the customers and the goods; it changes neither.
#pragma once

#include "effects/hand_glide.h"
#include "platform/reflect.h"

namespace bw {

class CustomerHandler;

class ServeGuide final : public Component {
 public:
  BW_CLASS(ServeGuide, Component);
  Ref<SceneObject> _Hand;  // shown while guiding; its world position is set
  float _GlideTime = 1.2f;
  float _RestTime = 0.5f;

  static void bind(Binder<ServeGuide>& b) {
    b.field("_Hand", &ServeGuide::_Hand)
        .field("_GlideTime", &ServeGuide::_GlideTime)
        .field("_RestTime", &ServeGuide::_RestTime);
  }
  void start() override;
  void update() override;

  bool done() const { return done_; }

 private:
  // The first customer asking for a good on the table, and that good; false when none is.
  bool asking(CustomerHandler*& customer, SceneObject*& good);
  void show_hand(bool shown);

  HandGlide glide_;
  Ref<SceneObject> guided_;  // the customer guided to, so a new one starts a new glide
  bool done_ = false;
};

}  // namespace bw
