#include "platform/math.h"

namespace bw {
namespace {

Quat axis_angle(float ax, float ay, float az, float deg) {
  float h = radians(deg) * 0.5f;
  float s = std::sin(h);
  return {ax * s, ay * s, az * s, std::cos(h)};
}

float wrap_degrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // Values a rounding step below 360 read as 0, so a full turn reads as no turn.
  if (d >= 359.9995f) d = 0;
  return d;
}

}  // namespace

Quat operator*(Quat a, Quat b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat Quat::from_euler(Vec3 d) {
  // Applied z, then x, then y: q = qy * qx * qz.
  return axis_angle(0, 1, 0, d.y) * axis_angle(1, 0, 0, d.x) * axis_angle(0, 0, 1, d.z);
}

Vec3 Quat::to_euler() const {
  // Inverse of from_euler for q = qy * qx * qz.
  float sinx = 2.0f * (w * x - y * z);
  sinx = sinx > 1 ? 1 : (sinx < -1 ? -1 : sinx);
  float ex, ey, ez;
  if (std::fabs(sinx) > 0.99999f) {
    ex = std::asin(sinx);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  } else {
    ex = std::asin(sinx);
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  return {wrap_degrees(degrees(ex)), wrap_degrees(degrees(ey)), wrap_degrees(degrees(ez))};
}

Vec3 Quat::rotate(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = 2.0f * Vec3{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  Vec3 c{u.y * t.z - u.z * t.y, u.z * t.x - u.x * t.z, u.x * t.y - u.y * t.x};
  return v + w * t + c;
}

}  // namespace bw
