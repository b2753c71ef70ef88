// A background whose texture scrolls sideways at a steady speed.
#pragma once

#include "platform/reflect.h"

namespace bw {

class bgScrollling final : public Component {
 public:
  BW_CLASS(bgScrollling, Component);
  float speed = 0;  // texture widths per second

  static void bind(Binder<bgScrollling>& b) { b.field("speed", &bgScrollling::speed); }
  void start() override;
  // Writes one log line per frame by design; the runner can keep such lines out of its output.
  void update() override;
  void on_disable() override;

 private:
  Vec2* offset() const;  // the renderer's texture offset, or null without a renderer
  Vec2 savedOffset;
};

}  // namespace bw
