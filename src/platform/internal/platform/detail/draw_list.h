// What a renderer draws in one frame, gathered from the render state of the active objects and
// sorted back to front. Positions and sizes are design-screen pixels (the size of
// screen_size(), (0, 0) at the bottom left); a backend only maps them onto its target.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/render.h"

namespace bw {

enum class DrawKind : uint8_t {
  sprite,     // a sprite renderer
  image,      // a UI image; without a sprite, a plain rectangle of its colour
  text,       // a UI text, centred
  particles,  // a particle burst
  mask,       // a sprite mask: hides what was drawn since its `mask_back` sorting order
};

// Layers draw in this order; inside a layer, by sorting order (masks after the sprites of
// their order), then depth (far first), then hierarchy order.
enum class DrawLayer : uint8_t {
  world,           // sprites and world-space canvases
  effects,         // particle bursts, over the world
  camera_canvas,   // canvases in screen-space-camera mode
  overlay_canvas,  // screen-space overlay canvases, over everything
};

struct DrawItem {
  DrawKind kind = DrawKind::sprite;
  DrawLayer layer = DrawLayer::world;
  int order = 0;
  float depth = 0;        // world z; larger is farther
  uint32_t sequence = 0;  // hierarchy order

  Sprite sprite;
  Color color;
  Vec2 center;         // pixels
  Vec2 size;           // pixels, before rotation
  float rotation = 0;  // degrees, counter-clockwise
  bool flip_x = false;
  bool flip_y = false;
  Vec2 texture_offset;  // in texture widths and heights; the picture wraps around

  // UI images of the filled type.
  bool filled = false;
  FillMethod fill_method = FillMethod::Horizontal;
  int fill_origin = 0;
  float fill_amount = 1;

  // Texts: owned by their component, valid until the next frame step.
  const std::string* text = nullptr;
  float font_pixels = 0;  // the font's em height

  // Particle bursts: `count` dots flying out to `size.x` pixels from the centre.
  float age = 0;  // seconds since the burst started
  float duration = 1;
  int count = 0;

  // Masks: the sprites above this sorting order (and up to `order`) are hidden.
  int mask_back = 0;
};

struct DrawList {
  ScreenSize screen;
  bool has_camera = false;  // without a main camera nothing is drawn
  Color background{0, 0, 0, 1};
  std::vector<DrawItem> items;  // back to front
};

// After a scene change (not the first scene) a plain rectangle over the whole screen, last in
// the list, clears from kSceneFadeColor over kSceneFadeSeconds of game time.
inline constexpr double kSceneFadeSeconds = 0.35;
inline constexpr Color kSceneFadeColor{0.16f, 0.12f, 0.2f, 1};

// Rebuilds `out` from the engine's active objects; reuses its storage. Sprites and particles
// show through the main camera. A UI element shows at its world position through the camera
// of its canvas: the canvas's world camera in screen-space-camera mode, else the main camera
// (the pointer's button clicks see them the same way). Canvases in the screen-space modes
// draw over the world.
void build_draw_list(Engine& engine, DrawList& out);

}  // namespace bw
