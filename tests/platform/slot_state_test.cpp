// The engine's per-slot bytes (active in the hierarchy, top-level) that the tween steps read
// stay in step with the objects through random activity and parent changes, copies, scene
// loads and destroys.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/random.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

// The scene starts with combinations the two bits can get wrong: Lamp is an inactive root, so it
// wants only the top-level bit, and Cup sits under the inactive Tray, so it wants neither bit.
constexpr std::string_view kScene = R"({
  "templates": [{"name": "Card", "children": [{"name": "Face", "active": false}]}],
  "objects": [
    {"name": "Shelf", "children": [{"name": "Tray", "active": false,
                                    "children": [{"name": "Cup"}]}]},
    {"name": "Lamp", "active": false}
  ]})";

class SlotStates {
 public:
  explicit SlotStates(Engine& engine) : engine_(engine) {}

  // Walks down from the roots with an explicit stack, inactive objects included. The pointers hold
  // only until objects are destroyed, so the test takes a fresh list at each step.
  std::vector<SceneObject*> live() const {
    std::vector<SceneObject*> out;
    std::vector<SceneObject*> stack(engine_.roots().begin(), engine_.roots().end());
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      out.push_back(o);
      for (SceneObject* c : o->children()) stack.push_back(c);
    }
    return out;
  }

  // Every live object's byte matches it; every slot seen before and free now reads 0.
  void expect_in_step(const std::string& after) {
    std::set<uint32_t> live_slots;
    for (SceneObject* o : live()) {
      const uint32_t slot = o->handle().slot;
      live_slots.insert(slot);
      seen_.insert(slot);
      // An active root wants both bits, an inactive root only kSlotTopLevel, and a child under
      // active parents only kSlotActive.
      const uint8_t want = (o->active_in_hierarchy() ? Engine::kSlotActive : 0) |
                           (o->parent() ? 0 : Engine::kSlotTopLevel);
      ASSERT_EQ(engine_.slot_state(slot), want) << o->name() << " after " << after;
    }
    for (uint32_t slot : seen_) {
      if (live_slots.contains(slot)) continue;
      ASSERT_EQ(engine_.slot_state(slot), 0) << "free slot " << slot << " after " << after;
    }
  }

 private:
  Engine& engine_;
  // Grows over the whole walk, so a slot freed many steps ago is still checked. One that has been
  // reused counts as live again.
  std::set<uint32_t> seen_;
};

class SlotStateWalk : public ::testing::TestWithParam<uint64_t> {};

TEST_P(SlotStateWalk, TheBytesFollowEveryActivityAndParentChange) {
  TestWorld world;
  Engine& e = world.engine();
  Random random(GetParam());
  SlotStates states(e);
  ASSERT_TRUE(world.load_text(kScene).ok);
  states.expect_in_step("the scene load");
  // The drawn number is used as an index, so the upper bound of range must be exclusive.
  auto pick = [&](const std::vector<SceneObject*>& from) {
    return from.empty() ? nullptr : from[random.range(0, static_cast<int>(from.size()))];
  };
  for (int step = 0; step < 400; ++step) {
    const std::vector<SceneObject*> objects = states.live();
    SceneObject* o = pick(objects);
    // Null about one time in four, which makes the created, moved or copied object a root.
    SceneObject* other = random.range(0, 4) == 0 ? nullptr : pick(objects);
    std::string what;
    switch (random.range(0, 8)) {
      case 0:
        what = "create";
        e.create_object("made" + std::to_string(step), other);
        break;
      case 1:
      case 2:
        if (!o) continue;
        what = "set_active on " + o->name();
        o->set_active(random.range(0, 2) == 1);
        break;
      case 3:
      case 4:
        if (!o) continue;
        what = "set_parent of " + o->name();  // into its own subtree is refused
        o->set_parent(other, random.range(0, 2) == 1);
        break;
      case 5:
        // Copying a root can double the object count, so copying pauses above 120 to keep the walk
        // quick.
        if (!o || objects.size() > 120) continue;  // a copy takes the whole subtree
        what = "instantiate " + o->name();
        e.instantiate(*o, other);
        break;
      case 6:
        if (!o || objects.size() < 4) continue;
        what = "destroy " + o->name();
        e.destroy(*o);
        break;
      default:
        what = "a frame";
        world.frames(1);
        // Only steps 0, 97, 194, 291 and 388 can reload the scene, and only when the draw also
        // lands here.
        if (step % 97 == 0) {
          what = "a scene load";
          ASSERT_TRUE(world.load_text(kScene).ok);
        }
        break;
    }
    states.expect_in_step(what);
    // An ASSERT inside expect_in_step returns from that helper alone, so the walk has to stop
    // itself.
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SlotStateWalk, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8));

}  // namespace
}  // namespace bw::test
