// Small steps on the counter's scene objects that tolerate a missing object or component.
#pragma once

#include "platform/physics.h"
#include "platform/render.h"

namespace bw::ui_ops {

inline void set_active(const Ref<SceneObject>& o, bool active) {
  if (o) o->set_active(active);
}

template <class C>
void set_enabled(SceneObject* o, bool enabled) {
  if (!o) return;
  if (C* c = o->get_component<C>()) c->set_enabled(enabled);
}

inline void set_image_sprite(SceneObject* o, const Sprite& sprite) {
  if (!o) return;
  if (auto* image = o->get_component<UIImage>()) image->sprite = sprite;
}

}  // namespace bw::ui_ops
