/*
 * Turns the active objects of a scene into a flat list of screen-space items in drawing order.
 * build_draw_list walks the objects and hands each enabled component it knows to a builder, which
 * copies the look and lets place project the transform into pixels. UI elements first find their
 * canvas, which decides layer, order and camera. Items are numbered as they are visited, so the
 * sort can fall back on that order when layer, order and depth agree. The scene fade is added
 * after the sort and so ends the list.
 */
#include "platform/detail/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/particles.h"

namespace bw {
namespace {

constexpr float kBurstRadius = 1.2f;  // world units a burst's dots fly out

// orthographicSize counts as half the visible height: 1080 pixels at size 5 give 108 pixels per
// unit. The floor keeps a zero or negative size from dividing by zero or mirroring the picture.
float pixels_per_unit(const Camera& camera, ScreenSize screen) {
  return static_cast<float>(screen.height) / (2 * std::max(camera.orthographicSize, 1e-4f));
}

// Places a rectangle of `local` world units, centred on the object, with its world
// rotation and scale as seen from the front: the turned x axis gives the angle and width, the
// y axis's part across it the height (negative turns flip, edge-on turns thin the picture).
void place(DrawItem& item, const Transform& t, Vec2 local, const Camera& camera,
           ScreenSize screen) {
  const Vec3 point = t.position();
  const float ppu = pixels_per_unit(camera, screen);
  const Quat r = t.rotation();
  const Vec3 s = t.lossy_scale();
  Vec3 ax = r.rotate({s.x, 0, 0});
  Vec3 ay = r.rotate({0, s.y, 0});
  float width = std::hypot(ax.x, ax.y);
  // Seen edge-on, the x axis has almost no length on screen and its direction would be rounding
  // noise, so the angle is held at 0.
  float angle = width > 1e-6f ? std::atan2(ax.y, ax.x) : 0.0f;
  float ux = std::cos(angle), uy = std::sin(angle);
  // A cross product with the unit x direction, so any slant of y along x is dropped. After a half
  // turn about y, ax is (-1, 0) and ay is (0, 1): the angle is 180 degrees and the height -1, and
  // turning plus flipping gives the expected left-right mirror.
  float height = ux * ay.y - uy * ay.x;  // signed: negative is a vertical flip
  if (height < 0) {
    // Toggled rather than set, so a flip the component asked for and one from the transform cancel
    // out. Builders must therefore fill flip_y before calling place.
    item.flip_y = !item.flip_y;
    height = -height;
  }
  Vec3 screen_point = camera.world_to_screen(point);
  item.center = {screen_point.x, screen_point.y};
  item.size = {local.x * width * ppu, local.y * height * ppu};
  item.rotation = degrees(angle);
  item.depth = point.z;
}

DrawItem sprite_item(const SpriteRenderer& r, const Camera& camera, ScreenSize screen) {
  DrawItem item;
  item.kind = DrawKind::sprite;
  item.layer = DrawLayer::world;
  item.order = r.sortingOrder;
  item.sprite = r.sprite;
  item.color = r.color;
  item.flip_x = r.flipX;
  item.flip_y = r.flipY;
  item.texture_offset = r.textureOffset;
  place(item, r.transform(), r.sprite.info()->size, camera, screen);
  return item;
}

DrawItem mask_item(const SpriteMask& m, const Camera& camera, ScreenSize screen) {
  DrawItem item;
  item.kind = DrawKind::mask;
  item.order = m.sortingOrder;
  item.mask_back = m.backSortingOrder;
  item.sprite = m.sprite;
  place(item, m.transform(), m.sprite.info()->size, camera, screen);
  return item;
}

DrawItem particle_item(const ParticleSystem& p, double now, const Camera& camera,
                       ScreenSize screen) {
  DrawItem item;
  item.kind = DrawKind::particles;
  item.layer = DrawLayer::effects;
  item.color = p.color;
  // A negative count becomes 0, and one system never asks for more than 500 dots.
  item.count = std::clamp(p.count, 0, 500);
  item.duration = p.duration;
  item.age = static_cast<float>(now - p.started_at());
  place(item, p.transform(), {kBurstRadius, kBurstRadius}, camera, screen);
  // The burst stays round: only the x scale counts. At scale (2, 1) both sides become 2.4 units in
  // pixels, a radius rather than a full width.
  item.size = {item.size.x, item.size.x};
  return item;
}

// Borrowed pointers for one build. A null camera means the element can't be drawn; canvas is set
// whenever camera is.
struct CanvasView {
  const Canvas* canvas = nullptr;
  const Camera* camera = nullptr;
};

const Camera* canvas_camera(const Engine& engine, const Canvas& canvas) {
  if (canvas.renderMode == RenderMode::ScreenSpaceCamera)
    if (Camera* c = canvas.worldCamera.get(); c && c->active_and_enabled()) return c;
  // Also reached in ScreenSpaceCamera mode when the canvas's own camera is unset or inactive.
  return Camera::main(engine);
}

CanvasView find_canvas(const Engine& engine, const SceneObject& element) {
  const Canvas* canvas = element.get_component_in_parents<Canvas>();
  // A disabled canvas hides its elements; the search doesn't go on to another canvas further up.
  if (!canvas || !canvas->enabled()) return {};
  return {canvas, canvas_camera(engine, *canvas)};
}

DrawLayer canvas_layer(const Canvas& canvas) {
  switch (canvas.renderMode) {
    case RenderMode::ScreenSpaceCamera:
      return DrawLayer::camera_canvas;
    case RenderMode::ScreenSpaceOverlay:
      return DrawLayer::overlay_canvas;
    case RenderMode::WorldSpace:
      break;
  }
  return DrawLayer::world;
}

void place_ui(DrawItem& item, const SceneObject& o, const CanvasView& view, Vec2 local,
              ScreenSize screen) {
  item.layer = canvas_layer(*view.canvas);
  item.order = view.canvas->sortingOrder;
  place(item, o.transform(), local, *view.camera, screen);
  if (item.layer != DrawLayer::world) item.depth = 0;  // a canvas draws in hierarchy order
}

DrawItem image_item(const UIImage& image, const CanvasView& view, ScreenSize screen) {
  DrawItem item;
  item.kind = DrawKind::image;
  item.sprite = image.sprite;
  item.color = image.color;
  item.texture_offset = image.textureOffset;
  // Scene files cannot set `type` (the key names the component's class), so an image with a
  // fill amount below 1 draws filled too; at 1 both kinds look the same.
  item.filled = image.type == ImageType::Filled || image.fill_amount() < 1;
  item.fill_method = image.fillMethod;
  item.fill_origin = image.fillOrigin;
  item.fill_amount = image.fill_amount();
  place_ui(item, image.object(), view, image.size, screen);
  return item;
}

DrawItem text_item(const UIText& text, const CanvasView& view, ScreenSize screen) {
  DrawItem item;
  item.kind = DrawKind::text;
  item.color = text.color;
  // Points at the component's own string, so the list must be used before that text changes or its
  // component is destroyed.
  item.text = &text.text;
  place_ui(item, text.object(), view, {text.fontSize, text.fontSize}, screen);
  // Read after place, so it includes the object's y scale: font size 0.5 at scale 2 and 108 pixels
  // per unit gives 108 pixels.
  item.font_pixels = item.size.y;
  return item;
}

// Within a layer and order, masks follow everything else, then larger z comes first. Sequence
// numbers are unique within a build, so no two items tie.
bool draws_before(const DrawItem& a, const DrawItem& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if ((a.kind == DrawKind::mask) != (b.kind == DrawKind::mask)) return b.kind == DrawKind::mask;
  if (a.depth != b.depth) return a.depth > b.depth;
  return a.sequence < b.sequence;
}

// Over a new scene's first moments, a veil that clears: the change is seen as a fade, while
// the scene itself loaded, started and took presses as it always does.
void add_scene_fade(Engine& engine, DrawList& out) {
  const double age = engine.clock().time() - engine.scene_changed_at();
  // A negative change time means there is no fade to show.
  if (engine.scene_changed_at() < 0 || age >= kSceneFadeSeconds) return;
  const float t = static_cast<float>(std::max(0.0, age) / kSceneFadeSeconds);
  DrawItem veil;
  veil.kind = DrawKind::image;
  veil.layer = DrawLayer::overlay_canvas;
  veil.color = kSceneFadeColor;
  // Halfway through the fade, alpha is already down to 0.25.
  veil.color.a = (1 - t) * (1 - t);  // clears quickly, then gently
  veil.center = {out.screen.width * 0.5f, out.screen.height * 0.5f};
  veil.size = {static_cast<float>(out.screen.width), static_cast<float>(out.screen.height)};
  veil.sequence = static_cast<uint32_t>(out.items.size());
  out.items.push_back(veil);
}

}  // namespace

void build_draw_list(Engine& engine, DrawList& out) {
  out.items.clear();
  out.screen = screen_size();
  const Camera* main = Camera::main(engine);
  out.has_camera = main != nullptr;
  // Without a main camera the list stays empty, even if a canvas has a camera of its own;
  // background keeps its previous value.
  if (!main) return;
  out.background = main->backgroundColor;
  const double now = engine.clock().time();
  uint32_t sequence = 0;
  engine.visit_active([&](SceneObject& o) {
    for (const auto& c : o.components()) {
      if (!c->alive() || !c->enabled()) continue;
      DrawItem item;
      if (auto* r = dynamic_cast<const SpriteRenderer*>(c.get())) {
        if (!r->sprite) continue;
        item = sprite_item(*r, *main, out.screen);
      } else if (auto* m = dynamic_cast<const SpriteMask*>(c.get())) {
        // A mask covers the orders between its back and front values, so an empty or reversed
        // range is dropped.
        if (!m->sprite || m->sortingOrder <= m->backSortingOrder) continue;
        item = mask_item(*m, *main, out.screen);
      } else if (auto* p = dynamic_cast<const ParticleSystem*>(c.get())) {
        if (!p->is_playing()) continue;
        item = particle_item(*p, now, *main, out.screen);
      } else if (auto* image = dynamic_cast<const UIImage*>(c.get())) {
        CanvasView view = find_canvas(engine, o);
        if (!view.camera) continue;
        item = image_item(*image, view, out.screen);
      } else if (auto* text = dynamic_cast<const UIText*>(c.get())) {
        CanvasView view = find_canvas(engine, o);
        if (!view.camera || text->text.empty()) continue;
        item = text_item(*text, view, out.screen);
      } else {
        continue;
      }
      item.sequence = sequence++;
      out.items.push_back(item);
    }
    return true;
  });
  // Must run before the fade is added: the veil has to come last whatever sortingOrder an overlay
  // canvas uses.
  std::stable_sort(out.items.begin(), out.items.end(), draws_before);
  add_scene_fade(engine, out);
}

}  // namespace bw
