/*
 * Finds the gate through the engine's App service on each call and paints it back to front,
 * keeping no state between frames. Both functions go by the same showing() record, which is null
 * when no gate is up. Positions stay in design pixels here; DesignPainter turns them into window
 * pixels.
 */
#include "frontend/gate_screen.h"

#include "frontend/design_painter.h"
#include "platform/app.h"

namespace bw {

bool gate_showing(Engine& engine) {
  const App* app = engine.find_service<App>();
  return app && app->gate().showing();
}

void draw_gate(Engine& engine, ScreenPainter& renderer, const Viewport& viewport,
               ScreenSize design) {
  const App* app = engine.find_service<App>();
  const ParentalGate* gate = app ? &app->gate() : nullptr;
  const GateRecord* record = gate ? gate->showing() : nullptr;
  if (!record) return;
  DesignPainter paint(renderer, viewport, design);
  const GateLayout l = gate_layout(design);
  const Color ink{0.25f, 0.2f, 0.35f, 1};
  auto box = [&](const GateRect& r, Color c) { paint.fill(r.x, r.y, r.width, r.height, c); };
  // The dimming sheet goes first because later shapes cover earlier ones; it spans the design
  // screen, not the bars beside it.
  paint.fill(0, 0, static_cast<float>(design.width), static_cast<float>(design.height),
             {0.05f, 0.05f, 0.15f, 0.75f});
  box(l.card, {0.96f, 0.96f, 1, 1});
  paint.text("For grown-ups", l.title.centre(), 40, ink);
  paint.text("Type " + record->question.text + ", then OK", l.question.centre(), 46, ink);
  box(l.entry, {1, 1, 1, 1});
  if (!gate->entry().empty())
    paint.text(gate->entry(), l.entry.centre(), l.entry.height * 0.8f, ink);
  for (int key = 0; key < kGateKeys; ++key) {
    // One index picks both the rectangle and the label, so the layout's keys and gate_key_label()
    // must keep the same order.
    const GateRect& r = l.keys[static_cast<size_t>(key)];
    box(r, key == kGateOk ? Color{0.45f, 0.75f, 0.5f, 1} : Color{0.55f, 0.7f, 0.95f, 1});
    paint.text(std::string(gate_key_label(key)), r.centre(), r.height * 0.6f, {1, 1, 1, 1});
  }
  box(l.close, {0.8f, 0.8f, 0.85f, 1});
  paint.text("X", l.close.centre(), 40, ink);
}

}  // namespace bw
