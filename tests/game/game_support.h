// The whole game played as a child would: a world on the game's own scenes, a child whose taps
// and drags are written down frame by frame (so the same play can be replayed by the runner),
// and one helper per scene that plays it through and presses its next button.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_world.h"

namespace bw::test::game {

// Only the game's own scenes, an in-memory store.
EngineConfig game_config(uint64_t seed = 0);

// The first object of this name in hierarchy order, active or not (no template); null when
// there is none.
SceneObject* any_named(Engine& engine, std::string_view name);
// Every object of the loaded scenes, active or not, in hierarchy order; templates left out.
std::vector<SceneObject*> all_objects(Engine& engine);

class Child {
 public:
  explicit Child(TestWorld& world);

  TestWorld& world() { return world_; }
  Engine& engine() { return world_.engine(); }

  // Taps the first active object of this name where it is drawn, then waits half a second
  // (the game's buttons scale up and down before they act). False when there is none.
  bool tap(std::string_view name);
  void tap_at(Vec2 at);
  // Press at `from`, move there over `seconds`, release, a frame.
  void drag(Vec2 from, Vec2 to, double seconds = 0.2);
  // Press on `from`, the pointer jumps to `to` (crossing nothing on the way), held two
  // frames, let go, one frame.
  void flick(Vec2 from, Vec2 to);

  // Lets frames pass until `holds` is true; false (and a test failure naming `what`) after
  // `limit` seconds.
  bool wait_until(const std::function<bool()>& holds, std::string_view what, double limit = 30);
  bool wait_for_scene(std::string_view scene, double limit = 5);
  void seconds(double s) { world_.seconds(s); }

  // The input so far as a runner script, ending `tail_frames` frames after the last frame run.
  std::string script(int tail_frames = 0) const;

 private:
  enum class Kind { press, move, release };
  struct Event {
    uint64_t frame;  // frames run when it was queued; it takes effect in the next one
    Kind kind;
    Vec2 at;
  };
  void press(Vec2 at);
  void move(Vec2 at);
  void release();
  void record(Kind kind, Vec2 at);

  TestWorld& world_;
  uint64_t first_frame_;
  std::vector<Event> events_;
};

Vec2 xy(const SceneObject& o);
bool shown(Engine& engine, std::string_view name);  // an active object of this name exists
bool sprite_button_on(Engine& engine, std::string_view name);
bool ui_button_on(Engine& engine, std::string_view name);

// Taps the next button once it is shown; true when `scene` has been loaded.
bool go_on(Child& child, std::string_view button, std::string_view scene);

// Each scene played through to its next button, which is pressed; true when the scene that
// follows has been loaded. The market and the pay-out stop when their next button shows.
bool press_play(Child& child);               // the menu
bool enter_factory(Child& child);            // the level selection's factory button
bool play_factory1(Child& child);            // pouring, then the transition
bool play_factory3(Child& child);            // machine start
bool play_factory4(Child& child);            // egg colouring
bool play_factory5(Child& child);            // basket colouring
bool play_factory6(Child& child);            // machine colouring
bool play_factory7_cycle(Child& child);      // one mould cycle
bool play_factory8(Child& child);            // twenty goods onto their places
bool choose_level(Child& child, int level);  // a level button of the selection
bool serve_market(Child& child);             // every customer of the level served
bool pay_out_queue(Child& child);            // every served customer at the counter
bool leave_final_scene(Child& child);        // a bite, then home

// The whole road from the menu, the world holding "MainMenu": the factory chain, level 1 of the
// market, its pay-out and the final scene, back in the level selection.
bool play_whole_game(Child& child);

}  // namespace bw::test::game
