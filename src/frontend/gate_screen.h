// The parental gate on screen: a card over the dimmed game with the question in words, the
// digits typed so far, the digit pad and a close button, all placed by gate_layout() so that
// taps and pictures agree. Only painting lives here; what a tap does is the engine's.
#pragma once

#include "frontend/letterbox.h"
#include "platform/engine.h"

namespace bw {

class ScreenPainter;

// True while the parental gate shows.
bool gate_showing(Engine& engine);

// Draws the gate when one shows; nothing otherwise.
void draw_gate(Engine& engine, ScreenPainter& renderer, const Viewport& viewport,
               ScreenSize design);

}  // namespace bw
