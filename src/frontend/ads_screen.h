// The local ads service on screen: banners in their strips beside the game's view, and
// full-screen ads as a card over the game whose close button appears after a short delay, as
// real ones do; a video plays for a few seconds, then counts as watched.
#pragma once

#include "frontend/letterbox.h"
#include "platform/engine.h"

namespace bw {

class ScreenPainter;

// True while the engine's ads service shows a full-screen ad.
bool fullscreen_ad_showing(Engine& engine);

// Seconds of real time before a full-screen ad shows its close button.
inline constexpr double kAdCloseDelay = 2;

// The game's view and the banner strips of a window, for the banners that keep a place now
// (LocalAds::banner_places: a banner that reloads keeps its strip, so the view keeps its size
// until banners are hidden for good). The window keeps one and updates it every picture; its
// lists keep their storage.
struct AdsWindowLayout {
  WindowLayout layout;
  std::vector<BannerOnScreen> on_screen;  // the strips' banners, in layout.banners' order
  const WindowLayout& update(Engine& engine, int window_width, int window_height,
                             ScreenSize design);
};

// When the full-screen ad on screen appeared, and what a press on it does. The window keeps one
// for as long as it is open, so that the close button's delay runs across pictures.
class FullscreenAdTimer {
 public:
  explicit FullscreenAdTimer(Engine& engine) : engine_(engine) {}

  // Notes the moment a full-screen ad appears; called with every picture and every press.
  void note(double real_time);
  // Seconds of real time the ad on screen has been up.
  double shown_for(double real_time) const { return real_time - shown_at_; }
  bool close_shown(double real_time) const { return shown_for(real_time) >= kAdCloseDelay; }

  // While a full-screen ad shows it takes every press (at `screen`, design-screen pixels); one
  // on its close button, once that shows, closes it (a video not yet watched is skipped).
  // Returns true when an ad took the press.
  bool takes_press(Vec2 screen, double real_time);

 private:
  Engine& engine_;
  bool was_showing_ = false;
  double shown_at_ = 0;  // real time at which the current full-screen ad appeared
};

// The centre of a full-screen ad's close button and its radius, design-screen pixels.
Vec2 ad_close_button(ScreenSize design);

class AdsScreen {
 public:
  AdsScreen(Engine& engine, ScreenPainter& renderer, FullscreenAdTimer& timer)
      : engine_(engine), renderer_(renderer), timer_(timer) {}

  // Draws the banners into their strips (a strip whose banner still loads stays empty) and a
  // full-screen ad over the view; `real_time` in seconds paces the close button and the video,
  // which counts as watched after a few seconds.
  void draw(const AdsWindowLayout& layout, ScreenSize design, double real_time);

 private:
  void draw_banners(const AdsWindowLayout& layout);
  void draw_fullscreen(const Viewport& viewport, ScreenSize design, double real_time);

  Engine& engine_;
  ScreenPainter& renderer_;
  FullscreenAdTimer& timer_;
};

}  // namespace bw
