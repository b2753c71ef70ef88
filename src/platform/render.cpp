/*
 * Converts between screen pixels and world points for orthographic cameras, picks the main camera,
 * reads click bindings and carries them out, and names the component fields that scene data can
 * set. The camera conversions share one screen size, held in g_screen and changed through
 * set_screen_size(). A click binding is read by its FieldCodec, waits in a button's onClick list,
 * and becomes a message to its target object when click() runs; listeners added by code run after
 * the bindings.
 */
#include "platform/render.h"

#include <algorithm>

#include "platform/log.h"

namespace bw {
namespace {
ScreenSize g_screen;
}

ScreenSize screen_size() { return g_screen; }
void set_screen_size(ScreenSize size) {
  // A size with a zero or negative side is ignored and the last good one stays, so the divisions
  // by width and height in the camera conversions have a nonzero divisor.
  if (size.width > 0 && size.height > 0) g_screen = size;
}

void Camera::bind(Binder<Camera>& b) {
  b.field("orthographicSize", &Camera::orthographicSize)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("depth", &Camera::depth);
}

// Disabled cameras are passed over, even when tagged. The visitor's result turns false once a
// tagged camera is found. Null when there is no enabled camera on an active object.
Camera* Camera::main(const Engine& engine) {
  Camera* tagged = nullptr;
  Camera* any = nullptr;
  engine.visit_active([&](SceneObject& o) {
    Camera* c = o.get_component<Camera>();
    if (c && c->enabled()) {
      if (!any) any = c;
      if (o.compare_tag("MainCamera")) tagged = c;
    }
    return tagged == nullptr;
  });
  return tagged ? tagged : any;
}

float Camera::aspect() const {
  ScreenSize s = screen_size();
  return static_cast<float>(s.width) / static_cast<float>(s.height);
}

// Maps a pixel to -1..1 across the view, then scales by half the view's size. With 1280x720 and
// orthographicSize 5, half_w is about 8.89: pixel (640, 360) gives the camera's own x and y, and
// (1280, 720) gives a point 8.89 to the right and 5 up. The camera's rotation plays no part.
Vec3 Camera::screen_to_world(Vec3 screen) const {
  ScreenSize s = screen_size();
  Vec3 p = transform().position();
  float half_h = orthographicSize;
  float half_w = orthographicSize * aspect();
  return {p.x + (screen.x / s.width * 2 - 1) * half_w, p.y + (screen.y / s.height * 2 - 1) * half_h,
          p.z + screen.z};
}

// The inverse of screen_to_world(); change both together. A point at the camera's x gives (0 + 1)
// * 0.5 * 1280 = 640, the middle of the screen.
Vec3 Camera::world_to_screen(Vec3 world) const {
  ScreenSize s = screen_size();
  Vec3 p = transform().position();
  float half_h = orthographicSize;
  float half_w = orthographicSize * aspect();
  return {((world.x - p.x) / half_w + 1) * 0.5f * s.width,
          ((world.y - p.y) / half_h + 1) * 0.5f * s.height, world.z - p.z};
}

Ray Camera::screen_point_to_ray(Vec2 screen) const {
  // Depth 0 starts the ray at the camera's own z.
  return {screen_to_world({screen.x, screen.y, 0}), {0, 0, 1}};
}

void SpriteCamera::bind(Binder<SpriteCamera>& b) {
  b.field("screenCamera", &SpriteCamera::screenCamera);
}

Camera* SpriteCamera::screen_camera() const {
  if (Camera* c = screenCamera.get()) return c;
  return object().get_component<Camera>();
}

void SpriteRenderer::bind(Binder<SpriteRenderer>& b) {
  b.field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY)
      .field("sortingOrder", &SpriteRenderer::sortingOrder)
      .field("textureOffset", &SpriteRenderer::textureOffset);
}

void Canvas::bind(Binder<Canvas>& b) {
  b.field("renderMode", &Canvas::renderMode)
      .field("worldCamera", &Canvas::worldCamera)
      .field("sortingOrder", &Canvas::sortingOrder);
}

// Scene data is bound straight to fill_amount_ and does not pass through here, which is why
// fill_amount() clamps again on reading. 1.7 becomes 1 and -0.2 becomes 0.
void UIImage::set_fill_amount(float amount) {
  if (!(amount >= 0)) amount = 0;  // NaN reads as empty
  fill_amount_ = std::min(amount, 1.0f);
}

void UIImage::bind(Binder<UIImage>& b) {
  b.field("sprite", &UIImage::sprite)
      .field("color", &UIImage::color)
      .field("imageType", &UIImage::type)
      .field("fillMethod", &UIImage::fillMethod)
      .field("fillOrigin", &UIImage::fillOrigin)
      .field("fillAmount", &UIImage::fill_amount_)
      .field("size", &UIImage::size)
      .field("textureOffset", &UIImage::textureOffset);
}

bool FieldCodec<UIBinding>::read(UIBinding& out, FieldReader& r) {
  // Read into a local binding, so that `out` keeps its old value when a member fails.
  UIBinding b;
  bool ok = r.read_members([&](std::string_view key, FieldReader& v) {
    if (key == "target") return v.read(b.target);
    if (key == "call") return v.read(b.operation);
    if (key == "int") {
      b.kind = OpArg::Kind::integer;
      return v.read(b.integer);
    }
    if (key == "text") {
      b.kind = OpArg::Kind::text;
      return v.read(b.text);
    }
    if (key == "object") {
      b.kind = OpArg::Kind::object;
      return v.read(b.object);
    }
    if (key == "image") {
      b.kind = OpArg::Kind::image;
      // An image argument is stored as the object that carries it; click() looks up the UIImage
      // there.
      return v.read(b.object);
    }
    v.fail("unknown key '" + std::string(key) +
           "' in a click binding (target, call, and one of int, text, object, image)");
    return false;
  });
  // Checked only after the members were read without error, so one bad binding does not add a
  // second message. A missing target is accepted, and click() skips such a binding.
  if (ok && b.operation.empty()) {
    r.fail("a click binding needs \"call\"");
    return false;
  }
  if (ok) out = std::move(b);
  return ok;
}

void FieldCodec<UIBinding>::remap(UIBinding& b, const RefRemap& m) {
  b.target = m.object(b.target);
  b.object = m.object(b.object);
}

void UIButton::bind(Binder<UIButton>& b) {
  b.field("interactable", &UIButton::interactable)
      .field("onClick", &UIButton::onClick)
      .field("size", &UIButton::size);
}

void UIButton::add_listener(std::function<void()> listener) {
  listeners_.push_back(std::move(listener));
}

// Drops the listeners added by code; the onClick bindings from scene data stay.
void UIButton::remove_all_listeners() { listeners_.clear(); }

// Lists what click() would send without sending it, so that messages can be checked beforehand. A
// binding without a target is listed with a null one.
void UIButton::messages_sent(std::vector<SentMessage>& out) const {
  for (const UIBinding& binding : onClick)
    out.push_back({binding.target.get(), binding.operation, binding.kind});
}

void UIButton::click() {
  Ref<UIButton> self(this);
  // Both conditions are tested again before each binding, because a message can change onClick or
  // destroy this button.
  for (size_t i = 0; i < onClick.size() && self; ++i) {
    const UIBinding& binding = onClick[i];
    SceneObject* target = binding.target.get();
    if (!target) continue;
    OpArg arg;
    arg.kind = binding.kind;
    arg.integer = binding.integer;
    arg.text = binding.text;
    arg.object = binding.object;
    if (binding.kind == OpArg::Kind::image && binding.object)
      arg.image = Ref<Component>(binding.object->get_component<UIImage>());
    send_message(*target, binding.operation, arg);
  }
  // A listener may replace this button (the sound switch does): copy before calling.
  auto listeners = listeners_;
  for (auto& l : listeners) l();
}

void UIText::bind(Binder<UIText>& b) {
  b.field("text", &UIText::text)
      .field("color", &UIText::color)
      .field("fontSize", &UIText::fontSize);
}

void SpriteMask::bind(Binder<SpriteMask>& b) {
  b.field("sprite", &SpriteMask::sprite)
      .field("sortingOrder", &SpriteMask::sortingOrder)
      .field("backSortingOrder", &SpriteMask::backSortingOrder);
}

// A component class has to be added here before scene data can name it as a type.
void register_render_classes(Registry& registry) {
  registry.add<Camera>();
  registry.add<SpriteCamera>();
  registry.add<SpriteRenderer>();
  registry.add<SpriteMask>();
  registry.add<Canvas>();
  registry.add<UIImage>();
  registry.add<UIButton>();
  registry.add<UIText>();
}

}  // namespace bw
