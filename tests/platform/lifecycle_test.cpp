// The lifecycle of components as a table: what a game does to objects and components, and the
// hooks that it runs, in order, on the watched component.
#include "platform/detail/lifecycle.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/test_world.h"

namespace bw::test {
namespace {

// Points at the running test's own vector, and is null at other times, when a hook is dropped
// instead of written.
std::vector<std::string>* g_hooks = nullptr;

// Writes every hook it gets into the journal; `label` tells components apart once the fields
// are filled (`added` comes before that).
class Hooked : public Component {
 public:
  BW_CLASS(Hooked, Component);
  std::string label = "c";
  static void bind(Binder<Hooked>& b) { b.field("label", &Hooked::label); }
  void added() override { note("added"); }
  void awake() override { note("awake"); }
  void on_enable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override {
    // Only the first update of a component is written. A later frame therefore adds its "frame"
    // mark and nothing else, and the expected lists show when stepping begins, not how often it
    // happens.
    if (!updated_) note("update");
    updated_ = true;
  }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }

 private:
  void note(const std::string& hook) {
    // The label is read when the hook runs, so one component can appear under two names: in the
    // copy case below the source writes "c.added", then its label becomes "t" and the copy writes
    // "t.awake".
    if (g_hooks) g_hooks->push_back(label + "." + hook);
  }
  bool updated_ = false;
};

// Adds a watched component from its own `added`, as the drag components add their collider.
class AddsHooked : public Component {
 public:
  BW_CLASS(AddsHooked, Component);
  static void bind(Binder<AddsHooked>&) {}
  // Runs while the scene is still being loaded, so the new component joins an object whose own
  // components are just being set up.
  void added() override { object().add_component<Hooked>(); }
};

struct Case {
  const char* what;
  std::function<void(TestWorld&)> actions;
  std::vector<std::string> hooks;
};

// `frame` lines mark where a frame ran, so the journal shows which hooks wait for one.
void frame(TestWorld& w) {
  // The mark goes in before the frame runs, so whatever follows it in the journal happened in that
  // frame or later.
  g_hooks->push_back("frame");
  w.frames(1);
}

// The expected list is the whole journal of a case, so an extra hook fails it just as a missing
// one does.
const std::vector<Case> kCases = {
    {"added to an active object: created and enabled at once, started before the next step",
     [](TestWorld& w) {
       w.object("o").add_component<Hooked>();
       frame(w);
     },
     {"c.added", "c.awake", "c.enable", "frame", "c.start", "c.update"}},
    {"added to an inactive object: nothing but `added` until it is activated",
     [](TestWorld& w) {
       SceneObject& o = w.object("o");
       o.set_active(false);
       o.add_component<Hooked>();
       frame(w);
       o.set_active(true);
       frame(w);
     },
     {"c.added", "frame", "c.awake", "c.enable", "frame", "c.start", "c.update"}},
    {"deactivated and activated again: created and started once only",
     [](TestWorld& w) {
       SceneObject& o = w.object("o");
       o.add_component<Hooked>();
       frame(w);
       // Both switches happen between two frames. The disable and enable hooks run inside the
       // calls, before the second mark, and neither awake nor start comes again.
       o.set_active(false);
       o.set_active(true);
       frame(w);
     },
     {"c.added", "c.awake", "c.enable", "frame", "c.start", "c.update", "c.disable", "c.enable",
      "frame"}},
    {"disabled before its first frame: not started until enabled",
     [](TestWorld& w) {
       auto& c = w.object("o").add_component<Hooked>();
       // The enable hook has already run inside add_component, so this writes a disable. The start
       // then still has to wait for a frame after the component is enabled again.
       c.set_enabled(false);
       frame(w);
       c.set_enabled(true);
       frame(w);
     },
     {"c.added", "c.awake", "c.enable", "c.disable", "frame", "c.enable", "frame", "c.start",
      "c.update"}},
    {"removed: disabled and destroyed at once, no further step",
     [](TestWorld& w) {
       SceneObject& o = w.object("o");
       auto& c = o.add_component<Hooked>();
       frame(w);
       o.remove_component(c);
       frame(w);
     },
     {"c.added", "c.awake", "c.enable", "frame", "c.start", "c.update", "c.disable", "c.destroy",
      "frame"}},
    {"removed before it was ever created: no destroy hook",
     [](TestWorld& w) {
       SceneObject& o = w.object("o");
       o.set_active(false);
       auto& c = o.add_component<Hooked>();
       // The object was never active, so awake did not run, and the removal leaves out disable and
       // destroy. Activating the object afterwards finds nothing to create.
       o.remove_component(c);
       o.set_active(true);
       frame(w);
     },
     {"c.added", "frame"}},
    {"the parent destroyed: the child's component is disabled, then destroyed",
     [](TestWorld& w) {
       SceneObject& parent = w.object("p");
       w.object("o", &parent).add_component<Hooked>();
       frame(w);
       w.engine().destroy(parent);
       frame(w);
     },
     {"c.added", "c.awake", "c.enable", "frame", "c.start", "c.update", "c.disable", "c.destroy",
      "frame"}},
    {"moved under an inactive parent and back",
     [](TestWorld& w) {
       SceneObject& off = w.object("off");
       off.set_active(false);
       SceneObject& o = w.object("o");
       o.add_component<Hooked>();
       // The component's own enabled flag is untouched; the inactive parent alone disables it, and
       // moving back to the root enables it. Both happen before any frame, so start still runs
       // once.
       o.set_parent(&off);
       o.set_parent(nullptr);
       frame(w);
     },
     {"c.added", "c.awake", "c.enable", "c.disable", "c.enable", "frame", "c.start", "c.update"}},
    {"a copy: no `added`, created and enabled when it appears",
     [](TestWorld& w) {
       SceneObject& o = w.object("o");
       o.set_active(false);
       // The label changes after `added` has been written as "c", and the copy takes the changed
       // field with it. The source stays inactive, so each later hook belongs to the copy.
       o.add_component<Hooked>().label = "t";
       SceneObject& copy = w.engine().instantiate(o, nullptr);
       copy.set_active(true);
       frame(w);
     },
     {"c.added", "t.awake", "t.enable", "frame", "t.start", "t.update"}},
    {"a loaded scene: every component added, then every one created, then enabled",
     [](TestWorld& w) {
       // Both components report `added` as "c" because their fields are filled later. Awake,
       // enable, start and update then each pass over a and b before the next kind begins.
       auto r = w.load_text(R"({ "objects": [
         { "name": "a", "components": [ { "type": "Hooked", "label": "a" } ] },
         { "name": "b", "components": [ { "type": "Hooked", "label": "b" } ] } ] })");
       // A failed assertion only leaves this lambda; the test body goes on and compares the
       // journal as well.
       ASSERT_TRUE(r.ok);
       frame(w);
     },
     {"c.added", "c.added", "a.awake", "b.awake", "a.enable", "b.enable", "frame", "a.start",
      "b.start", "a.update", "b.update"}},
    {"a scene object disabled in the file: created, not enabled, not started",
     [](TestWorld& w) {
       auto r = w.load_text(R"({ "objects": [
         { "name": "a", "components": [ { "type": "Hooked", "enabled": false } ] } ] })");
       ASSERT_TRUE(r.ok);
       frame(w);
     },
     {"c.added", "c.awake", "frame"}},
    {"added by another component's `added` in a loaded scene: added once",
     [](TestWorld& w) {
       auto r = w.load_text(R"({ "objects": [
         { "name": "a", "components": [ { "type": "AddsHooked" } ] } ] })");
       ASSERT_TRUE(r.ok);
       frame(w);
     },
     {"c.added", "c.awake", "c.enable", "frame", "c.start", "c.update"}},
};

class LifecycleTest : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    // Runs once, before the first case. The types have to be registered before a scene text can
    // name them.
    TestWorld::default_config();
    Registry::global().add<Hooked>();
    Registry::global().add<AddsHooked>();
  }
  // Covers a test body that is left early, since the pointer would otherwise outlive the local
  // vector.
  void TearDown() override { g_hooks = nullptr; }
};

TEST_P(LifecycleTest, RunsTheHooksInOrder) {
  std::vector<std::string> hooks;
  {
    TestWorld world;
    g_hooks = &hooks;
    GetParam().actions(world);
    // Detached while the world still exists, so hooks run by its teardown at the closing brace
    // stay out of the comparison.
    g_hooks = nullptr;
  }
  EXPECT_EQ(hooks, GetParam().hooks) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Actions, LifecycleTest, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace bw::test
