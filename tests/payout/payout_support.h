// The pay-out counter scene played as a child would: drag the goods, press the buttons, pay.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/keys.h"
#include "payout/pay_out_manager.h"
#include "platform/animator.h"
#include "platform/physics.h"
#include "support/test_world.h"

namespace bw::test {

// The first object of this name in hierarchy order, active or not; null when there is none.
inline SceneObject* any_named(TestWorld& world, std::string_view name) {
  std::vector<SceneObject*> stack(world.engine().roots().rbegin(), world.engine().roots().rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o->name() == name) return o;
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

class PayOutTest : public ::testing::Test {
 protected:
  // The keys a market customer leaves when it was served.
  void serve(std::string_view customer, int32_t good1, int32_t good2 = keys::kNoSecondGood) {
    world.prefs().set(keys::own(customer), 1);
    world.prefs().set(keys::item1(customer), good1);
    if (good2 != keys::kNoSecondGood) world.prefs().set(keys::item2(customer), good2);
  }
  void load() { world.load_fixture_as("PayOutTest", "PayOutScene"); }

  PayOutManager& manager() { return *world.get("PayOutManager").get_component<PayOutManager>(); }
  Vec2 at(SceneObject& o) {
    Vec3 p = o.transform().position();
    return {p.x, p.y};
  }
  Vec2 at(std::string_view name) { return at(world.get(name)); }
  float local_x(std::string_view name) { return world.get(name).transform().local_position().x; }
  bool button_on(std::string_view name) {
    return world.get(name).get_component<UIButton>()->enabled();
  }
  bool hand_shown(std::string_view name) {
    SceneObject* o = world.engine().find(name);
    return o && o->active_in_hierarchy();
  }
  SceneObject& good(std::string_view customer, int index) {
    SceneObject* g = world.get(customer).child(index);
    EXPECT_NE(g, nullptr);
    return *g;
  }
  bool collider_on(SceneObject& o) {
    auto* c = o.get_component<BoxCollider>();
    return c && c->enabled();
  }
  bool image_on(SceneObject* o) {
    auto* i = o ? o->get_component<UIImage>() : nullptr;
    return i && i->enabled();
  }

  // Lets time pass until `done` holds, at most `limit` seconds; false if it never did.
  template <class F>
  bool wait_for(F done, double limit = 10) {
    for (double t = 0; t < limit; t += world.engine().clock().step()) {
      if (done()) return true;
      world.frames(1);
    }
    return done();
  }

  void give_to_intake(SceneObject& g) { world.drag(at(g), at("TriggerPack1"), 0.2); }
  void press(std::string_view button) { world.tap_ui(button); }

  // The carrot pieces of the open pop-up that can be seen and touched.
  std::vector<SceneObject*> open_carrots() {
    std::vector<SceneObject*> out;
    SceneObject* panel = world.get("PopUps").child(0);
    if (!panel || !panel->active_in_hierarchy()) return out;
    for (SceneObject* c : panel->child(1)->children())
      if (image_on(c) && collider_on(*c)) out.push_back(c);
    return out;
  }
  // Drags every visible carrot into the box; returns how many there were.
  int pay_carrots() {
    std::vector<SceneObject*> carrots = open_carrots();
    Vec2 box = at(*world.get("PopUps").child(0)->child(2));
    for (SceneObject* c : carrots) world.drag(at(*c), box, 0.2);
    return static_cast<int>(carrots.size());
  }

  // One good through the whole chain: intake, the machine's switch, belt, scanner, carrots.
  // Returns the number of carrots paid, or -1 when a step did not come.
  int pay_out_good(SceneObject& g, std::string_view machine_switch) {
    if (!wait_for([&] { return collider_on(g); })) return -1;
    give_to_intake(g);
    if (!button_on(machine_switch)) return -1;
    press(machine_switch);
    if (!wait_for([&] { return button_on("BeltBtn"); })) return -1;
    press("BeltBtn");
    if (!wait_for([&] { return button_on("ScannerBtn"); })) return -1;
    press("ScannerBtn");
    if (!wait_for([&] { return !open_carrots().empty(); })) return -1;
    return pay_carrots();
  }

  TestWorld world;
};

}  // namespace bw::test
