#include "frontend/gate_screen.h"

#include "frontend/design_painter.h"
#include "platform/app.h"

namespace bw {

void draw_gate(Engine& engine, ScreenPainter& renderer, const Viewport& viewport,
               ScreenSize design) {
  const App* app = engine.find_service<App>();
  const GateRecord* record = app ? app->gate().showing() : nullptr;
  if (!record) return;
  DesignPainter paint(renderer, viewport, design);
  const GateLayout l = gate_layout(design);
  const Color ink{0.25f, 0.2f, 0.35f, 1};
  paint.fill(0, 0, static_cast<float>(design.width), static_cast<float>(design.height),
             {0.05f, 0.05f, 0.15f, 0.75f});
  paint.fill(l.card.x, l.card.y, l.card.width, l.card.height, {0.96f, 0.96f, 1, 1});
  const float top = l.card.y + l.card.height;
  paint.text("For grown-ups", {l.card.centre().x, top - 70}, 40, ink);
  paint.text("Tap " + record->question.text, {l.card.centre().x, top - 150}, 52, ink);
  for (size_t i = 0; i < l.answers.size(); ++i) {
    const GateRect& a = l.answers[i];
    paint.fill(a.x, a.y, a.width, a.height, {0.55f, 0.7f, 0.95f, 1});
    paint.text(std::to_string(record->question.answers[i]), a.centre(), 96, {1, 1, 1, 1});
  }
  paint.fill(l.close.x, l.close.y, l.close.width, l.close.height, {0.8f, 0.8f, 0.85f, 1});
  paint.text("X", l.close.centre(), 40, ink);
}

}  // namespace bw
