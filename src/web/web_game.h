// The game in a page: a kept game session whose frames the page's animation frames run (in real
// time, or one fixed frame per call), touches and the mouse in, and per call the painting
// records, the sound events and whether the store changed.
#pragma once

#include <memory>
#include <string>

#include "app/runner.h"
#include "frontend/ads_screen.h"
#include "frontend/finger_table.h"
#include "web/draw_ops.h"
#include "web/page_options.h"
#include "web/page_replay.h"
#include "web/pictures_ahead.h"
#include "web/sound_events.h"

namespace bw {

class WebGame {
 public:
  // What a frame call reports to the page.
  static constexpr int kStoreChanged = 1;
  static constexpr int kScriptDone = 2;
  static constexpr int kCursorVisible = 4;
  static constexpr int kOverlay = 8;

  // Sets the game up; null when that failed, with `code` the exit code of `bunnyworks play`
  // (2 for a bad option or script, 1 when the first scene did not load).
  static std::unique_ptr<WebGame> start(const PageOptions& options, int& code);
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // Runs the frames that came due by `now_ms` (or one fixed frame) and paints the result for a
  // canvas this large; returns the k... bits above.
  int frame(double now_ms, int canvas_width, int canvas_height);
  // Lays the game out for a canvas this large (before the first frame, for the replay's events).
  void resize(int canvas_width, int canvas_height);
  // With replay=page: the script's input for the next frame, for the page to send (PageReplay).
  const std::vector<float>& replay_events();

  // One step of learning the pictures of the scenes that can follow this one (PicturesAhead),
  // for the page to call when a frame has time to spare; true when their list changed.
  bool look_ahead(bool look);
  const PicturesAhead& pictures_ahead() const { return ahead_; }

  // A press, move, release or cancel (0 to 3) of the mouse (id -1) or a touch, canvas pixels.
  void pointer(int type, int id, double x, double y);

  // The store's file, closed and opened again around the page reading it anew from its storage.
  bool detach_store();
  bool attach_store();

  Engine& engine() { return run_.engine; }
  const DrawOps& draw_ops() const { return ops_; }
  SoundEvents& sounds() { return sounds_; }

 private:
  WebGame(std::unique_ptr<GameSession> session, const PageOptions& options);
  Vec2 to_screen(double x, double y) const;

  std::unique_ptr<GameSession> session_;
  GameRun& run_;
  const bool fixed_step_;
  const bool replay_on_page_;
  PageReplay replay_;
  std::string store_path_;  // empty for a store in memory
  bool store_detached_ = false;
  SoundEvents sounds_;
  DrawOps ops_;
  PicturesAhead ahead_;
  FullscreenAdTimer ad_timer_;
  AdsScreen ads_;
  AdsWindowLayout layout_;
  DrawList list_;
  FingerTable fingers_;
  struct FingerPlace {
    Vec2 canvas, screen;
  };
  std::vector<FingerPlace> finger_places_;  // by finger number: where it last was
  double last_ms_ = -1;
  double real_time_ = 0;  // seconds of real time the page has run
};

}  // namespace bw
