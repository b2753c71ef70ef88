/*
 * Turns the primary button's state into component hooks and UI button clicks. Each pointer step
 * handles a press, a hold or a release: the press looks up the collider and the UI button under
 * the point, and drags and the release then work from the references it stored, without a new
 * collider query. Collider queries share one candidate list, rebuilt each time and sorted by
 * depth, from which one winner is picked or a given collider looked up.
 */
#include "platform/pointer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/detail/picture_area.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace bw {
namespace {

constexpr float kRayLength = 1e8f;
// Hits closer together than this count as equally near (flat sprites side by side in depth).
constexpr float kSameDistance = 1e-4f;

// An object without a sprite renderer gets the lowest order, so at about equal depth it loses to a
// sprite of any higher order.
int sorting_order(const SceneObject& o) {
  const SpriteRenderer* r = o.get_component<SpriteRenderer>();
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

ColliderBase* PointerEvent::collider() const { return dynamic_cast<ColliderBase*>(hit.get()); }

bool Pointer::in_view(Vec2 screen) {
  const ScreenSize s = screen_size();
  return screen.x >= 0 && screen.y >= 0 && screen.x <= static_cast<float>(s.width) &&
         screen.y <= static_cast<float>(s.height);
}

// Every collider under the point on its picture, nearest first.
void Pointer::gather(Vec2 screen) {
  // Cleared before the early return, so that a point outside the view or a missing main camera
  // leaves no candidates from the previous query.
  candidates_.clear();
  const Camera* cam = Camera::main(engine_);
  if (!cam || !in_view(screen)) return;
  Physics& physics = engine_.service<Physics>();
  const Ray ray = cam->screen_point_to_ray(screen);
  const Vec2 at = xy(ray.origin);
  physics.raycast_all(ray, kRayLength, hits_);
  auto add = [&](ColliderBase* c, float z) {
    candidates_.push_back({c, z, static_cast<uint32_t>(candidates_.size())});
  };
  for (const RayHit& hit : hits_)
    if (Collider* c = physics.collider_of(hit); c && picture_contains(c->object(), at))
      add(c, hit.point.z);
  physics.overlap_point_all(at, flat_hits_);
  for (Collider2D* c : flat_hits_)
    if (picture_contains(c->object(), at)) add(c, c->transform().position().z);
  // In order of gathering at equal depth, as a stable sort would keep them, without the
  // stable sort's buffer from the heap at each press.
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    return a.z < b.z || (a.z == b.z && a.gathered < b.gathered);
  });
}

PressHit Pointer::hit_at(Vec2 screen) {
  gather(screen);
  PressHit best;
  int best_order = INT_MIN;
  for (const Candidate& c : candidates_) {
    // The margin is measured from the current winner, so it moves along when a higher order takes
    // over. With depths 0 and 0.00005 and orders 1 and 2, the second wins; a third at 0.00012 is
    // then still compared, since the limit has become 0.00015.
    if (best.collider && c.z > best.z + kSameDistance) break;  // nearest first
    const int order = sorting_order(c.collider->object());
    // The strict comparison leaves equal orders to the candidate that sorted first.
    if (!best.collider || order > best_order) {
      best = {c.collider, c.z};
      best_order = order;
    }
  }
  return best;
}

bool Pointer::reaches(const ColliderBase& collider, Vec2 screen) {
  gather(screen);
  return std::any_of(candidates_.begin(), candidates_.end(),
                     [&](const Candidate& c) { return c.collider == &collider; });
}

UIButton* Pointer::button_at(Vec2 screen) {
  if (!in_view(screen)) return nullptr;
  const Camera* main = Camera::main(engine_);
  buttons_.clear();
  engine_.find_components(buttons_);
  UIButton* best = nullptr;
  int best_order = INT_MIN;
  for (UIButton* b : buttons_) {
    if (!b->enabled() || !b->interactable) continue;
    const Camera* cam = ui_camera(*b, main);
    if (!cam) continue;
    Vec3 p = cam->screen_to_world({screen.x, screen.y, 0});
    Vec3 c = b->transform().position();
    Vec3 s = b->transform().lossy_scale();
    // Half the scaled size on either side of the centre, edges included: width 100 at scale 2
    // reaches 100 units each way. The absolute value keeps a mirrored button, with negative scale,
    // pressable.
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

void Pointer::refresh_event() {
  event_.screen = engine_.service<Input>().pointer_position();
  const Camera* cam = Camera::main(engine_);
  event_.world = cam ? cam->screen_to_world({event_.screen.x, event_.screen.y, 0})
                     : Vec3{event_.screen.x, event_.screen.y, 0};
}

void Pointer::deliver(void (Component::*hook)(const PointerEvent&)) {
  refresh_event();
  for (size_t i = 0; i < held_components_.size(); ++i) {
    // Tested before each call because a hook may end the hold, for instance by destroying the
    // object. With nothing held, only the event is refreshed.
    if (!held_) return;
    Component* c = held_components_[i].get();
    if (c && c->alive()) (c->*hook)(event_);
  }
}

void Pointer::press(Vec2 screen) {
  held_ = nullptr;
  held_components_.clear();
  pressed_now_ = true;
  pressed_button_ = Ref<Component>(button_at(screen));
  ColliderBase* c = collider_at(screen);
  event_.hit = Ref<Component>(c);
  // Done before the return below, because press_this_frame() also exposes a press that reached no
  // collider.
  refresh_event();
  if (!c) return;
  SceneObject& o = c->object();
  held_ = o.ref();
  // The list is complete before the first hook runs, so components that a hook adds or removes
  // cannot disturb this loop.
  for (const auto& comp : o.components())
    if (comp->alive()) held_components_.push_back(Ref<Component>(comp.get()));
  deliver(&Component::on_pointer_down);
}

void Pointer::release() {
  // Must come before the hold is cleared, since delivery stops without a held object.
  deliver(&Component::on_pointer_up);
  held_ = nullptr;
  held_components_.clear();
}

void Pointer::pointer_step() {
  pressed_now_ = false;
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
  // Read only after the release hooks have run, so a button they destroyed is not clicked.
  auto* pressed = static_cast<UIButton*>(pressed_button_.get());
  pressed_button_ = nullptr;
  // The lookup runs again at the release point: a button since disabled, or covered by another in
  // front, gets no click, while leaving it and coming back still counts.
  if (pressed && button_at(input.pointer_position()) == pressed) pressed->click();
}

}  // namespace bw
