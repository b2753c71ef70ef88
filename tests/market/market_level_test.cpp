// A child plays whole market levels of the fixture, in the test world and through the headless
// runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "common/keys.h"
#include "input/collider_handler.h"
#include "input/drag.h"
#include "market_support.h"
#include "platform/physics.h"
#include "support/file_text.h"
#include "support/praise.h"
#include "support/run_binary.h"
#include "support/scene_folder.h"
#include "support/temp_folder.h"

namespace bw::test {
namespace {

// Scale of a fully open bubble; the play loop serves a customer only within 1e-4 of it, so a
// bubble still growing or closing is left alone.
constexpr float kOpen = 0.7187757f;

SceneObject& good(TestWorld& w, int n) { return w.get("it-" + std::to_string(n)); }
bool locked(TestWorld& w, int n) { return !good(w, n).get_component<BoxCollider>()->enabled(); }
// A good handed to a customer is without its Drag until it is back on the table, so this tells
// whether the child can pick it up now.
bool draggable(TestWorld& w, int n) { return good(w, n).get_component<Drag>() != nullptr; }

struct Played {
  std::string fixture;  // loaded as the market; empty: the game's own scene
  int level;
};

// The child waits for a bubble to open, first tries a locked good and a good the customer does
// not want, then brings the good the bubble shows.
class MarketPlay : public ::testing::TestWithParam<Played> {};

TEST_P(MarketPlay, AChildServesEveryCustomerOfTheLevel) {
  const int level = GetParam().level;
  EngineConfig config = TestWorld::default_config();
  // Fixture and game scene get the same seed at the same level, for example 101 at level 1.
  config.seed = 100 + level;
  TestWorld w(config);
  // The level has to be set before the load, because customers and locks are already in place when
  // the load returns.
  MarketManager::_ActiveLevel(w.engine()) = level;
  if (GetParam().fixture.empty())
    w.load("MarketScene");
  else
    w.load_fixture_as(GetParam().fixture, "MarketScene");
  MarketManager& manager = *w.get("MarketManager").get_component<MarketManager>();
  const std::vector<CustomerHandler*> in = active_customers(w);
  // Taken once before any good moves, so that later collider changes cannot alter the list of
  // locks.
  std::vector<int> locks;
  for (int n = 1; n <= 20; ++n)
    if (locked(w, n)) locks.push_back(n);

  // Customers that have already been offered the wrong goods; each goes through that only once,
  // before its first right good.
  std::set<const CustomerHandler*> tested;
  int wrong_given = 0, wanted_total = 0;
  for (const CustomerHandler* c : in) wanted_total += c->_HowMuchitemShown;
  // Two minutes of game time end the loop if a customer gets stuck; the assertion on the next
  // button then fails instead of the test hanging.
  const double give_up = w.time() + 120;
  while (!manager._NextBtn->active_self() && w.time() < give_up) {
    bool acted = false;
    for (CustomerHandler* c : in) {
      if (c->leaving() || std::abs(bubble_scale(*c) - kOpen) > 1e-4f) continue;
      const int asked = bubble_good(*c);
      ASSERT_EQ(std::count(locks.begin(), locks.end(), asked), 0) << "a locked good is wanted";
      if (!tested.contains(c)) {
        tested.insert(c);
        // A level may lock nothing, as level 5 of the fixture does, and then there is no locked
        // good to try.
        if (!locks.empty()) {
          const Vec2 at = xy(good(w, locks[0]));
          give(w, locks[0], *c);
          EXPECT_EQ(xy(good(w, locks[0])).x, at.x);
          // A customer logs the number of a good it is handed, so a missing number proves that the
          // locked good never reached anyone.
          EXPECT_FALSE(w.logged(std::to_string(locks[0])));
        }
        // Takes the lowest good that is not asked for, not locked and on the table: if 1 is asked
        // for and 2 is locked, it tries 3 next.
        int wrong = 1;
        while (wrong == asked || locked(w, wrong) || !draggable(w, wrong)) ++wrong;
        const Vec2 table = xy(good(w, wrong));
        give(w, wrong, *c);
        // The count runs over all customers, so each wrong good must add exactly one and the
        // locked good before it none.
        EXPECT_EQ(w.log_count("Wrong Item pick"), ++wrong_given);
        EXPECT_FALSE(draggable(w, wrong));
        w.seconds(1);
        EXPECT_TRUE(draggable(w, wrong)) << "good " << wrong << " is not back one second later";
        EXPECT_EQ(xy(good(w, wrong)).x, table.x);
        EXPECT_EQ(xy(good(w, wrong)).y, table.y);
        acted = true;
        // Giving goods takes game time, so the scan starts again from the first customer with
        // fresh bubble states.
        break;
      }
      // Two customers can ask for the same good; while it is away from the table the loop moves on
      // to the next customer.
      if (draggable(w, asked)) {
        give(w, asked, *c);
        acted = true;
        break;
      }
    }
    // Without this step the clock would stand still when nobody can be served, and neither loop
    // condition could change.
    if (!acted) w.frames(1);
  }

  ASSERT_TRUE(manager._NextBtn->active_self());
  EXPECT_EQ(manager.count_for_next(), static_cast<int>(in.size()));
  EXPECT_EQ(w.log_count("call mext"), static_cast<int>(in.size()));
  EXPECT_EQ(w.log_count("Item is Valid"), wanted_total);
  EXPECT_EQ(praise_sounds(w), 1);
  EXPECT_EQ(w.particles("LevelComplPart"), 1);
  // The last "call mext" comes about 1 s after its customer turns to leave and the walk out takes
  // 4 s, so about 3 s of it remain here.
  w.seconds(4);
  for (const CustomerHandler* c : in) {
    const std::string name = c->name();
    EXPECT_EQ(w.prefs().get(name), 1);
    EXPECT_EQ(w.prefs().get(keys::item1(name)), c->_UserChoiceItem[0]);
    EXPECT_EQ(w.prefs().get(keys::item2(name)),
              c->_HowMuchitemShown == 2 ? c->_UserChoiceItem[1] : keys::kNoSecondGood);
    EXPECT_FLOAT_EQ(c->transform().local_position().x, 600);  // walked out
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, MarketPlay,
                         ::testing::Values(Played{"MarketTest", 1}, Played{"MarketTest", 2},
                                           Played{"MarketTest", 3}, Played{"MarketTest", 4},
                                           Played{"MarketTest", 5}, Played{"", 1}, Played{"", 5}),
                         [](const auto& info) {
                           // Gives test names such as Fixture3 or Game5.
                           return std::string(info.param.fixture.empty() ? "Game" : "Fixture") +
                                  std::to_string(info.param.level);
                         });

// Only the end of a log line is compared, so whatever stands before " info " does not matter.
int lines_ending(const std::string& out, const std::string& text) {
  std::istringstream in(out);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.ends_with(" info " + text);
  return n;
}

// A script that drags every good of the table onto every standing place, twice over, the
// pointer jumping from the table to the place so that it crosses nobody on the way.
std::string brute_force_script() {
  std::ostringstream s;
  s << "# wait for the customers to walk in\nwait 5.5\n";
  for (int pass = 0; pass < 2; ++pass)
    for (int place = 0; place < 5; ++place)
      for (int n = 1; n <= 20; ++n) {
        // Goods lie in two rows of ten: good 13 has row 1 and column 2, which puts the press at x
        // -3.25, y -3.9. Each try takes four frames, so the same good comes up again only after
        // 80.
        const int row = (n - 1) / 10, col = (n - 1) % 10;
        s << "press " << -5.85 + 1.3 * col << " " << -2.6 - 1.3 * row << "\nframes 1\n"
          << "move " << -6 + 3 * place << " 1.5\nframes 2\nrelease\nframes 1\n";
      }
  s << "wait 6\n";
  return s.str();
}

// The runner starts at level 5 (the process-wide default): five customers wanting 1, 2, 1, 2
// and 2 goods, nothing locked.
TEST(MarketRunner, AScriptedChildPlaysLevelFiveHeadless) {
  namespace fs = std::filesystem;
  const TempFolder folder("bw-market-run");
  const fs::path& dir = folder.path();
  std::ofstream(dir / "child.txt") << brute_force_script();
  const fs::path dump = dir / "scene.json";
  SceneFolder market;
  market.add_fixture("MarketTest", "MarketScene");
  BinaryRun r = run_bunnyworks("play --headless --no-shipped-scenes --scenes " + market.path() +
                               " --scene MarketScene --seed 3"
                               " --prefs :memory: --dump-prefs --script " +
                               (dir / "child.txt").string() + " --dump-scene " + dump.string());
  const std::string text = file_text(dump);

  ASSERT_EQ(r.code, 0) << r.out;
  // One "Item is Valid" per wanted good: 1 + 2 + 1 + 2 + 2 = 8.
  EXPECT_EQ(lines_ending(r.out, "Item is Valid"), 8);
  EXPECT_EQ(lines_ending(r.out, "Customer Move Out"), 5);
  EXPECT_EQ(lines_ending(r.out, "call mext"), 5);
  EXPECT_GT(lines_ending(r.out, "Wrong Item pick"), 0);
  // regex_match needs the whole line to fit, so the keys that hold a customer's goods are not
  // counted as customers.
  const std::regex served("Customer[1-9]=1");
  int customers = 0;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) customers += std::regex_match(line, served);
  EXPECT_EQ(customers, 5);
  // The next button (no children: the nearest activity flag before its name is its own).
  const size_t name = text.find("\"name\": \"NextBtn\"");
  ASSERT_NE(name, std::string::npos);
  const size_t active = text.rfind("\"activeInHierarchy\": ", name);
  ASSERT_NE(active, std::string::npos);
  // The compared text is 25 characters long including "true", so a false flag cannot match.
  EXPECT_EQ(text.compare(active, 25, "\"activeInHierarchy\": true"), 0);
}

}  // namespace
}  // namespace bw::test
