/*
 * Turns the current frame's draw list into what a press could reach. look() walks the drawn items
 * from front to back, drops those that are off screen, nearly transparent or covered, and asks the
 * Pointer what lies at each remaining centre. Without a main camera both lists come out empty.
 */
#include "app/bot_view.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/object_path.h"
#include "platform/physics.h"
#include "platform/pointer.h"
#include "platform/render.h"

namespace bw {
namespace {
// A collider whose object lies this much nearer the camera than a picture covers it.
constexpr float kCoverDepth = 1e-3f;
}  // namespace

// The result points into targets, so the next look() on this view makes it stale.
const Target* View::find(const std::string& key) const {
  for (const Target& t : targets)
    if (t.key == key) return &t;
  return nullptr;
}

void look(Engine& engine, View& view) {
  DrawList& list = view.list;
  build_draw_list(engine, list);
  view.seen.clear();
  view.targets.clear();
  const Camera* cam = Camera::main(engine);
  if (!cam || !list.has_camera) return;
  auto world = [cam](Vec2 pixel) {
    const Vec3 w = cam->screen_to_world({pixel.x, pixel.y, 0});
    return Vec2{w.x, w.y};
  };
  view.low = world({0, 0});
  view.high =
      world({static_cast<float>(list.screen.width), static_cast<float>(list.screen.height)});
  Pointer& pointer = engine.service<Pointer>();
  // Going backwards makes the first picture met for a key the front-most one, and the duplicate
  // check below keeps that one.
  for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
    const DrawItem& item = *it;
    if ((item.kind != DrawKind::sprite && item.kind != DrawKind::image) || item.color.a <= 0.05f)
      continue;
    // A child sees only what the camera shows, and not what lies behind a pressable collider.
    if (!Pointer::in_view(item.center)) continue;
    const PressHit hit = pointer.hit_at(item.center);
    // Smaller z is nearer. For a picture at depth 2, a collider at z 1.5 covers it, while one at
    // 1.9995 is within kCoverDepth and does not.
    if (hit.collider && hit.collider->transform().position().z < item.depth - kCoverDepth) continue;
    Seen s;
    s.picture = item.sprite ? item.sprite.name() : std::string();
    s.at = world(item.center);
    const Vec2 corner = world(item.center + item.size * 0.5f);
    s.half = {std::max(0.0f, corner.x - s.at.x), std::max(0.0f, corner.y - s.at.y)};
    if (hit.collider) s.reach = object_path(hit.collider->object());
    if (const UIButton* b = pointer.button_at(item.center)) s.button = object_path(b->object());
    // This refers into s, so it has to be used before s is moved into seen.
    const std::string& key = s.target();
    if (!key.empty() && std::none_of(view.targets.begin(), view.targets.end(),
                                     [&](const Target& t) { return t.key == key; }))
      view.targets.push_back({key, s.picture, s.at, s.half, !s.button.empty()});
    view.seen.push_back(std::move(s));
  }
}

}  // namespace bw
