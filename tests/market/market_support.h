// Helpers shared by the market's tests: variants of the market fixture with other level data,
// a look at the customers, and a child's hand moving goods from the table.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "market/customer_handler.h"
#include "market/market_manager.h"
#include "shell/shell_support.h"
#include "support/scene_folder.h"
#include "support/test_world.h"

namespace bw::test {

// The market fixture with some of MarketManager's fields (name -> JSON value) replaced, saved as
// the scene "MarketScene" in a folder of its own that the world searches first.
class MarketVariant {
 public:
  explicit MarketVariant(const std::vector<std::pair<std::string, std::string>>& fields);

  EngineConfig config(uint64_t seed = 0) const;

 private:
  SceneFolder folder_;
};

// The customers the manager let in, in scene order.
std::vector<CustomerHandler*> active_customers(TestWorld& world);
CustomerHandler& customer_of(TestWorld& world, std::string_view name);

Vec2 xy(const SceneObject& o);

// The goods number shown in a customer's bubble (its picture's name ends in it), or 0.
int bubble_good(const CustomerHandler& customer);
float bubble_scale(const CustomerHandler& customer);

// Runs frames until `holds` is true after one; the game time of that frame. Fails the test
// after `limit` seconds.
double when(TestWorld& world, const std::function<bool()>& holds, double limit = 30);

// A quick flick: press on `from`, the pointer jumps to `to` (crossing nothing on the way),
// held two frames, let go, one frame.
void flick(TestWorld& world, Vec2 from, Vec2 to);
// Gives table good n to a customer the way a child does.
void give(TestWorld& world, int n, const CustomerHandler& customer);
// Hands table good n to a customer the way the drop zone does, without the drag.
void hand_over(TestWorld& world, int n, CustomerHandler& customer);

using Fields = std::vector<std::pair<std::string, std::string>>;

// Level 1 of these variants brings `customers` customers wanting `wanted` goods each, waiting
// exactly 6 s, with `locked` goods locked.
Fields visit(int customers, int wanted, int locked = 0);

// A world playing level 1 of a market variant.
struct Market {
  MarketVariant variant;
  TestWorld world;
  Market(const Fields& fields, uint64_t seed);
  CustomerHandler& first() { return *active_customers(world).at(0); }
  MarketManager& manager();
  int32_t key(std::string_view k, int32_t fallback = 0) { return world.prefs().get(k, fallback); }
};

}  // namespace bw::test
