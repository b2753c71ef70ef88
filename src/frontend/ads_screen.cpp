#include "frontend/ads_screen.h"

#include <algorithm>
#include <cmath>

#include "platform/ads_service.h"

namespace bw {

namespace {

constexpr double kVideoSeconds = 3;  // how long a placeholder video plays

// The card and its close button, in design-screen pixels from the bottom left.
struct Layout {
  float x, y, w, h;
  float close_x, close_y, close_r;
};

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

bool ad_takes_press(Engine& engine, Vec2 p) {
  LocalAds* ads = local_ads(engine);
  if (!ads || !ads->showing_fullscreen()) return false;
  Layout l = layout(screen_size());
  bool on_close = std::hypot(p.x - l.close_x, p.y - l.close_y) <= l.close_r + 8;
  bool watched = !is_video(ads->fullscreen_kind()) || ads->fullscreen_finished();
  if (on_close || watched) ads->close_fullscreen();
  return true;
}

void AdsScreen::draw(const Viewport& v, ScreenSize design, double real_time) {
  if (!local_ads(engine_)) return;
  draw_banners(v, design);
  draw_fullscreen(v, design, real_time);
}

void AdsScreen::fill(const Viewport& v, ScreenSize design, float x, float y, float w, float h,
                     Color c) {
  Vec2 top_left = screen_to_window(v, design, {x, y + h});
  renderer_.fill(top_left.x, top_left.y, w * v.scale, h * v.scale, c);
}

void AdsScreen::text(const Viewport& v, ScreenSize design, const std::string& s, Vec2 at,
                     float pixels, Color c) {
  renderer_.label(s, screen_to_window(v, design, at), pixels * v.scale, c);
}

void AdsScreen::draw_banners(const Viewport& v, ScreenSize d) {
  const float h = 60;
  for (const BannerOnScreen& b : local_ads(engine_)->banners_on_screen()) {
    float w = b.size == AdSize::smart ? static_cast<float>(d.width) : 468;
    bool top = b.position == AdPosition::top || b.position == AdPosition::top_left ||
               b.position == AdPosition::top_right;
    float x = (d.width - w) / 2;
    if (b.position == AdPosition::top_left || b.position == AdPosition::bottom_left) x = 0;
    if (b.position == AdPosition::top_right || b.position == AdPosition::bottom_right)
      x = d.width - w;
    float y = top ? d.height - h : 0;
    fill(v, d, x, y, w, h, {0.95f, 0.95f, 0.9f, 0.95f});
    text(v, d, "Advertisement", {x + w / 2, y + h / 2}, 26, {0.4f, 0.4f, 0.4f, 1});
  }
}

void AdsScreen::draw_fullscreen(const Viewport& v, ScreenSize d, double real_time) {
  LocalAds& ads = *local_ads(engine_);
  bool showing = ads.showing_fullscreen();
  if (showing && !was_showing_) shown_at_ = real_time;
  was_showing_ = showing;
  if (!showing) return;
  const FullscreenKind kind = ads.fullscreen_kind();
  if (is_video(kind) && !ads.fullscreen_finished() && real_time - shown_at_ >= kVideoSeconds)
    ads.finish_video();

  Layout l = layout(d);
  fill(v, d, 0, 0, static_cast<float>(d.width), static_cast<float>(d.height), {0, 0, 0, 0.7f});
  fill(v, d, l.x, l.y, l.w, l.h, {1, 0.97f, 0.9f, 1});
  text(v, d, title(kind), {l.x + l.w / 2, l.y + l.h * 0.7f}, 48, {0.45f, 0.2f, 0.1f, 1});
  std::string hint = "tap to close";
  if (is_video(kind)) {
    double progress = ads.fullscreen_finished()
                          ? 1.0
                          : std::clamp((real_time - shown_at_) / kVideoSeconds, 0.0, 1.0);
    fill(v, d, l.x + 60, l.y + l.h * 0.38f, l.w - 120, 24, {0.8f, 0.75f, 0.7f, 1});
    fill(v, d, l.x + 60, l.y + l.h * 0.38f, static_cast<float>((l.w - 120) * progress), 24,
         {0.3f, 0.7f, 0.3f, 1});
    if (!ads.fullscreen_finished()) hint = "the video plays...";
  }
  text(v, d, hint, {l.x + l.w / 2, l.y + l.h * 0.2f}, 30, {0.3f, 0.3f, 0.3f, 1});
  fill(v, d, l.close_x - l.close_r, l.close_y - l.close_r, 2 * l.close_r, 2 * l.close_r,
       {0.85f, 0.3f, 0.3f, 1});
  text(v, d, "X", {l.close_x, l.close_y}, 32, {1, 1, 1, 1});
}

}  // namespace bw
