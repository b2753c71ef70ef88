/*
 * Turns the pointer's state in each frame into calls on scene components and clicks on UI buttons.
 * A press picks a button and a collider independently; the components of the collider's object are
 * remembered and get the drag and release calls, wherever the pointer goes. The button is clicked
 * only if the release finds it front-most again. References are checked before each call, because
 * handlers may remove what is held.
 */
#include "platform/pointer.h"

#include <climits>
#include <cmath>

#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace bw {
namespace {

constexpr float kRayLength = 1e8f;
// Hits closer together than this count as equally near (flat sprites side by side in depth).
constexpr float kSameDistance = 1e-4f;

int sorting_order(const SceneObject& o) {
  const SpriteRenderer* r = o.get_component<SpriteRenderer>();
  // Without a sprite an object ranks below those with one at the same distance.
  return r ? r->sortingOrder : INT_MIN;
}

// The camera that places a UI button: its canvas's camera in screen-space-camera mode, else the
// main camera.
const Camera* ui_camera(const UIButton& button, const Camera* main) {
  const Canvas* canvas = button.object().get_component_in_parents<Canvas>();
  if (canvas && canvas->renderMode == RenderMode::ScreenSpaceCamera && canvas->worldCamera)
    return canvas->worldCamera.get();
  return main;
}

}  // namespace

Collider* Pointer::collider_at(Vec2 screen) {
  const Camera* cam = Camera::main(engine_);
  if (!cam) return nullptr;
  Physics& physics = engine_.service<Physics>();
  physics.raycast_all(cam->screen_point_to_ray(screen), kRayLength, hits_);
  Collider* best = nullptr;
  float best_distance = 0;
  int best_order = INT_MIN;
  for (const RayHit& hit : hits_) {
    // The gap is measured from the best hit so far. With hits at 5, 5.00005 and 5.2, the first two
    // compete by sorting order and the third ends the search.
    if (best && hit.distance > best_distance + kSameDistance) break;  // nearest first
    Collider* c = physics.collider_of(hit);
    if (!c) continue;
    int order = sorting_order(c->object());
    if (!best || order > best_order) {
      best = c;
      best_distance = hit.distance;
      best_order = order;
    }
  }
  return best;
}

UIButton* Pointer::button_at(Vec2 screen) {
  const Camera* main = Camera::main(engine_);
  buttons_.clear();
  engine_.find_components(buttons_);
  UIButton* best = nullptr;
  int best_order = INT_MIN;
  for (UIButton* b : buttons_) {
    if (!b->enabled() || !b->interactable) continue;
    const Camera* cam = ui_camera(*b, main);
    if (!cam) continue;
    // Only x and y are compared, so the depth of this point does not matter. The area is upright,
    // whatever the button's rotation: size 2 at scale 3 reaches 3 units to each side.
    Vec3 p = cam->screen_to_world({screen.x, screen.y, 0});
    Vec3 c = b->transform().position();
    Vec3 s = b->transform().lossy_scale();
    if (std::fabs(p.x - c.x) > std::fabs(b->size.x * s.x) * 0.5f ||
        std::fabs(p.y - c.y) > std::fabs(b->size.y * s.y) * 0.5f)
      continue;
    const Canvas* canvas = b->object().get_component_in_parents<Canvas>();
    int order = canvas ? canvas->sortingOrder : 0;
    // Later in the hierarchy draws on top, so it wins a tie.
    if (!best || order >= best_order) {
      best = b;
      best_order = order;
    }
  }
  return best;
}

void Pointer::deliver(void (Component::*hook)()) {
  for (size_t i = 0; i < held_components_.size(); ++i) {
    // Tested before every call, since the previous handler may have destroyed the object.
    if (!held_) return;
    Component* c = held_components_[i].get();
    if (c && c->alive()) (c->*hook)();
  }
}

void Pointer::press(Vec2 screen) {
  held_ = nullptr;
  held_components_.clear();
  // Found before any handler runs and before the early return below, so a button needs no collider
  // under it.
  pressed_button_ = Ref<Component>(button_at(screen));
  Collider* c = collider_at(screen);
  if (!c) return;
  SceneObject& o = c->object();
  held_ = o.ref();
  for (const auto& comp : o.components())
    if (comp->alive()) held_components_.push_back(Ref<Component>(comp.get()));
  deliver(&Component::on_pointer_down);
}

void Pointer::release() {
  deliver(&Component::on_pointer_up);
  held_ = nullptr;
  held_components_.clear();
}

void Pointer::pointer_step() {
  Input& input = engine_.service<Input>();
  if (input.pointer_went_down()) {
    press(input.pointer_position());
    return;
  }
  if (input.pointer_held()) {
    if (held_) deliver(&Component::on_pointer_drag);
    return;
  }
  if (!input.pointer_went_up()) return;
  release();
  // Read after the release handlers have run; a button they removed comes back as null and is not
  // clicked.
  auto* pressed = static_cast<UIButton*>(pressed_button_.get());
  pressed_button_ = nullptr;
  // The fresh search also rejects a button that was disabled, made non-interactable or covered
  // since the press.
  if (pressed && button_at(input.pointer_position()) == pressed) pressed->click();
}

}  // namespace bw
