// The game's own scenes at a child's timings: a finger that lets go in the very frame a drop
// zone's trigger fires, or a little later, or long after; taps while a button slides in; taps
// that come twice in a row. Each row says what the child must see.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "factory/factory8_manager.h"
#include "game/game_support.h"
#include "input/drag.h"
#include "market/customer_handler.h"
#include "market/market_manager.h"
#include "platform/log.h"
#include "shell/shell_support.h"

namespace bw::test {
namespace {

using game::xy;

constexpr int kMoveFrames = 60;  // a placed good slides onto its place in one second

bool near(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-3f; }

std::vector<std::string> error_lines() {
  std::vector<std::string> out;
  for (const LogEntry& e : Log::captured())
    if (e.level == LogLevel::error) out.push_back(e.text);
  return out;
}

// --- drop zones ---

struct FactoryDrop {
  const char* name;
  int frames_after;  // frames between the trigger and the release
  bool arrives;      // on its place at the end; otherwise back where it was picked up
};

void PrintTo(const FactoryDrop& d, std::ostream* out) { *out << d.name; }

class Factory8Drops : public ::testing::TestWithParam<FactoryDrop> {};

// One placement counts once, whatever frame the finger lifts in; only a release after the
// slide has ended sends the good back.
TEST_P(Factory8Drops, OnePlacementCountsOnce) {
  const FactoryDrop& d = GetParam();
  TestWorld world(game::game_config());
  world.load("FactoryScene8");
  world.frames(1);
  const Vec2 picked = xy(world.get("it-3 (1)"));
  const Vec2 place = xy(world.get("it-3"));
  ASSERT_TRUE(world.drop_on("it-3 (1)", "it-3", d.frames_after));
  world.seconds(2);
  EXPECT_EQ(world.get("Factory8Manager").get_component<Factory8Manager>()->_CountTotal, 1);
  const Vec2 at = xy(world.get("it-3 (1)"));
  EXPECT_TRUE(near(at, d.arrives ? place : picked))
      << "at (" << at.x << ", " << at.y << "), picked up at (" << picked.x << ", " << picked.y
      << "), its place (" << place.x << ", " << place.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Timings, Factory8Drops,
    ::testing::Values(FactoryDrop{"InTheTriggerFrame", 0, true},
                      FactoryDrop{"OneFrameLater", 1, true},
                      FactoryDrop{"HalfwayThroughTheSlide", kMoveFrames / 2, true},
                      FactoryDrop{"InTheSlidesLastFrame", kMoveFrames - 1, true},
                      FactoryDrop{"AfterTheSlide", kMoveFrames + 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The market of level 1 until a customer asks for a good with its bubble open (or, with
// `walking`, until a customer that has chosen is on screen on its way to the stall).
struct MarketAt {
  TestWorld world{game::game_config(1)};
  game::Child child{world};
  CustomerHandler* customer = nullptr;
  int wanted = 0;

  explicit MarketAt(bool walking) {
    MarketManager::_ActiveLevel(world.engine()) = 1;
    world.load("MarketScene");
    constexpr float kOpen = 0.7187757f;
    constexpr float kOnScreenX = -7.5f;  // the camera shows x from -8.9; a customer is 2 wide
    child.wait_until(
        [&] {
          std::vector<CustomerHandler*> all;
          world.engine().find_components(all);
          // Nobody else within reach of the dropped good.
          auto apart = [&](const CustomerHandler& c) {
            for (const CustomerHandler* o : all)
              if (o != &c && std::fabs(xy(o->object()).x - xy(c.object()).x) < 2) return false;
            return true;
          };
          for (CustomerHandler* c : all) {
            if (c->_UserChoiceItem.empty() || c->leaving() || !apart(*c)) continue;
            const bool open = std::fabs(c->_Idea->transform().local_scale().x - kOpen) < 1e-4f;
            // Chosen, on screen, and not yet at its place (its patience bar not shown).
            const bool on_its_way = xy(c->object()).x > kOnScreenX && c->_EmojiBar &&
                                    !c->_EmojiBar->active_self() && c->shown_idea_count() == 0;
            const std::string good = "it-" + std::to_string(c->_UserChoiceItem[0]);
            const SceneObject* g = world.find(good);
            if ((walking ? on_its_way : open) && g && g->get_component<Drag>()) customer = c;
          }
          return customer != nullptr;
        },
        walking ? "a customer walking in" : "a customer asking");
    if (customer) wanted = customer->_UserChoiceItem[customer->shown_idea_count()];
  }
  std::string good() const { return "it-" + std::to_string(wanted); }
};

struct MarketDrop {
  const char* name;
  bool walking;      // dropped on a customer still walking in
  int frames_after;  // frames between the trigger and the release
};

void PrintTo(const MarketDrop& d, std::ostream* out) { *out << d.name; }

class MarketDrops : public ::testing::TestWithParam<MarketDrop> {};

// The wanted good is taken once, and the good is back on the table one second later, draggable
// again. (What a customer served on its way keeps is the walk-in test's.)
TEST_P(MarketDrops, TheWantedGoodIsTakenOnceAndIsBackOnTheTable) {
  const MarketDrop& d = GetParam();
  MarketAt m(d.walking);
  ASSERT_NE(m.customer, nullptr);
  const std::string name = m.customer->name();
  const int before = m.customer->shown_idea_count();
  const Vec2 table = xy(m.world.get(m.good()));
  const int valid = m.world.log_count("Item is Valid");
  ASSERT_TRUE(m.world.drop_on(m.good(), name, d.frames_after));
  m.world.seconds(1.2);
  EXPECT_EQ(m.world.log_count("Item is Valid"), valid + 1);
  EXPECT_EQ(m.customer->shown_idea_count(), before + 1);
  EXPECT_TRUE(near(xy(m.world.get(m.good())), table));
  EXPECT_NE(m.world.get(m.good()).get_component<Drag>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Timings, MarketDrops,
                         ::testing::Values(MarketDrop{"WaitingInTheTriggerFrame", false, 0},
                                           MarketDrop{"WaitingOneFrameLater", false, 1},
                                           MarketDrop{"WaitingTenFramesLater", false, 10},
                                           MarketDrop{"WalkingInTheTriggerFrame", true, 0},
                                           MarketDrop{"WalkingTwoFramesLater", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- buttons ---

struct ButtonTiming {
  const char* name;
  const char* scene;
  std::function<void(game::Child&)> before;  // brings the scene to the moment of the tap
  const char* button;
  bool ui;   // a UI button; else a sprite button
  int taps;  // one after the other, each a press and a release in the next frame
  std::function<bool(TestWorld&)> then;  // what the child sees a second later
};

void PrintTo(const ButtonTiming& b, std::ostream* out) { *out << b.name; }

class ButtonTimings : public ::testing::TestWithParam<ButtonTiming> {};

TEST_P(ButtonTimings, TheTapDoesWhatTheChildMeant) {
  const ButtonTiming& b = GetParam();
  TestWorld world(game::game_config(3));
  game::Child child(world);
  world.load(b.scene);
  world.frames(1);
  b.before(child);
  for (int i = 0; i < b.taps; ++i) {
    if (b.ui)
      world.tap_ui(b.button);
    else
      world.tap_object(b.button);
  }
  world.seconds(1);
  EXPECT_TRUE(b.then(world));
  EXPECT_EQ(error_lines(), std::vector<std::string>{});
}

void nothing(game::Child&) {}

// Factory scene 1 until its next button is halfway through its slide-in.
void next_button_sliding_in(game::Child& child) {
  Engine& e = child.engine();
  child.wait_until([&] { return game::sprite_button_on(e, "Bunny1"); }, "the bunnies arming");
  for (int k = 1; k <= 3; ++k) {
    child.tap("Bunny" + std::to_string(k));
    child.tap("Machine" + std::to_string(k));
  }
  // On screen (the camera shows x up to 8.9), not yet at its stop at 3.86.
  SceneObject* next = e.find("NextBtn");
  child.wait_until([&] { return next->transform().position().x < 8; },
                   "the next button sliding into view");
  EXPECT_GT(next->transform().position().x, 3.9f) << "still sliding";
}

bool scene_is(TestWorld& world, std::string_view scene) {
  return world.engine().active_scene_name() == scene;
}

INSTANTIATE_TEST_SUITE_P(
    Timings, ButtonTimings,
    ::testing::Values(
        ButtonTiming{"NextButtonTappedWhileSlidingIn", "FactoryScene1", next_button_sliding_in,
                     "NextBtn", false, 1,
                     [](TestWorld& w) {
                       // The transition has begun: the black layer fades in over the scene.
                       return w.get("BlackLayer").get_component<SpriteRenderer>()->color.a > 0 &&
                              scene_is(w, "FactoryScene1");
                     }},
        ButtonTiming{"PlayTappedTwice", "MainMenu", nothing, "PlayBtn", true, 2,
                     [](TestWorld& w) { return scene_is(w, "MainSelection"); }},
        ButtonTiming{"LevelOneTappedTwice", "MainSelection", nothing, "b-1", false, 2,
                     [](TestWorld& w) {
                       return scene_is(w, "MarketScene") &&
                              MarketManager::_ActiveLevel(w.engine()) == 1;
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bw::test
