// Every shipped guiding hand points at what its step needs: a child who does nothing but put a
// finger where a hand's fingertip is (and, for a hand that glides, follow it) gets through each
// scene, and each press at a fingertip reaches the component of that step.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "effects/drag_guide.h"
#include "game/game_support.h"
#include "input/drag.h"
#include "market/market_manager.h"
#include "market/serve_guide.h"
#include "platform/physics.h"
#include "platform/pointer.h"
#include "platform/render.h"
#include "support/drawn.h"

namespace bw::test::game {
namespace {

// The tip of the finger in the hand picture, by fractions of its rectangle.
constexpr Vec2 kFingertip{0.4f, 0.88f};

// The object a hand's step needs, by the hand's name; for a gliding hand, the drag's target.
using Targets = std::map<std::string, std::string>;

std::string picture(const SceneObject& o) {
  if (auto* r = o.get_component<SpriteRenderer>(); r && r->enabled()) return r->sprite.name();
  if (auto* i = o.get_component<UIImage>(); i && i->enabled()) return i->sprite.name();
  return "";
}

// A hand picture's own name, or its holder's when the picture is the holder's "Picture".
std::string hand_name(const SceneObject& o) {
  return o.name() == "Picture" && o.parent() ? o.parent()->name() : o.name();
}

// A hand that glides: how long its glide takes, and whether a collider is one of the things it
// starts from.
struct Glider {
  float glide_time;
  std::function<bool(const ColliderBase&)> thing;
};

std::optional<Glider> glider_of(const SceneObject& o) {
  const SceneObject* holder = o.parent();
  const SceneObject* guide = holder ? holder->parent() : nullptr;
  if (!guide) return std::nullopt;
  if (auto* g = guide->get_component<DragGuide>(); g && g->_Hand.get() == holder)
    return Glider{g->_GlideTime, [g](const ColliderBase& c) {
                    return std::find(g->_Things.begin(), g->_Things.end(), c.object().name()) !=
                           g->_Things.end();
                  }};
  if (auto* g = guide->get_component<ServeGuide>(); g && g->_Hand.get() == holder)
    return Glider{g->_GlideTime, [](const ColliderBase& c) {
                    return c.object().get_component<Drag>() != nullptr;
                  }};
  return std::nullopt;
}

bool is_named(const SceneObject& o, const std::string& name) {
  return o.name() == name || (o.parent() && is_named(*o.parent(), name));
}

class HandFollower {
 public:
  // `chores`: UI buttons of the steps that no hand shows (a colour to pick), pressed when no
  // hand shows and they stand ready.
  HandFollower(TestWorld& world, Targets targets, std::vector<std::string> chores = {})
      : w_(world), targets_(std::move(targets)), chores_(std::move(chores)) {}

  // Follows the hands until `done` holds; false (with failures) after `limit` seconds.
  bool follow(const std::function<bool()>& done, double limit) {
    const double end = w_.time() + limit;
    while (w_.time() < end) {
      if (done()) return true;
      if (SceneObject* hand = shown_hand()) {
        if (!act_on(*hand)) return false;
      } else if (!leftover_drags() && !chore()) {
        w_.frames(1);
      }
    }
    ADD_FAILURE() << "stuck in " << w_.engine().active_scene_name() << " with no hand to follow";
    return false;
  }

  const std::set<std::string>& seen() const { return seen_; }

 private:
  // A hand not followed yet first: where several show at once (factory 6 shows a hand on every
  // machine, coloured or not), a child tries the others.
  SceneObject* shown_hand() {
    SceneObject* first = nullptr;
    for (SceneObject* o : all_objects(w_.engine())) {
      if (!o->active_in_hierarchy() || picture(*o) != "hand" || !targets_.count(hand_name(*o)))
        continue;
      if (!seen_.count(hand_name(*o))) return o;
      if (!first) first = o;
    }
    return first;
  }

  std::optional<Vec2> tip(SceneObject& hand) {
    std::optional<ScreenRect> r = drawn_rect(w_.engine(), hand);
    if (!r) return std::nullopt;
    return r->at(kFingertip);
  }

  // The hand still moving in (a pop-up growing): wait until it stands.
  std::optional<Vec2> settled_tip(SceneObject& hand) {
    std::optional<Vec2> last = tip(hand);
    for (int i = 0; i < 120 && hand.active_in_hierarchy(); ++i) {
      w_.frames(1);
      std::optional<Vec2> now = tip(hand);
      if (now && last && distance(*now, *last) < 0.01f) return now;
      last = now;
    }
    return last;
  }

  bool act_on(SceneObject& hand) {
    const std::string name = hand_name(hand);
    seen_.insert(name);
    if (std::optional<Glider> glider = glider_of(hand)) return drag_along(hand, *glider);
    std::optional<Vec2> p = settled_tip(hand);
    if (!hand.active_in_hierarchy()) return true;  // went by itself
    if (!p) {
      ADD_FAILURE() << name << " is not drawn";
      return false;
    }
    const std::string& target = targets_.at(name);
    Pointer& pointer = w_.engine().service<Pointer>();
    const ColliderBase* c = pointer.collider_at(*p);
    const UIButton* b = pointer.button_at(*p);
    const bool reaches =
        (b && is_named(b->object(), target)) || (!b && c && is_named(c->object(), target));
    EXPECT_TRUE(reaches) << name << "'s fingertip at (" << p->x << ", " << p->y << ") in "
                         << w_.engine().active_scene_name() << " is not on " << target << " but on "
                         << (b   ? b->object().name()
                             : c ? c->object().name()
                                 : "nothing");
    if (!reaches) return false;
    w_.press_px(*p);
    w_.frames(3);
    w_.release();
    w_.frames(1);
    return gone(hand, name);
  }

  // A gliding hand: once the thing it starts from stands still (two glides start at the same
  // spot), the finger goes down where a glide starts and follows it to where it rests.
  bool drag_along(SceneObject& hand, const Glider& glider) {
    const std::string name = hand_name(hand);
    std::optional<Vec2> from, to, previous;
    for (int glide = 0; glide < 8 && hand.active_in_hierarchy(); ++glide) {
      to = resting_tip(hand);
      from = next_start(hand);
      if (from && previous && distance(*from, *previous) < 1) break;
      previous = from;
    }
    if (!from || !to) {
      ADD_FAILURE() << name << " does not glide";
      return false;
    }
    const ColliderBase* c = w_.engine().service<Pointer>().collider_at(*from);
    const bool on_thing = c && glider.thing(*c);
    EXPECT_TRUE(on_thing) << name << " starts its glide on " << (c ? c->object().name() : "nothing")
                          << ", not on a thing to drag";
    if (!on_thing) return false;
    w_.drag_px(*from, *to, 0.4);
    drags_.push_back({glider, *to});
    return gone(hand, name);
  }

  static bool on_screen(Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(screen_size().width) &&
           p.y <= static_cast<float>(screen_size().height);
  }

  static float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

  // Where the hand rests at the end of a glide (it stands for a few frames).
  std::optional<Vec2> resting_tip(SceneObject& hand) {
    std::optional<Vec2> last = tip(hand);
    int still = 0;
    for (int i = 0; i < 300 && still < 4; ++i) {
      w_.frames(1);
      std::optional<Vec2> now = tip(hand);
      still = now && last && distance(*now, *last) < 0.01f ? still + 1 : 0;
      last = now;
    }
    return last;
  }

  // The first frame of the next glide: the hand jumps back to its start.
  std::optional<Vec2> next_start(SceneObject& hand) {
    std::optional<Vec2> last = tip(hand);
    for (int i = 0; i < 300; ++i) {
      w_.frames(1);
      std::optional<Vec2> now = tip(hand);
      if (now && last && distance(*now, *last) > 20) return now;
      last = now;
    }
    return std::nullopt;
  }

  // Carrots after the first: the hand showed the way once; the child does the same again.
  bool leftover_drags() {
    for (const auto& [glider, to] : drags_) {
      if (!repeat_drags_) break;
      for (SceneObject* o : all_objects(w_.engine())) {
        if (!o->active_in_hierarchy()) continue;
        const ColliderBase* c = o->get_component<Collider>();
        std::optional<ScreenRect> r = drawn_rect(w_.engine(), *o);
        if (!c || !c->enabled() || !r || !glider.thing(*c)) continue;
        w_.drag_px(r->center, to, 0.3);
        return true;
      }
    }
    return false;
  }

  bool chore() {
    Pointer& pointer = w_.engine().service<Pointer>();
    for (const std::string& name : chores_) {
      SceneObject* o = w_.engine().find(name);
      const UIButton* b = o ? o->get_component<UIButton>() : nullptr;
      std::optional<ScreenRect> before = o ? drawn_rect(w_.engine(), *o) : std::nullopt;
      if (!b || !before || !on_screen(before->center) || pointer.button_at(before->center) != b)
        continue;
      w_.frames(1);
      std::optional<ScreenRect> after = drawn_rect(w_.engine(), *o);
      if (!after || distance(before->center, after->center) > 0.01f ||
          distance(before->size, after->size) > 0.01f)
        return true;  // still moving in
      w_.tap_ui(*o);
      w_.seconds(0.5);
      return true;
    }
    return false;
  }

  bool gone(SceneObject& hand, const std::string& name) {
    const Ref<SceneObject> ref = hand.ref();
    for (int i = 0; i < 180; ++i) {
      if (!ref || !ref->active_in_hierarchy()) return true;
      w_.frames(1);
    }
    ADD_FAILURE() << name << " still shows two seconds after its step";
    return false;
  }

  TestWorld& w_;
  Targets targets_;
  std::vector<std::string> chores_;
  std::set<std::string> seen_;
  std::vector<std::pair<Glider, Vec2>> drags_;

 public:
  bool repeat_drags_ = true;  // the carrots after the first: the same way again
};

void expect_all_seen(const HandFollower& f, const Targets& targets) {
  for (const auto& [hand, target] : targets)
    EXPECT_TRUE(f.seen().count(hand)) << hand << " never showed";
}

bool active(Engine& e, std::string_view name) {
  SceneObject* o = any_named(e, name);
  return o && o->active_in_hierarchy();
}

TEST(GuidingHands, Factory1) {
  TestWorld w(game_config());
  w.load("FactoryScene1");
  const Targets t = {{"BunnyHand1", "Bunny1"},     {"BunnyHand2", "Bunny2"},
                     {"BunnyHand3", "Bunny3"},     {"MachineHand1", "Machine1"},
                     {"MachineHand2", "Machine2"}, {"MachineHand3", "Machine3"}};
  HandFollower f(w, t);
  EXPECT_TRUE(f.follow(
      [&] { return f.seen().size() == t.size() && !active(w.engine(), "MachineHand3"); }, 60));
  expect_all_seen(f, t);
}

struct FactoryCase {
  const char* scene;
  Targets hands;
  std::vector<std::string> chores;
};

class FactoryHands : public ::testing::TestWithParam<FactoryCase> {};

TEST_P(FactoryHands, EveryHandLeadsToTheNextButton) {
  const FactoryCase& c = GetParam();
  TestWorld w(game_config());
  w.load(c.scene);
  HandFollower f(w, c.hands, c.chores);
  EXPECT_TRUE(f.follow([&] { return active(w.engine(), "NextBtn"); }, 90)) << c.scene;
  expect_all_seen(f, c.hands);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, FactoryHands,
    ::testing::Values(FactoryCase{"FactoryScene3",
                                  {{"Indicator1", "Bunny1"},
                                   {"Indicator2", "Bunny2"},
                                   {"Indicator3", "Bunny3"},
                                   {"Indicator4", "Bunny4"}},
                                  {}},
                      FactoryCase{"FactoryScene4",
                                  {{"BasketHand", "BasketBunny"}, {"SwitchHand", "Switch"}},
                                  {"PopBtn2", "Green"}},
                      FactoryCase{"FactoryScene5",
                                  {{"BasketIndicator", "BasketBtn"}, {"SwitchHand", "Switch"}},
                                  {"Lilac"}},
                      FactoryCase{"FactoryScene6",
                                  {{"MachineHand1", "Machine1"},
                                   {"MachineHand2", "Machine2"},
                                   {"MachineHand3", "Machine3"},
                                   {"MachineHand4", "Machine4"},
                                   {"SwitchHand", "Switch"}},
                                  {"PopBtn1", "Red"}},
                      FactoryCase{"FactoryScene7",
                                  {{"RabitHand1", "Rabit1"},
                                   {"RabitHand2", "Rabit2"},
                                   {"RabitHand3", "Rabit3"},
                                   {"MachineHand1", "Machine1"},
                                   {"MachineHand2", "Machine2"},
                                   {"MachineHand3", "Machine3"}},
                                  {}}),
    [](const auto& info) { return std::string(info.param.scene); });

// Factory 8's hand stands on a good; bringing that good to its place puts the hand away.
TEST(GuidingHands, Factory8) {
  TestWorld w(game_config());
  w.load("FactoryScene8");
  w.seconds(1);
  SceneObject& hand = w.get("Hand1");
  std::optional<ScreenRect> r = drawn_rect(w.engine(), hand);
  ASSERT_TRUE(r);
  const Vec2 tip = r->at(kFingertip);
  const ColliderBase* c = w.engine().service<Pointer>().collider_at(tip);
  ASSERT_TRUE(c);
  const std::string good = c->object().name();
  EXPECT_TRUE(good.starts_with("it-") && good.ends_with(" (1)")) << good;
  w.drag_px(tip, w.spot(good.substr(0, good.size() - 4)), 0.4);
  w.seconds(1);
  EXPECT_EQ(picture(hand), "") << "the hand is put away once a good is in its place";
}

// The market's hand, from the good asked for onto its customer, until the first serve.
TEST(GuidingHands, MarketUntilTheFirstServe) {
  TestWorld w(game_config());
  MarketManager::_ActiveLevel(w.engine()) = 1;
  w.load("MarketScene");
  HandFollower f(w, {{"ServeHand", "Customer"}});
  f.repeat_drags_ = false;  // a good asked for by another customer is not this drag
  EXPECT_TRUE(f.follow([&] { return w.logged("Item is Valid"); }, 30));
  EXPECT_TRUE(f.seen().count("ServeHand"));
  w.seconds(0.1);
  EXPECT_TRUE(w.get("ServeGuide").get_component<ServeGuide>()->done());
  w.seconds(10);
  EXPECT_FALSE(active(w.engine(), "ServeHand")) << "the hand goes once the child has served";
}

TEST(GuidingHands, PayOutWithATwoGoodCustomer) {
  TestWorld w(game_config());
  w.prefs().set("Customer1", 1);
  w.prefs().set("Customer1Item1", 3);
  w.prefs().set("Customer1Item2", 12);
  w.load("PayOutScene");
  const Targets t = {{"GoodHand", "TriggerPack1"},  {"Machine1Hand", "Swtich1"},
                     {"Machine2Hand", "Swtich2"},   {"BeltBtnHand", "BeltBtn"},
                     {"ScannerHand", "ScannerBtn"}, {"CarrotHand", "boxouter"}};
  HandFollower f(w, t);
  EXPECT_TRUE(f.follow([&] { return active(w.engine(), "NextBtn"); }, 120));
  for (const char* hand : {"GoodHand", "BeltBtnHand", "ScannerHand", "CarrotHand"})
    EXPECT_TRUE(f.seen().count(hand)) << hand << " never showed";
  EXPECT_TRUE(f.seen().count("Machine1Hand") || f.seen().count("Machine2Hand"));
  EXPECT_EQ(w.log_count("Customer Done"), 2) << "both goods went through";
  EXPECT_TRUE(w.logged("Scene Complete"));
}

}  // namespace
}  // namespace bw::test::game
