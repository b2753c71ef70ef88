#include "app/recording.h"

#include <cmath>
#include <cstdio>

#include "platform/ads_service.h"
#include "platform/app.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/render.h"

namespace bw {

namespace {

std::string exact(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

}  // namespace

Recorder::Recorder(std::ostream& out, Engine& engine, const RecordingStart& start)
    : out_(out), engine_(engine), step_(start.step), real_(engine.clock().real_time()) {
  out_ << "# bunnyworks recording; replay with bunnyworks play --headless --script FILE\n"
       << "scene " << start.scene << "\nseed " << start.seed << "\nstep " << exact(start.step)
       << "\ngate " << start.gate << "\n";
  if (!start.ads.empty()) out_ << "ads " << start.ads << "\n";
  for (const auto& [key, value] : start.store) out_ << "store " << key << " " << value << "\n";
}

std::string Recorder::point(Vec2 screen) const {
  const Camera* cam = Camera::main(engine_);
  const Vec3 w = cam ? cam->screen_to_world({screen.x, screen.y, 0}) : Vec3{screen.x, screen.y, 0};
  char text[64];
  std::snprintf(text, sizeof text, "%.9g %.9g", w.x, w.y);
  return text;
}

// The input the last frame saw, as the commands that make it: a frame's input state follows
// from its events, so the state is enough (the input system keeps an end for the next frame
// when the press began in this one).
void Recorder::write_input() {
  const Input& input = engine_.service<Input>();
  bool touched = false;
  for (int i = 0; i < input.touch_count(); ++i) {
    const Touch& t = input.touch(i);
    const std::string id = std::to_string(t.finger_id);
    switch (t.phase) {
      case TouchPhase::Began:
        out_ << "touch-begin " << id << " " << point(t.position) << "\n";
        break;
      case TouchPhase::Moved:
        out_ << "touch-move " << id << " " << point(t.position) << "\n";
        break;
      case TouchPhase::Ended:
        out_ << "touch-end " << id << "\n";
        break;
      case TouchPhase::Canceled:
        out_ << "touch-cancel " << id << "\n";
        break;
      case TouchPhase::Stationary:
        continue;
    }
    touched = true;
  }
  // A finger drives the pointer itself; otherwise the mouse's own events.
  if (!touched) {
    const Vec2 at = input.pointer_position();
    if (input.pointer_went_down()) {
      out_ << "press " << point(at) << "\n";
    } else if (at.x != pointer_.x || at.y != pointer_.y) {
      out_ << "move " << point(at) << "\n";
    }
    if (input.pointer_went_up()) out_ << "release\n";
  }
  pointer_ = input.pointer_position();
}

void Recorder::before_frame() {
  finish();
  // What the player did to a full-screen ad between the frames.
  const LocalAds& ads = engine_.service<AdsService>().local();
  if (!ad_finished_ && ads.fullscreen_finished()) out_ << "ad-finish\n";
  if (ad_showing_ && !ads.showing_fullscreen()) out_ << "ad-close\n";
  pending_ = engine_.clock().real_time();
}

void Recorder::after_frame() {
  const LocalAds& ads = engine_.service<AdsService>().local();
  ad_showing_ = ads.showing_fullscreen();
  ad_finished_ = ads.fullscreen_finished();
  // The gate's answers are taps the game never sees: a replay could not give them.
  const std::vector<GateRecord>& gates = engine_.service<App>().gate().records();
  for (; gates_ < gates.size(); ++gates_)
    if (gates[gates_].outcome == GateOutcome::waiting) out_ << "gate-asked\n";
  ran_ = true;
}

void Recorder::finish() {
  if (!ran_) return;
  ran_ = false;
  write_input();
  // The step that brings the written real time exactly to the frame's, added up as a replay
  // adds it.
  double real = pending_ - real_;
  while (real_ + real < pending_) real = std::nextafter(real, INFINITY);
  while (real_ + real > pending_) real = std::nextafter(real, -INFINITY);
  real_ += real;
  out_ << "frame " << exact(step_) << " " << exact(real) << "\n";
  out_.flush();
}

}  // namespace bw
