/*
 * Works out the screen rectangle an object fills, in pixels. It picks a camera, takes the size of
 * the first enabled component that has one, in a fixed order of preference, and scales that size
 * by the object's world scale and the camera's zoom. Sprites and box colliders go through the main
 * camera, UI images and buttons through the camera of their canvas.
 */
#include "support/drawn.h"

#include <algorithm>
#include <cmath>

#include "platform/physics.h"

namespace bw::test {

Vec2 ScreenRect::at(Vec2 fraction) const {
  // With centre (640, 360) and size (200, 100), the fraction (1, 0) gives (740, 310).
  return {center.x + (fraction.x - 0.5f) * size.x, center.y + (fraction.y - 0.5f) * size.y};
}

const Camera* drawing_camera(const Engine& engine, const SceneObject& o) {
  const Canvas* canvas = o.get_component_in_parents<Canvas>();
  // A canvas camera that is missing or inactive falls through to the main camera.
  if (canvas && canvas->renderMode == RenderMode::ScreenSpaceCamera)
    if (const Camera* c = canvas->worldCamera.get(); c && c->active_and_enabled()) return c;
  return Camera::main(engine);
}

namespace {

// `local` world units centred on the object, through `camera`.
ScreenRect place(const SceneObject& o, Vec3 local, const Camera& camera) {
  const Transform& t = o.transform();
  // The orthographic size is half the visible height: 720 pixels at size 5 make 72 pixels per
  // unit. The lower bound keeps a zero size from dividing by zero.
  const float ppu =
      static_cast<float>(screen_size().height) / (2 * std::max(camera.orthographicSize, 1e-4f));
  const Vec3 s = t.lossy_scale();
  const Vec3 c = camera.world_to_screen(t.position());
  // A mirrored object has a negative scale; fabs keeps its width and height positive.
  return {{c.x, c.y}, {std::fabs(local.x * s.x) * ppu, std::fabs(local.y * s.y) * ppu}};
}

template <class C>
const C* enabled(const SceneObject& o) {
  const C* c = o.get_component<C>();
  return c && c->enabled() ? c : nullptr;
}

}  // namespace

std::optional<ScreenRect> drawn_rect(const Engine& engine, const SceneObject& o) {
  const Camera* main = Camera::main(engine);
  const Camera* camera = drawing_camera(engine, o);
  if (!camera || !main) return std::nullopt;
  if (const auto* r = enabled<SpriteRenderer>(o); r && r->sprite) {
    const Vec2 size = r->sprite.info()->size;
    return place(o, {size.x, size.y, 0}, *main);
  }
  // An image outside a canvas does not count, and the search goes on to the button.
  if (const auto* image = enabled<UIImage>(o); image && o.get_component_in_parents<Canvas>())
    return place(o, {image->size.x, image->size.y, 0}, *camera);
  if (const auto* button = enabled<UIButton>(o))
    return place(o, {button->size.x, button->size.y, 0}, *camera);
  if (const auto* box = enabled<BoxCollider>(o)) return place(o, box->size, *main);
  return std::nullopt;
}

}  // namespace bw::test
