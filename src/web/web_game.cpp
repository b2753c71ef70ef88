#include "web/web_game.h"

#include <emscripten.h>

#include <algorithm>

#include "app/script.h"
#include "frontend/gate_screen.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/prefs.h"
#include "web/store_watch.h"

namespace bw {

namespace {

// The site ships the assets the game reads at this folder of its file system.
constexpr const char* kAssetDir = "/assets";

// A new tab, for the links the game opens (after the parental gate); none under Node.
EM_JS(void, bw_open_url, (const char* address), {
  if (typeof window != 'undefined') window.open(UTF8ToString(address), '_blank', 'noopener');
});

}  // namespace

std::unique_ptr<WebGame> WebGame::start(const PageOptions& options, int& code) {
  PlayOptions play = options.play;
  play.asset_dir = kAssetDir;
  auto session = std::make_unique<GameSession>(play);
  code = session->code();
  if (!session->run()) return nullptr;
  return std::unique_ptr<WebGame>(new WebGame(std::move(session), options));
}

WebGame::WebGame(std::unique_ptr<GameSession> session, const PageOptions& options)
    : session_(std::move(session)),
      run_(*session_->run()),
      fixed_step_(options.fixed_step),
      replay_on_page_(options.replay_on_page),
      sounds_(run_.assets),
      ops_(run_.assets),
      ahead_(run_.engine.config()),
      ad_timer_(run_.engine),
      ads_(run_.engine, ops_, ad_timer_) {
  Engine& engine = run_.engine;
  engine.service<Audio>().set_output(&sounds_);
  engine.service<Audio>().set_recording(false);  // nobody reads them, the list would grow
  engine.service<App>().set_url_opener([](const std::string& address) {
    if (address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0)
      bw_open_url(address.c_str());
    else
      Log::warning("not opening '" + printable(address) + "': not a web address");
  });
  // Real time drives the frames, as in a window; in fixed steps every call is one frame, and
  // real time is game time (or a recording's).
  if (!fixed_step_) engine.config().real_clock = true;
  if (engine.prefs().path() != ":memory:") {
    store_path_ = engine.prefs().path();
    watch_store_folder(kStoreFolder);
  }
  if (replay_on_page_) {
    // The first frame's input, ready before it runs.
    run_.script.set_input(&replay_);
    run_.before_frame();
  }
}

WebGame::~WebGame() {
  run_.engine.service<Audio>().set_output(nullptr);
  run_.engine.service<App>().set_url_opener(nullptr);
  session_->finish(0);
}

int WebGame::frame(double now_ms, int canvas_width, int canvas_height) {
  Engine& engine = run_.engine;
  sounds_.clear();
  bool script_done = false;
  if (replay_on_page_) {
    // This frame's input came through the page; the next frame's goes out to it.
    real_time_ += engine.clock().step();
    engine.frame();
    script_done = run_.script.done();
    replay_.clear();
    // Every frame, as the native runner does: a last tap's release still goes out after it.
    run_.before_frame();
  } else if (fixed_step_) {
    real_time_ += engine.clock().step();
    run_.before_frame();
    engine.frame();
  } else {
    const double elapsed =
        last_ms_ < 0 ? 0 : std::clamp((now_ms - last_ms_) / 1000, 0.0, Engine::kMaxRealElapsed);
    last_ms_ = now_ms;
    real_time_ += elapsed;
    engine.run_real_time(elapsed, [this] { run_.before_frame(); });
  }
  if (!replay_on_page_) script_done = run_.script.done();
  if (auto* particles = engine.find_service<Particles>()) particles->clear_played();

  const ScreenSize design = screen_size();
  const WindowLayout& layout = layout_.update(engine, canvas_width, canvas_height, design);
  build_draw_list(engine, list_);
  ops_.draw(list_, layout.view);
  ads_.draw(layout_, design, real_time_);
  draw_gate(engine, ops_, layout.view, design);

  int report = 0;
  if (!store_path_.empty() && take_store_written()) report |= kStoreChanged;
  if (run_.has_script && script_done) report |= kScriptDone;
  if (engine.service<App>().cursor_visible()) report |= kCursorVisible;
  if (fullscreen_ad_showing(engine) || engine.service<App>().gate().showing()) report |= kOverlay;
  return report;
}

void WebGame::resize(int canvas_width, int canvas_height) {
  layout_.update(run_.engine, canvas_width, canvas_height, screen_size());
}

bool WebGame::look_ahead(bool look) {
  return ahead_.step(run_.engine.active_scene_name(), layout_.layout.view, ops_, look);
}

const std::vector<float>& WebGame::replay_events() {
  return replay_.events(layout_.layout.view, screen_size());
}

Vec2 WebGame::to_screen(double x, double y) const {
  return window_to_screen(layout_.layout.view, screen_size(),
                          {static_cast<float>(x), static_cast<float>(y)});
}

void WebGame::pointer(int type, int id, double x, double y) {
  enum { down, move, up, cancel };
  const Vec2 canvas{static_cast<float>(x), static_cast<float>(y)};
  Vec2 p = to_screen(x, y);
  if (replay_on_page_) p = replay_.exact_place(type, canvas, p);
  // A full-screen ad takes the presses; moves and releases still reach the game.
  if (type == down && fullscreen_ad_showing(run_.engine)) {
    ad_timer_.takes_press(p, real_time_);
    return;
  }
  Input& input = run_.engine.service<Input>();
  if (id < 0) {
    if (type == down) input.queue_pointer_down(p);
    if (type == move) input.queue_pointer_move(p);
    if (type == up || type == cancel) input.queue_pointer_up();
    return;
  }
  const int finger = fingers_.number(id, type == down);
  if (finger < 0) return;
  if (finger_places_.size() <= static_cast<size_t>(finger)) finger_places_.resize(finger + 1);
  FingerPlace& last = finger_places_[finger];
  if (type == down) {
    input.queue_touch_begin(finger, p);
  } else if (type == move) {
    input.queue_touch_move(finger, p);
  } else if (near_on_canvas(last.canvas, canvas)) {
    // Lifted where it was: no move, though the view may have shifted under the finger since (a
    // banner came in); a move would turn the tap into a touch that moved, which is no tap.
    p = last.screen;
  } else {
    input.queue_touch_move(finger, p);
  }
  if (type == up || type == cancel) {
    if (type == up)
      input.queue_touch_end(finger);
    else
      input.queue_touch_cancel(finger);
    fingers_.forget(id);
  }
  last = {canvas, p};
}

bool WebGame::detach_store() {
  if (store_path_.empty() || store_detached_) return false;
  Engine& engine = run_.engine;
  // The game plays on from the values in memory while the file is away.
  std::unique_ptr<Prefs> kept = Prefs::in_memory();
  for (const auto& [key, value] : engine.prefs().all()) kept->set(key, value);
  engine.set_prefs(std::move(kept));  // closes the file, its journal folded in
  take_store_written();
  store_detached_ = true;
  return true;
}

bool WebGame::attach_store() {
  if (store_path_.empty() || !store_detached_) return false;
  run_.engine.set_prefs(Prefs::open(store_path_));
  take_store_written();
  store_detached_ = false;
  return true;
}

}  // namespace bw
