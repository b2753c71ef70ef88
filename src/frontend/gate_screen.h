// The parental gate on screen: a card over the dimmed game with the question in words, three
// large answers and a close button, laid out by gate_layout() so that taps and pictures agree.
#pragma once

#include "frontend/letterbox.h"
#include "platform/engine.h"

namespace bw {

class ScreenPainter;

// Draws the gate when one shows; nothing otherwise.
void draw_gate(Engine& engine, ScreenPainter& renderer, const Viewport& viewport,
               ScreenSize design);

}  // namespace bw
