#include "platform/detail/picture_area.h"

#include <cmath>

#include "platform/object.h"
#include "platform/render.h"

namespace bw {
namespace {
// A picture thinner than this share of its own size is edge-on.
constexpr float kEdgeOn = 1e-4f;
}  // namespace

bool picture_contains(const SceneObject& object, Vec2 world) {
  const SpriteRenderer* r = object.get_component<SpriteRenderer>();
  if (!r || !r->enabled() || !r->sprite) return true;
  const Transform& t = object.transform();
  const Vec2 half = r->sprite.info()->size * 0.5f;
  const Quat q = t.rotation();
  const Vec3 s = t.lossy_scale();
  // The picture's half axes seen from the front: p = centre + u * ax + v * ay, |u|, |v| <= 1.
  const Vec3 ax = q.rotate({s.x * half.x, 0, 0});
  const Vec3 ay = q.rotate({0, s.y * half.y, 0});
  const float det = ax.x * ay.y - ax.y * ay.x;
  const float full = std::fabs(s.x * half.x * s.y * half.y);
  if (!(std::fabs(det) > kEdgeOn * full)) return false;
  const Vec3 c = t.position();
  const float dx = world.x - c.x, dy = world.y - c.y;
  const float u = (dx * ay.y - dy * ay.x) / det;
  const float v = (ax.x * dy - ax.y * dx) / det;
  return std::fabs(u) <= 1 && std::fabs(v) <= 1;
}

}  // namespace bw
