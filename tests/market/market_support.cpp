/*
 * Builds market scenes with chosen level data and drives them the way a child would. A variant
 * rewrites manager fields in the fixture's text and stores it as MarketScene; its config points a
 * test world at that copy. The other helpers read a customer's bubble, step time until something
 * holds, and hand goods over by pointer or by message.
 */
#include "market_support.h"

#include <gtest/gtest.h>

#include <regex>

namespace bw::test {

MarketVariant::MarketVariant(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string scene = fixture_text("MarketTest");
  for (const auto& [field, value] : fields) {
    // Each manager field sits on a line of its own in the fixture.
    const std::regex line("\"" + field + "\": [^\\n]*?(,?)\\n");
    EXPECT_TRUE(std::regex_search(scene, line)) << "no field " << field << " in the fixture";
    // The lazy match leaves a trailing comma to the group, and $1 puts it back, so the scene stays
    // valid JSON wherever the field stands. A "$" in the value would be read as a group reference.
    scene = std::regex_replace(scene, line, "\"" + field + "\": " + value + "$1\n",
                               std::regex_constants::format_first_only);
  }
  folder_.add_text("MarketScene", scene);
}

EngineConfig MarketVariant::config(uint64_t seed) const {
  EngineConfig c = TestWorld::default_config();
  // Goes in front so that this MarketScene is found before one in the default folders.
  c.scene_dirs.insert(c.scene_dirs.begin(), folder_.path());
  c.seed = seed;
  return c;
}

std::vector<CustomerHandler*> active_customers(TestWorld& world) {
  std::vector<CustomerHandler*> out;
  world.engine().find_components(out);
  return out;
}

CustomerHandler& customer_of(TestWorld& world, std::string_view name) {
  return *world.get(name).get_component<CustomerHandler>();
}

Vec2 xy(const SceneObject& o) {
  const Vec3 p = o.transform().position();
  return {p.x, p.y};
}

int bubble_good(const CustomerHandler& customer) {
  const SceneObject* picture = customer._Idea->child(0);
  const std::string& name = picture->get_component<UIImage>()->sprite.name();
  // For "good12" this is 4 and the result 12; a name without digits at its end gives 0.
  const size_t digits = name.find_last_not_of("0123456789") + 1;
  return digits < name.size() ? std::stoi(name.substr(digits)) : 0;
}

float bubble_scale(const CustomerHandler& customer) {
  return customer._Idea->transform().local_scale().x;
}

// Steps before it checks, so a condition that already holds is reported one frame later. On
// timeout it records a failure and returns -1, and the test runs on.
double when(TestWorld& world, const std::function<bool()>& holds, double limit) {
  const double end = world.time() + limit;
  while (world.time() < end) {
    world.frames(1);
    if (holds()) return world.time();
  }
  ADD_FAILURE() << "did not happen within " << limit << " s";
  return -1;
}

void flick(TestWorld& world, Vec2 from, Vec2 to) {
  world.press(from);
  world.frames(1);
  world.move(to);
  world.frames(2);
  world.release();
  world.frames(1);
}

void give(TestWorld& world, int n, const CustomerHandler& customer) {
  flick(world, xy(world.get("it-" + std::to_string(n))), xy(customer.object()));
}

// Skips the pointer and takes no game time, so it works even when the good could not be dragged.
void hand_over(TestWorld& world, int n, CustomerHandler& customer) {
  OpArg good;
  good.kind = OpArg::Kind::object;
  good.object = world.get("it-" + std::to_string(n)).ref();
  send_message(customer.object(), "CheckItemGiveIsValid", good);
}

Fields visit(int customers, int wanted, int locked) {
  const std::string w = std::to_string(wanted);
  // Only level 1 is shaped here; equal waiting times fix every customer at 6 s.
  return {{"_HowMuchActiveC", "[" + std::to_string(customers) + ", 3, 4, 5, 5]"},
          {"_HowMuchCustomerItem", "[" + w + ", " + w + ", 1, 2, 2]"},
          {"HowMuchLockItem", "[" + std::to_string(locked) + ", 10, 8, 5, 0]"},
          {"_CT_Min", "[6, 6, 6, 6, 6, 6, 6, 6, 6]"},
          {"_CT_MAx", "[6, 6, 6, 6, 6, 6, 6, 6, 6]"}};
}

// The world is built from the variant, so the variant must be declared first in the class.
Market::Market(const Fields& fields, uint64_t seed) : variant(fields), world(variant.config(seed)) {
  MarketManager::_ActiveLevel(world.engine()) = 1;
  world.load("MarketScene");
}

MarketManager& Market::manager() {
  return *world.get("MarketManager").get_component<MarketManager>();
}

}  // namespace bw::test
