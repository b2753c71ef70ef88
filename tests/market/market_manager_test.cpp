/*
 * Checks how the market manager sets up a level and when it ends one. Most tests write a variant
 * of the fixture scene with changed manager fields, set the active level, load the scene and then
 * read the result from the customers, the goods' colliders and lock pictures, and the log. The
 * level must be set before the load, since the setup is done by the time the load returns.
 * Customer behaviour matters here only for the choice of goods; the end of a level is tested by
 * calling the manager directly.
 */
#include "market/market_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "market_support.h"
#include "platform/physics.h"
#include "support/praise.h"

namespace bw::test {
namespace {

SceneObject& good(TestWorld& world, int n) { return world.get("it-" + std::to_string(n)); }

// Reads the lock from the collider alone; lock_shown reads the picture, so a test can check that
// the two agree.
bool locked(TestWorld& world, int n) {
  SceneObject& g = good(world, n);
  return !g.get_component<BoxCollider>()->enabled();
}

// The lock picture is the good's first child, and its renderer is switched on and off rather than
// the object.
bool lock_shown(TestWorld& world, int n) {
  return good(world, n).child(0)->get_component<SpriteRenderer>()->enabled();
}

int customer_number(const CustomerHandler& c) {  // its index in _ActiveCustomer, plus 1
  return std::stoi(c.name().substr(std::string("Customer").size()));
}

// Level 1 of this variant brings one customer and locks one good, so the first arrival, its
// standing place and the first locked good show the shuffle's choices.
const std::vector<std::pair<std::string, std::string>> kOneOfEach = {
    {"_HowMuchActiveC", "[1, 3, 4, 5, 5]"}, {"HowMuchLockItem", "[1, 10, 8, 5, 0]"}};

TEST(MarketManager, TheShuffleKeepsTheFirstCustomerPlaceAndGoodFromComingFirst) {
  // One variant serves all the seeds; only the world is built anew, so the seed is the sole
  // difference between rounds.
  MarketVariant variant(kOneOfEach);
  std::set<int> arrivals, places, locks;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    TestWorld world(variant.config(seed));
    MarketManager::_ActiveLevel(world.engine()) = 1;
    world.load("MarketScene");  // the variant
    std::vector<CustomerHandler*> in = active_customers(world);
    ASSERT_EQ(in.size(), 1u);
    arrivals.insert(customer_number(*in[0]));
    // The place's number is the last character of its name, which is enough for the five
    // single-digit places.
    places.insert(in[0]->_StandingPosition->name().back() - '0');
    for (int n = 1; n <= 20; ++n)
      if (locked(world, n)) locks.insert(n);
  }
  // Over 40 seeds, number 1 must not turn up once in any of the three draws.
  EXPECT_FALSE(arrivals.contains(1));
  EXPECT_FALSE(places.contains(1));
  EXPECT_FALSE(locks.contains(1));
  // Guards against a shuffle that passes the checks above by giving nearly the same result for
  // every seed.
  EXPECT_GT(arrivals.size(), 3u);  // and the others do come
  EXPECT_GT(locks.size(), 5u);
}

// Every level of the fixture: the customers that come, what they are given, the locks.
class MarketLevels : public ::testing::TestWithParam<int> {};

TEST_P(MarketLevels, SetsUpTheLevelsCustomersAndLocks) {
  const int level = GetParam();
  // The first two tables are indexed by level minus 1. The third is indexed by order of arrival,
  // and the waiting times by customer number minus 1.
  const int customers[] = {2, 3, 4, 5, 5};
  const int locks[] = {12, 10, 8, 5, 0};
  const int wants[] = {1, 2, 1, 2, 2};
  const float min[] = {8, 9, 10, 8, 9, 10, 8, 9, 10};
  TestWorld world(TestWorld::default_config());
  MarketManager::_ActiveLevel(world.engine()) = level;
  world.load_fixture_as("MarketTest", "MarketScene");

  std::vector<CustomerHandler*> in = active_customers(world);
  ASSERT_EQ(static_cast<int>(in.size()), customers[level - 1]);
  std::set<std::string> places;
  // Which customer gets which count depends on the shuffle, so the counts are compared as a
  // multiset: level 3 brings four customers, who must want 1, 1, 2 and 2 in some order.
  std::multiset<int> wanted, expected_wanted(wants, wants + customers[level - 1]);
  int locked_goods = 0;
  for (int n = 1; n <= 20; ++n) {
    // Collider and picture must change together, or a good would look locked and still be usable,
    // or the reverse.
    EXPECT_EQ(locked(world, n), lock_shown(world, n)) << "good " << n;
    locked_goods += locked(world, n);
  }
  EXPECT_EQ(locked_goods, locks[level - 1]);
  for (CustomerHandler* c : in) {
    const int k = customer_number(*c) - 1;
    // The range follows the customer, not the level: Customer5 has index 4, so its time lies
    // between 9 and 13.
    EXPECT_GE(c->_TotalCustomerTime, min[k]);
    EXPECT_LE(c->_TotalCustomerTime, min[k] + 4);
    places.insert(c->_StandingPosition->name());
    wanted.insert(c->_HowMuchitemShown);
    // The array starts at 0 while goods start at 1, and true marks a locked good, despite the
    // field's name.
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(c->_CheckActiveTems[n - 1], locked(world, n));
  }
  // The set drops repeated names, so a place shared by two customers would make it smaller than
  // the customer list.
  EXPECT_EQ(places.size(), in.size());  // one customer per standing place
  EXPECT_EQ(wanted, expected_wanted);
  // The manager keeps the level as it was set, counted from 1.
  EXPECT_EQ(world.get("MarketManager").get_component<MarketManager>()->_Index, level);

  // Once they have chosen, nobody wants a locked good.
  world.seconds(1.1);
  // Customers choose up to about 1 s after the load; the 1.1 s just waited covers the latest of
  // them.
  for (CustomerHandler* c : in) {
    ASSERT_EQ(static_cast<int>(c->_UserChoiceItem.size()), c->_HowMuchitemShown);
    for (int n : c->_UserChoiceItem) EXPECT_FALSE(locked(world, n)) << c->name() << " wants " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Fixture, MarketLevels, ::testing::Values(1, 2, 3, 4, 5));

// With minimum equal to maximum nothing is left to chance, so the time can be compared exactly.
// Entry k - 1 holds k + 2: Customer4 must get 6.
TEST(MarketManager, EqualEndsGiveExactlyThatWaitingTime) {
  MarketVariant variant(
      {{"_CT_Min", "[3, 4, 5, 6, 7, 8, 9, 10, 11]"}, {"_CT_MAx", "[3, 4, 5, 6, 7, 8, 9, 10, 11]"}});
  TestWorld world(variant.config(3));
  MarketManager::_ActiveLevel(world.engine()) = 4;
  world.load("MarketScene");  // the variant
  for (CustomerHandler* c : active_customers(world))
    EXPECT_EQ(c->_TotalCustomerTime, static_cast<float>(customer_number(*c) + 2));
}

TEST(MarketManager, TheNextButtonComesWithTheLevelsLastCustomer) {
  TestWorld world;
  MarketManager::_ActiveLevel(world.engine()) = 2;  // three customers
  world.load_fixture_as("MarketTest", "MarketScene");
  MarketManager& manager = *world.get("MarketManager").get_component<MarketManager>();
  SceneObject& next = *manager._NextBtn;
  // Calls the manager in place of departing customers and lets no frame pass, so the button and
  // the praise must come within the third call itself.
  for (int call = 1; call <= 3; ++call) {
    EXPECT_FALSE(next.active_self()) << "before call " << call;
    EXPECT_EQ(praise_sounds(world), 0);
    manager.CheckForNextBtn();
    EXPECT_EQ(manager.count_for_next(), call);
  }
  EXPECT_TRUE(next.active_self());
  EXPECT_EQ(world.log_count("call mext"), 3);
  EXPECT_EQ(praise_sounds(world), 1);
  EXPECT_EQ(world.particles("LevelComplPart"), 1);
}

// No customers is a playable level, not a refused one. Zero departures already match zero
// customers, yet the button must stay hidden because nobody reports leaving.
TEST(MarketManager, ALevelWithoutCustomersShowsNobodyAndNoNextButton) {
  MarketVariant variant(
      {{"_HowMuchActiveC", "[0, 3, 4, 5, 5]"}, {"HowMuchLockItem", "[0, 1, 1, 1, 1]"}});
  TestWorld world(variant.config());
  MarketManager::_ActiveLevel(world.engine()) = 1;
  world.load("MarketScene");  // the variant
  world.seconds(20);
  EXPECT_TRUE(active_customers(world).empty());
  EXPECT_FALSE(world.get("MarketManager").get_component<MarketManager>()->_NextBtn->active_self());
  for (int n = 1; n <= 20; ++n) EXPECT_FALSE(locked(world, n));
}

// The name in "what" becomes part of the test's name, so it may hold only letters and digits. The
// message is just the part after "refused: ".
struct RefusedCase {
  std::string what;
  std::vector<std::pair<std::string, std::string>> fields;
  int level;
  std::string message;
};

class MarketRefusedLevels : public ::testing::TestWithParam<RefusedCase> {};

// Level data that cannot be played is refused when the scene loads: one error naming the
// level, no customer, no lock, and the scene runs on without reading out of range.
TEST_P(MarketRefusedLevels, RefusesTheLevelWithAnErrorNamingIt) {
  const RefusedCase& c = GetParam();
  MarketVariant variant(c.fields);
  TestWorld world(variant.config());
  MarketManager::_ActiveLevel(world.engine()) = c.level;
  world.load("MarketScene");  // the variant
  // Ten seconds of play would bring out any late effect of the bad data, such as a customer still
  // walking in.
  world.seconds(10);
  const std::string expected =
      "MarketManager: level " + std::to_string(c.level) + " refused: " + c.message;
  EXPECT_TRUE(world.logged(expected)) << "expected: " << expected;
  EXPECT_TRUE(active_customers(world).empty());
  // Neither sign of a lock may show, so a level refused for other data must not have locked its
  // goods first.
  for (int n = 1; n <= 20; ++n) EXPECT_FALSE(locked(world, n) || lock_shown(world, n));
}

// Each case aims at one check. MoreCustomersThanPlaces also supplies six wanted counts, so that
// the missing sixth count is not what gets reported. The two cases without changed fields use
// levels 0 and 6, just outside the five that exist. In NoGoodsWanted the index in the message
// starts at 0, so [1] is the second customer.
INSTANTIATE_TEST_SUITE_P(
    LevelData, MarketRefusedLevels,
    ::testing::Values(
        RefusedCase{"AllGoodsLocked",
                    {{"HowMuchLockItem", "[20, 10, 8, 5, 0]"}},
                    1,
                    "HowMuchLockItem locks 20 of the 20 goods, at least one must stay for the "
                    "customers to choose from"},
        RefusedCase{"MoreCustomersThanPlaces",
                    {{"_HowMuchActiveC", "[2, 3, 4, 5, 6]"},
                     {"_HowMuchCustomerItem", "[1, 2, 1, 2, 2, 1]"}},
                    5,
                    "_HowMuchActiveC brings 6 customers, the stall has 5 standing places"},
        RefusedCase{"FewerPlacesThanFive",
                    {{"_StandingPos", "[\"#stand1\", \"#stand2\"]"}},
                    1,
                    "_StandingPos has 2 places, 5 are needed"},
        RefusedCase{
            "NoDataForTheLevel", {}, 6, "_HowMuchActiveC and HowMuchLockItem give 5 levels"},
        RefusedCase{"LevelZero", {}, 0, "_HowMuchActiveC and HowMuchLockItem give 5 levels"},
        RefusedCase{"NegativeLocks",
                    {{"HowMuchLockItem", "[-1, 10, 8, 5, 0]"}},
                    1,
                    "HowMuchLockItem locks -1 of the 20 goods, at least one must stay for the "
                    "customers to choose from"},
        RefusedCase{"NoGoodsWanted",
                    {{"_HowMuchCustomerItem", "[1, 0, 1, 2, 2]"}},
                    2,
                    "_HowMuchCustomerItem[1] is 0, a customer wants 1 or 2 goods"},
        RefusedCase{"TooFewWantedCounts",
                    {{"_HowMuchCustomerItem", "[1, 2]"}},
                    3,
                    "_HowMuchCustomerItem has 2 entries for 4 customers"},
        RefusedCase{"TooFewWaitingTimes",
                    {{"_CT_MAx", "[12, 13]"}},
                    1,
                    "_ActiveCustomer, _CT_Min and _CT_MAx need 9 entries each"}),
    [](const auto& info) { return info.param.what; });

}  // namespace
}  // namespace bw::test
