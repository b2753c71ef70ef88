// The local ads service on screen: banners as strips, and full-screen ads as a card over the
// game that the player closes; a video plays for a few seconds, then counts as watched.
#pragma once

#include "frontend/letterbox.h"
#include "frontend/scene_renderer.h"
#include "platform/engine.h"

namespace bw {

// True while the engine's ads service shows a full-screen ad.
bool fullscreen_ad_showing(Engine& engine);

// While a full-screen ad shows it takes the pointer's presses (at `screen`, design-screen
// pixels): one on its close button, or anywhere once there is nothing left to watch, closes it.
// Returns true when an ad took the press.
bool ad_takes_press(Engine& engine, Vec2 screen);

class AdsScreen {
 public:
  AdsScreen(Engine& engine, SceneRenderer& renderer) : engine_(engine), renderer_(renderer) {}

  // Draws over the game picture; `real_time` in seconds paces the video, which counts as
  // watched after a few seconds on screen.
  void draw(const Viewport& viewport, ScreenSize design, double real_time);

 private:
  void draw_banners(const Viewport& viewport, ScreenSize design);
  void draw_fullscreen(const Viewport& viewport, ScreenSize design, double real_time);
  void fill(const Viewport& v, ScreenSize design, float x, float y, float w, float h, Color c);
  void text(const Viewport& v, ScreenSize design, const std::string& s, Vec2 at, float pixels,
            Color c);

  Engine& engine_;
  SceneRenderer& renderer_;
  bool was_showing_ = false;
  double shown_at_ = 0;  // real time at which the current full-screen ad appeared
};

}  // namespace bw
