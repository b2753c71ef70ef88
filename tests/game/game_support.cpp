/*
 * Plays the shipped game from a test as a child would: it finds objects by name, taps and drags at
 * their positions, and steps frames until the scene answers. The scene functions are built on
 * Child, whose input calls also record events that script() writes out as text. Conditions are
 * polled through wait_until, which reports a test failure on a timeout, and results are chained so
 * that the first failed step ends the play. The scene functions rely on their scene being loaded
 * already, and play_whole_game calls them in the order that makes this true.
 */
#include "game/game_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>

#include "input/drag.h"
#include "input/sprite_button.h"
#include "market/customer_handler.h"
#include "market/market_manager.h"
#include "payout/pay_out_customer.h"
#include "platform/physics.h"
#include "platform/pointer.h"

namespace bw::test::game {

// Keeps the test world's defaults except for the scene folder and the seed. BW_ASSETS_DIR must be
// a string literal, since it is joined to the folder name at compile time.
EngineConfig game_config(uint64_t seed) {
  EngineConfig c = TestWorld::default_config();
  c.scene_dirs = {BW_ASSETS_DIR "/scenes"};
  c.seed = seed;
  return c;
}

std::vector<SceneObject*> all_objects(Engine& engine) {
  std::vector<SceneObject*> out;
  // Filled in reverse because the last entry is popped first. With roots A and B, and children a1
  // and a2 under A, the result is A, a1, a2, B.
  std::vector<SceneObject*> stack(engine.roots().rbegin(), engine.roots().rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // Skips the template's whole subtree as well, since its children are never pushed.
    if (o->is_template()) continue;
    out.push_back(o);
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
  }
  return out;
}

// Looks at inactive objects too, as all_objects does not test for activity. If several share the
// name, the first in that order wins.
SceneObject* any_named(Engine& engine, std::string_view name) {
  for (SceneObject* o : all_objects(engine))
    if (o->name() == name) return o;
  return nullptr;
}

Vec2 xy(const SceneObject& o) {
  const Vec3 p = o.transform().position();
  return {p.x, p.y};
}

bool shown(Engine& engine, std::string_view name) { return engine.find(name) != nullptr; }

namespace {

template <class C>
bool component_on(Engine& engine, std::string_view name) {
  // A missing object, a missing component and a disabled one all give false, so this can be polled
  // before the object exists.
  SceneObject* o = engine.find(name);
  C* c = o ? o->get_component<C>() : nullptr;
  return c && c->enabled();
}

std::string number(float v) {
  std::ostringstream s;
  // Nine significant digits are enough for a float to survive the trip through text unchanged;
  // 0.1f is written as 0.100000001.
  s << std::setprecision(9) << v;
  return s.str();
}

}  // namespace

bool sprite_button_on(Engine& engine, std::string_view name) {
  return component_on<SpriteButton>(engine, name);
}
bool ui_button_on(Engine& engine, std::string_view name) {
  return component_on<UIButton>(engine, name);
}

// --- the child's hands ---

Child::Child(TestWorld& world) : world_(world), first_frame_(world.engine().frame_count()) {}

// The frame count is taken before the caller steps the world, so script() can work out the gaps
// between events from it.
void Child::record(Kind kind, Vec2 at) { events_.push_back({engine().frame_count(), kind, at}); }

// Input calls do not advance time by themselves; the caller steps the frames in which the game
// sees them.
void Child::press(Vec2 at) {
  record(Kind::press, at);
  world_.press(at);
}
void Child::move(Vec2 at) {
  record(Kind::move, at);
  world_.move(at);
}
void Child::release() {
  record(Kind::release, {});
  world_.release();
}

void Child::tap_at(Vec2 at) {
  press(at);
  // Without this frame the press and the release would fall into the same frame. A whole tap takes
  // two frames.
  world_.frames(1);
  release();
  world_.frames(1);
}

// True means only that the object was found and tapped, not that it reacted; callers that depend
// on the effect wait for it afterwards.
bool Child::tap(std::string_view name) {
  SceneObject* o = engine().find(name);
  if (!o) {
    ADD_FAILURE() << "nothing named '" << name << "' to tap in " << engine().active_scene_name();
    return false;
  }
  tap_at(world_.to_world(world_.spot(name)));  // where it is drawn, through its own camera
  // Gives what the tap started half a second to run before the next action.
  world_.seconds(0.5);
  return true;
}

void Child::drag(Vec2 from, Vec2 to, double s) {
  press(from);
  world_.frames(1);
  // At least one step, so that even a very short drag reaches its target: at 60 frames a second,
  // 0.01 s gives 0.6, which is cut to 0 and raised to 1.
  const int steps = std::max(1, static_cast<int>(s / engine().clock().step()));
  for (int i = 1; i <= steps; ++i) {
    // Runs from 1/steps up to 1, so the last move lands on the target; with 4 steps it is 0.25,
    // 0.5, 0.75 and 1.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    move(from + (to - from) * t);
    world_.frames(1);
  }
  release();
  world_.frames(1);
}

void Child::flick(Vec2 from, Vec2 to) {
  press(from);
  world_.frames(1);
  move(to);
  // The finger jumps straight to the target and stays down there for two frames, so the game has
  // frames with the object over its target before the release.
  world_.frames(2);
  release();
  world_.frames(1);
}

bool Child::wait_until(const std::function<bool()>& holds, std::string_view what, double limit) {
  // The limit is measured in the world's own time, so a slow machine does not cause a timeout.
  const double end = world_.time() + limit;
  // The condition is tested before the limit, so one that already holds costs no frame. It may
  // also step frames itself, as the market and pay-out steps do.
  while (!holds()) {
    if (world_.time() >= end) {
      ADD_FAILURE() << "in " << engine().active_scene_name() << ": " << what
                    << " did not happen within " << limit << " s (at " << world_.time() << " s)";
      return false;
    }
    world_.frames(1);
  }
  return true;
}

bool Child::wait_for_scene(std::string_view scene, double limit) {
  return wait_until([&] { return engine().active_scene_name() == scene; },
                    "the scene " + std::string(scene) + " loading", limit);
}

// Each input command takes the frame it is queued for, like the child's own; a move does not,
// so a frame is spent after it explicitly.
std::string Child::script(int tail_frames) const {
  std::ostringstream s;
  s << "# recorded from a child's play in the test world\n";
  // The frame the written script has reached so far. A press at frame 10 and a release at frame
  // 11, starting from 0, give "frames 10", the press, then the release with no line between.
  uint64_t next = first_frame_;
  for (const Event& e : events_) {
    // The comparison also guards the subtraction, which is unsigned and would wrap round if the
    // event were not ahead.
    if (e.frame > next) s << "frames " << e.frame - next << "\n";
    switch (e.kind) {
      case Kind::press:
        s << "press " << number(e.at.x) << " " << number(e.at.y) << "\n";
        break;
      case Kind::move:
        s << "move " << number(e.at.x) << " " << number(e.at.y) << "\nframes 1\n";
        break;
      case Kind::release:
        s << "release\n";
        break;
    }
    next = e.frame + 1;
  }
  // Covers the frames played since the last event as well as the tail asked for.
  const uint64_t end = world_.engine().frame_count() + static_cast<uint64_t>(tail_frames);
  if (end > next) s << "frames " << end - next << "\n";
  return s.str();
}

// --- the scenes ---

bool go_on(Child& child, std::string_view button, std::string_view scene) {
  return child.wait_until([&] { return shown(child.engine(), button); }, "the next button") &&
         child.tap(button) && child.wait_for_scene(scene);
}

namespace {

Vec3 local_position(Engine& engine, std::string_view name) {
  SceneObject* o = any_named(engine, name);
  // A missing object reads as the origin, which is near neither kGridIn nor the next button's
  // stop, so the waits built on this simply go on.
  return o ? o->transform().local_position() : Vec3{};
}

bool near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// The colour grids of factory scenes 4 to 6 drop in to this local x.
constexpr float kGridIn = 251.3f;

// The order matters: the grid must have come to rest before a colour is tapped, and the switch is
// tapped only once it is enabled.
bool pick_colour(Child& child, std::string_view grid, std::string_view colour) {
  Engine& e = child.engine();
  return child.wait_until([&] { return near(local_position(e, grid).x, kGridIn); },
                          std::string(grid) + " dropping in") &&
         child.tap(colour) &&
         child.wait_until([&] { return sprite_button_on(e, "Switch"); }, "the switch arming") &&
         child.tap("Switch");
}

// A pop-up button of factory scenes 4 and 6, then a colour of that grid and the switch.
bool colour_through_pop_up(Child& child, int grid, std::string_view colour) {
  const std::string button = "PopBtn" + std::to_string(grid);
  Engine& e = child.engine();
  return child.wait_until(
             [&] {
               // The pop-up counts as open when its scale has reached 1; until then its buttons
               // are not tapped.
               SceneObject* p = e.find("PopUp");
               return p && near(p->transform().local_scale().x, 1);
             },
             "the pop-up opening") &&
         child.tap(button) && pick_colour(child, "Grid" + std::to_string(grid), colour);
}

}  // namespace

bool press_play(Child& child) {
  return child.tap("PlayBtn") && child.wait_for_scene("MainSelection");
}

bool enter_factory(Child& child) {
  return child.tap("FactoryBtn") && child.wait_for_scene("FactoryScene1");
}

bool play_factory1(Child& child) {
  Engine& e = child.engine();
  if (!child.wait_until([&] { return sprite_button_on(e, "Bunny1"); }, "the bunnies arming"))
    return false;
  // Each bunny is tapped before the machine of the same number, and a failed tap ends the scene at
  // once.
  for (int k = 1; k <= 3; ++k)
    if (!child.tap("Bunny" + std::to_string(k)) || !child.tap("Machine" + std::to_string(k)))
      return false;
  // The first next button slides in; its press plays the transition, which shows the second.
  return child.wait_until([&] { return near(local_position(e, "NextBtn").x, 3.86f); },
                          "the next button sliding in") &&
         child.tap("NextBtn") && go_on(child, "NextBtn1", "FactoryScene3");
}

bool play_factory3(Child& child) {
  Engine& e = child.engine();
  if (!child.wait_until([&] { return sprite_button_on(e, "Bunny1"); }, "the bunnies arming"))
    return false;
  for (int k = 1; k <= 4; ++k)
    if (!child.tap("Bunny" + std::to_string(k))) return false;
  return go_on(child, "NextBtn", "FactoryScene4");
}

bool play_factory4(Child& child) {
  Engine& e = child.engine();
  return child.wait_until([&] { return sprite_button_on(e, "BasketBunny"); },
                          "the basket bunny arming") &&
         child.tap("BasketBunny") && colour_through_pop_up(child, 2, "Green") &&
         go_on(child, "NextBtn", "FactoryScene5");
}

bool play_factory5(Child& child) {
  return child.tap("BasketBtn") && pick_colour(child, "Grid", "Lilac") &&
         go_on(child, "NextBtn", "FactoryScene6");
}

bool play_factory6(Child& child) {
  Engine& e = child.engine();
  static constexpr const char* kColours[] = {"Red", "Green", "Pink", "Yellow"};
  for (int k = 1; k <= 4; ++k) {
    const std::string machine = "Machine" + std::to_string(k);
    // Machines 1 to 4 get grids 1, 2, 3 and 1, so the fourth machine uses the first grid again.
    const int grid = (k - 1) % 3 + 1;
    if (!child.wait_until([&] { return sprite_button_on(e, machine); }, machine + " arming") ||
        !child.tap(machine) || !colour_through_pop_up(child, grid, kColours[k - 1]))
      return false;
  }
  return go_on(child, "NextBtn", "FactoryScene7");
}

bool play_factory7_cycle(Child& child) {
  Engine& e = child.engine();
  if (!child.wait_until([&] { return sprite_button_on(e, "Rabit1"); }, "the bunnies arming"))
    return false;
  for (int k = 1; k <= 3; ++k) {
    const std::string machine = "Machine" + std::to_string(k);
    if (!child.tap("Rabit" + std::to_string(k)) ||
        !child.wait_until([&] { return ui_button_on(e, machine); }, machine + " arming") ||
        !child.tap(machine))
      return false;
  }
  // The scene is loaded again by its own name, or factory scene 8 follows: either way the
  // next button of this cycle is gone.
  if (!child.wait_until([&] { return shown(e, "NextBtn"); }, "the next button")) return false;
  // Neither the scene's name nor a search for the button can tell a reloaded scene from the old
  // one, since both would match again. The reference turns null when this very button is
  // destroyed.
  const Ref<SceneObject> next = e.find("NextBtn")->ref();
  return child.tap("NextBtn") &&
         child.wait_until([&] { return !next; }, "the next cycle or factory scene 8", 5);
}

bool play_factory8(Child& child) {
  for (int n = 1; n <= 20; ++n) {
    const std::string good = "it-" + std::to_string(n);
    // The name with " (1)" is the good to pick up; the plain name is the place it belongs on.
    SceneObject* from = child.engine().find(good + " (1)");
    SceneObject* to = child.engine().find(good);
    if (!from || !to) {
      ADD_FAILURE() << "no good or place for " << good;
      return false;
    }
    // A flick takes four frames and does not wait for the good to settle; go_on then waits for the
    // next button.
    child.flick(xy(*from), xy(*to));
  }
  return go_on(child, "NextBtn", "MainSelection");
}

bool choose_level(Child& child, int level) {
  return child.tap("b-" + std::to_string(level)) && child.wait_for_scene("MarketScene");
}

namespace {

// The good a customer is asking for with its bubble open, or 0.
int asked_for(const CustomerHandler& c) {
  // The number of goods already accepted is also the index of the one wanted now.
  const int k = c.shown_idea_count();
  // Both bounds are needed: the first ends the customer's requests, the second keeps the index
  // below inside the list. With two goods to show and two accepted, the result is 0.
  if (c.leaving() || k >= c._HowMuchitemShown || k >= static_cast<int>(c._UserChoiceItem.size()))
    return 0;
  constexpr float kOpen = 0.7187757f;
  return near(c._Idea->transform().local_scale().x, kOpen) ? c._UserChoiceItem[k] : 0;
}

bool on_table(Engine& e, const std::string& good) {
  SceneObject* o = e.find(good);
  const BoxCollider* box = o ? o->get_component<BoxCollider>() : nullptr;
  // A good that is present but has its collider off or its Drag missing cannot be picked up, so it
  // does not count as on the table.
  return box && box->enabled() && o->get_component<Drag>();
}

}  // namespace

bool serve_market(Child& child) {
  Engine& e = child.engine();
  auto* manager = e.find_component<MarketManager>();
  if (!manager) return false;
  // The step below returns true both when the market is finished and when a customer fails to
  // accept, and this flag tells the two apart.
  bool ok = true;
  // Reads each open bubble and brings the good it shows, as soon as that good is on the table.
  auto step = [&] {
    std::vector<CustomerHandler*> customers;
    e.find_components(customers);
    for (CustomerHandler* c : customers) {
      const int wanted = asked_for(*c);
      const std::string good = "it-" + std::to_string(wanted);
      // Zero means no request, so the made-up name "it-0" is never searched for.
      if (wanted == 0 || !on_table(e, good)) continue;
      // Taken before the flick, since the good may be accepted while the flick's own frames run.
      const int before = c->shown_idea_count();
      child.flick(xy(*e.find(good)), xy(c->object()));
      ok = child.wait_until([&] { return c->shown_idea_count() > before; },
                            "customer " + c->name() + " accepting " + good, 2);
      // Leaves the loop after one delivery because frames have passed and the customer list may be
      // out of date; the next call collects it afresh.
      return !ok;
    }
    child.world().frames(1);
    return manager->_NextBtn->active_self();
  };
  // If a delivery failed, the wait itself ends with true and only the flag makes the result false.
  return child.wait_until(step, "every customer served", 180) && ok;
}

namespace {

// A good waiting at the counter for the intake, or null. A child takes it once it is in view.
SceneObject* good_at_counter(Child& child) {
  std::vector<PayOutCustomer*> customers;
  child.engine().find_components(customers);
  for (PayOutCustomer* c : customers)
    for (const Ref<SceneObject>& g : c->_Item) {
      // An entry of the list may be null, so the reference is tested before its collider is asked
      // for.
      const BoxCollider* box = g ? g->get_component<BoxCollider>() : nullptr;
      if (box && box->enabled() && g->active_in_hierarchy() &&
          Pointer::in_view(child.world().to_screen(xy(*g))))
        return g.get();
    }
  return nullptr;
}

// The carrots of the open pop-up that can be seen and touched.
std::vector<SceneObject*> open_carrots(Engine& e) {
  std::vector<SceneObject*> out;
  SceneObject* pop_ups = e.find("PopUps");
  SceneObject* panel = pop_ups ? pop_ups->child(0) : nullptr;
  // The panel's second child holds the carrots. A pop-up that is absent, hidden or without that
  // child gives an empty list, which callers read as not open yet.
  if (!panel || !panel->active_in_hierarchy() || !panel->child(1)) return out;
  for (SceneObject* c : panel->child(1)->children()) {
    const UIImage* image = c->get_component<UIImage>();
    const BoxCollider* box = c->get_component<BoxCollider>();
    if (image && image->enabled() && box && box->enabled()) out.push_back(c);
  }
  return out;
}

// One good: into the intake, its machine's switch, the belt, the scanner, then the carrots.
bool pay_out_good(Child& child, SceneObject& good) {
  Engine& e = child.engine();
  // The good has to reach the intake first, as the wait that follows looks for a machine's switch
  // being enabled by it.
  child.drag(xy(good), xy(child.world().get("TriggerPack1")));
  const char* machine = nullptr;
  if (!child.wait_until(
          [&] {
            // Remembers which switch was enabled so that the same one is tapped next; if both are,
            // the first wins.
            machine = ui_button_on(e, "Swtich1")   ? "Swtich1"
                      : ui_button_on(e, "Swtich2") ? "Swtich2"
                                                   : nullptr;
            return machine != nullptr;
          },
          "a machine taking the good", 2) ||
      !child.tap(machine) ||
      !child.wait_until([&] { return ui_button_on(e, "BeltBtn"); }, "the belt button") ||
      !child.tap("BeltBtn") ||
      !child.wait_until([&] { return ui_button_on(e, "ScannerBtn"); }, "the scanner button") ||
      !child.tap("ScannerBtn") ||
      !child.wait_until([&] { return !open_carrots(e).empty(); }, "the carrot pop-up"))
    return false;
  // The third child of the panel is where the carrots are dropped. Its position is read once,
  // before the first drag.
  const Vec2 box = xy(*e.find("PopUps")->child(0)->child(2));
  // The list is built once, so carrots that are hidden or switched off during the drags do not
  // disturb the loop.
  for (SceneObject* carrot : open_carrots(e)) child.drag(xy(*carrot), box);
  // The pop-up is closed when PopUps has no child left, which also keeps the next good from
  // finding this panel.
  return child.wait_until([&] { return e.find("PopUps")->child_count() == 0; },
                          "the carrot pop-up closing", 5);
}

}  // namespace

bool pay_out_queue(Child& child) {
  Engine& e = child.engine();
  // Searched among all objects because the button may still be inactive at this point; the step
  // below waits for it to become active.
  SceneObject* next = any_named(e, "NextBtn");
  if (!next) return false;
  const Ref<SceneObject> next_ref = next->ref();
  bool ok = true;
  auto step = [&] {
    // Goods at the counter come first: the next button is looked at only when no good is waiting
    // there.
    if (SceneObject* good = good_at_counter(child)) {
      ok = pay_out_good(child, *good);
      return !ok;
    }
    child.world().frames(1);
    return next_ref->active_self();
  };
  return child.wait_until(step, "every customer paid out", 300) && ok;
}

bool leave_final_scene(Child& child) {
  return child.tap("Chocolate") && child.tap("HomeBtn") && child.wait_for_scene("MainSelection");
}

bool play_whole_game(Child& child) {
  // Expects the main menu to be loaded, since the first tap is on its play button.
  if (!press_play(child) || !enter_factory(child) || !play_factory1(child) ||
      !play_factory3(child) || !play_factory4(child) || !play_factory5(child) ||
      !play_factory6(child))
    return false;
  // A cycle only checks that its next button is gone, so the arrival in factory scene 8 after the
  // fifth is checked separately below.
  for (int cycle = 1; cycle <= 5; ++cycle)
    if (!play_factory7_cycle(child)) return false;
  return child.wait_for_scene("FactoryScene8") && play_factory8(child) && choose_level(child, 1) &&
         serve_market(child) && go_on(child, "NextBtn", "PayOutScene") && pay_out_queue(child) &&
         go_on(child, "NextBtn", "FinalScene") && leave_final_scene(child);
}

}  // namespace bw::test::game
