#include "effects/bg_scrolling.h"

#include <charconv>
#include <cmath>

#include "common/sound_ops.h"
#include "platform/log.h"
#include "platform/render.h"

namespace bw {

Vec2* bgScrollling::offset() const {
  if (auto* sprite = object().get_component<SpriteRenderer>()) return &sprite->textureOffset;
  if (auto* image = object().get_component<UIImage>()) return &image->textureOffset;
  return nullptr;
}

// Particles are always drawn over the world here, so they need no sorting order of their own.
void bgScrollling::start() {
  if (Vec2* o = offset()) savedOffset = *o;
  play_named_particles(engine(), "collision");
  play_named_particles(engine(), "partical1");
}

void bgScrollling::update() {
  double turns = engine().clock().time() * speed;
  // Toward minus infinity, so a negative speed also gives 0 up to (not including) 1.
  float x = static_cast<float>(turns - std::floor(turns));
  if (x >= 1.0f) x = 0.0f;  // a value just below a whole number can round up to 1
  char line[32] = "X1 :";
  auto [end, ec] = std::to_chars(line + 4, line + sizeof line - 1, x);
  *end = '\0';
  Log::info_per_frame(line);
  if (Vec2* o = offset()) *o = {x, 0};
}

void bgScrollling::on_disable() {
  if (Vec2* o = offset()) *o = savedOffset;
}

}  // namespace bw
