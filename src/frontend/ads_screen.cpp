/*
 * Draws the local ads and decides what a press on a full-screen ad does. AdsWindowLayout::update
 * first works out the strips, then AdsScreen::draw fills them and lays the card over the view.
 * Drawing and presses share one FullscreenAdTimer, so the close button takes presses exactly from
 * the moment it may be drawn. Drawing also moves the ad on: a video is marked finished by the
 * first picture drawn after its time is up.
 */
#include "frontend/ads_screen.h"

#include <algorithm>
#include <cmath>

#include "frontend/design_painter.h"
#include "platform/ads_service.h"

namespace bw {

namespace {

constexpr double kVideoSeconds = 3;  // how long a placeholder video plays

// The card and its close button, in design-screen pixels from the bottom left.
struct Layout {
  float x, y, w, h;
  float close_x, close_y, close_r;
};

// The card takes 62% of each side, centred. A 1000 by 500 screen gives a 620 by 310 card at (190,
// 95), with the close button's centre 36 pixels in from the top right corner, at (774, 369).
Layout layout(ScreenSize d) {
  float w = d.width * 0.62f, h = d.height * 0.62f;
  float x = (d.width - w) / 2, y = (d.height - h) / 2;
  return {x, y, w, h, x + w - 36, y + h - 36, 26};
}

const char* title(FullscreenKind kind) {
  switch (kind) {
    case FullscreenKind::interstitial:
      return "Advertisement";
    case FullscreenKind::rewarded_video:
      return "Rewarded video";
    case FullscreenKind::video_ad:
      return "Video advertisement";
    case FullscreenKind::none:
      break;
  }
  return "";
}

LocalAds* local_ads(Engine& engine) {
  AdsService* ads = engine.find_service<AdsService>();
  return ads ? &ads->local() : nullptr;
}

bool is_video(FullscreenKind kind) {
  return kind == FullscreenKind::rewarded_video || kind == FullscreenKind::video_ad;
}

}  // namespace

bool fullscreen_ad_showing(Engine& engine) {
  LocalAds* ads = local_ads(engine);
  return ads && ads->showing_fullscreen();
}

const WindowLayout& AdsWindowLayout::update(Engine& engine, int window_width, int window_height,
                                            ScreenSize design) {
  // The list is refreshed before the layout reads it, and emptied without a service so that old
  // strips do not linger.
  if (LocalAds* ads = local_ads(engine))
    ads->banner_places(on_screen);
  else
    on_screen.clear();
  layout_window(window_width, window_height, design, on_screen, layout);
  return layout;
}

void FullscreenAdTimer::note(double real_time) {
  LocalAds* ads = local_ads(engine_);
  const bool showing = ads && ads->showing_fullscreen();
  // Only the change from hidden to showing sets the time; repeated calls during one ad leave it
  // alone, or the close delay would never run out.
  if (showing && !was_showing_) shown_at_ = real_time;
  was_showing_ = showing;
}

Vec2 ad_close_button(ScreenSize design) {
  Layout l = layout(design);
  return {l.close_x, l.close_y};
}

bool FullscreenAdTimer::takes_press(Vec2 p, double real_time) {
  // A press can arrive before the new ad's first picture. Without this call the delay would be
  // measured from the previous ad, and the close button could work at once.
  note(real_time);
  LocalAds* ads = local_ads(engine_);
  if (!ads || !ads->showing_fullscreen()) return false;
  Layout l = layout(screen_size());
  // The reach is 8 pixels more than the radius, so a press 30 pixels from the centre still closes
  // the ad.
  if (close_shown(real_time) && std::hypot(p.x - l.close_x, p.y - l.close_y) <= l.close_r + 8)
    ads->close_fullscreen();
  // Also true for a press that misses the button, so that it does not fall through to the game
  // behind.
  return true;
}

void AdsScreen::draw(const AdsWindowLayout& layout, ScreenSize design, double real_time) {
  // draw_fullscreen dereferences the service without a check and relies on this return.
  if (!local_ads(engine_)) return;
  draw_banners(layout);
  draw_fullscreen(layout.layout.view, design, real_time);
}

void AdsScreen::draw_banners(const AdsWindowLayout& window) {
  const std::vector<PixelRect>& strips = window.layout.banners;
  if (strips.empty()) return;
  // The strips lie beside the game's view, so a clip left on the view would cut them off.
  renderer_.unclip();
  for (size_t i = 0; i < strips.size(); ++i) {
    if (!window.on_screen[i].loaded) continue;  // the black strip waits for its banner
    const PixelRect& b = strips[i];
    renderer_.fill(b.x, b.y, b.width, b.height, {0.95f, 0.95f, 0.9f, 1});
    renderer_.label("Advertisement", {b.x + b.width / 2, b.y + b.height / 2}, b.height * 0.43f,
                    {0.4f, 0.4f, 0.4f, 1});
  }
}

void AdsScreen::draw_fullscreen(const Viewport& v, ScreenSize d, double real_time) {
  timer_.note(real_time);
  LocalAds& ads = *local_ads(engine_);
  if (!ads.showing_fullscreen()) return;
  const FullscreenKind kind = ads.fullscreen_kind();
  // The close button shows at 2 seconds and a video finishes at 3, so closing in between leaves it
  // unwatched.
  if (is_video(kind) && !ads.fullscreen_finished() && timer_.shown_for(real_time) >= kVideoSeconds)
    ads.finish_video();

  DesignPainter paint(renderer_, v, d);
  Layout l = layout(d);
  paint.fill(0, 0, static_cast<float>(d.width), static_cast<float>(d.height), {0, 0, 0, 0.7f});
  paint.fill(l.x, l.y, l.w, l.h, {1, 0.97f, 0.9f, 1});
  paint.text(title(kind), {l.x + l.w / 2, l.y + l.h * 0.7f}, 48, {0.45f, 0.2f, 0.1f, 1});
  if (is_video(kind)) {
    // A finished video shows a full bar whatever the clock says; otherwise 1.5 seconds of 3 fill
    // half of it.
    double progress = ads.fullscreen_finished()
                          ? 1.0
                          : std::clamp(timer_.shown_for(real_time) / kVideoSeconds, 0.0, 1.0);
    paint.fill(l.x + 60, l.y + l.h * 0.38f, l.w - 120, 24, {0.8f, 0.75f, 0.7f, 1});
    paint.fill(l.x + 60, l.y + l.h * 0.38f, static_cast<float>((l.w - 120) * progress), 24,
               {0.3f, 0.7f, 0.3f, 1});
    if (!ads.fullscreen_finished())
      paint.text("the video plays...", {l.x + l.w / 2, l.y + l.h * 0.2f}, 30,
                 {0.3f, 0.3f, 0.3f, 1});
  }
  if (!timer_.close_shown(real_time)) return;
  paint.fill(l.close_x - l.close_r, l.close_y - l.close_r, 2 * l.close_r, 2 * l.close_r,
             {0.85f, 0.3f, 0.3f, 1});
  paint.text("X", {l.close_x, l.close_y}, 32, {1, 1, 1, 1});
}

}  // namespace bw
