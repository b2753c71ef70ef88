// What the frontend draws over the game (ads, the parental gate): plain fills and one-line texts
// in target pixels ((0, 0) at the top left). The SDL renderer paints them; the browser's draw
// list records them for the page.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/render.h"

namespace bw {

class ScreenPainter {
 public:
  virtual ~ScreenPainter() = default;
  // Lets later drawing reach the whole target, outside the game's view too (banner strips).
  virtual void unclip() = 0;
  virtual void fill(float x, float y, float width, float height, Color colour) = 0;
  // A text centred on `centre`, `pixels` high, turned clockwise by `angle` degrees.
  virtual void label(const std::string& text, Vec2 centre, float pixels, Color colour,
                     float angle = 0) = 0;
};

}  // namespace bw
