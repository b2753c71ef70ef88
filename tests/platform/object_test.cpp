/*
 * Checks objects and components through a real test world: handles that turn null, the order of
 * lifecycle hooks, messages and delayed calls by name, copies of templates, and transforms under
 * parents. Small components write what happens to them into one shared journal, and the tests
 * compare it after driving the world by frames or seconds. Calls such as set_active and destroy
 * run their hooks at once, while start, update and delayed work wait for the world to advance. The
 * fixture gives each test its own world and an empty journal.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace bw::test {
namespace {

// Records every hook it sees into a shared journal.
std::vector<std::string>& journal() {
  // One list for the whole program, so entries from an earlier test, or from the end of its world,
  // stay until SetUp clears them.
  static std::vector<std::string> j;
  return j;
}

class TestRecorder : public Component {
 public:
  BW_CLASS(TestRecorder, Component);
  std::string label = "r";
  // Bound as a field, so a scene text can fill it with a path and a copy can carry it over.
  Ref<SceneObject> other;
  static void bind(Binder<TestRecorder>& b) {
    b.field("label", &TestRecorder::label)
        .field("other", &TestRecorder::other)
        .op("Ping", &TestRecorder::Ping)
        .op("PingInt", &TestRecorder::PingInt);
  }
  void awake() override { journal().push_back(label + ".awake"); }
  void on_enable() override { journal().push_back(label + ".enable"); }
  void start() override { journal().push_back(label + ".start"); }
  // Only counted, so the journals do not depend on how many frames a test runs.
  void update() override { ++updates; }
  void on_disable() override { journal().push_back(label + ".disable"); }
  void on_destroy() override { journal().push_back(label + ".destroy"); }
  void Ping() { journal().push_back(label + ".Ping"); }
  void PingInt(int n) { journal().push_back(label + ".PingInt " + std::to_string(n)); }
  int updates = 0;
};

// A second class answering the same message name, to see delivery to several components.
class TestEcho : public Component {
 public:
  BW_CLASS(TestEcho, Component);
  static void bind(Binder<TestEcho>& b) { b.op("Ping", &TestEcho::Ping); }
  void Ping() { journal().push_back("echo.Ping"); }
};

// In its frame step, opens an inactive pop-up (its components are queued to start) and takes
// the pop-up's recorder, or the whole pop-up, away again in the same step.
class TestPopUpCloser : public Component {
 public:
  BW_CLASS(TestPopUpCloser, Component);
  Ref<SceneObject> pop_up;
  bool destroy_object = false;
  static void bind(Binder<TestPopUpCloser>&) {}
  void update() override {
    SceneObject* p = pop_up.get();
    if (!p) return;
    // Cleared before anything else happens, so the closer acts in one frame only and later updates
    // return early.
    pop_up = nullptr;
    // Runs awake and enable inside the call and leaves start pending, which is the state the
    // removal below has to deal with.
    p->set_active(true);
    if (destroy_object)
      engine().destroy(*p);
    else
      p->remove_component(*p->get_component<TestRecorder>());
  }
};

struct ObjectTest : ::testing::Test {
  static void SetUpTestSuite() {
    TestWorld::default_config();
    Registry::global().add<TestRecorder>();
    Registry::global().add<TestEcho>();
    Registry::global().add<TestPopUpCloser>();
  }
  // The world member is built before this runs, so anything its construction wrote is dropped as
  // well.
  void SetUp() override { journal().clear(); }
  TestWorld world;
};

TEST_F(ObjectTest, HandlesReadNullOnceTheTargetIsDestroyed) {
  SceneObject& o = world.object("Bunny");
  TestRecorder& r = o.add_component<TestRecorder>();
  Ref<SceneObject> obj = o.ref();
  Ref<TestRecorder> comp(&r);
  ASSERT_TRUE(obj && comp);
  world.engine().destroy(o);
  // The handles read null straight after destroy, although the memory is only freed at the end of
  // the frame.
  EXPECT_FALSE(obj);
  EXPECT_FALSE(comp);
  world.frames(1);  // freed at the end of the frame; a new object may take the slot
  SceneObject& fresh = world.object("Fresh");
  EXPECT_FALSE(obj);
  // If the new object took over the freed slot, a handle that looked only at the slot would find
  // it. The old handle has to tell the two apart.
  EXPECT_NE(obj.get(), &fresh);
}

TEST_F(ObjectTest, RemovedComponentReadsNullButItsObjectLives) {
  SceneObject& o = world.object("Bunny");
  Ref<TestRecorder> comp(&o.add_component<TestRecorder>());
  o.remove_component(*comp);
  EXPECT_FALSE(comp);
  EXPECT_EQ(o.get_component<TestRecorder>(), nullptr);
  world.frames(1);
  EXPECT_TRUE(o.ref());
}

TEST_F(ObjectTest, SceneLoadCreatesEveryComponentBeforeAnyStarts) {
  auto result = world.load_text(R"({"objects": [
    {"name": "A", "components": [{"type": "TestRecorder", "label": "a"}]},
    {"name": "B", "components": [{"type": "TestRecorder", "label": "b"}],
     "children": [{"name": "C", "components": [{"type": "TestRecorder", "label": "c"}]}]}
  ]})");
  ASSERT_TRUE(result.ok);
  world.frames(1);
  // Children follow their parent in file order, giving a, b, c. Each phase covers all three before
  // the next begins, so a start can rely on every other component having been created.
  std::vector<std::string> expected = {"a.awake",  "b.awake", "c.awake", "a.enable", "b.enable",
                                       "c.enable", "a.start", "b.start", "c.start"};
  EXPECT_EQ(journal(), expected);
}

TEST_F(ObjectTest, InactiveObjectKeepsItsFieldsAndIsCreatedOnActivation) {
  SceneObject& o = world.object("Customer");
  o.set_active(false);
  TestRecorder& r = o.add_component<TestRecorder>();
  // Set while the object is inactive, so awake already sees this label and writes it.
  r.label = "set-before";
  world.frames(2);
  EXPECT_TRUE(journal().empty());
  o.set_active(true);
  // No frame has run since the activation; both hooks came from the set_active call itself.
  EXPECT_EQ(journal(), (std::vector<std::string>{"set-before.awake", "set-before.enable"}));
  world.frames(1);
  EXPECT_EQ(journal().back(), "set-before.start");
  // The start and the first update happen in the same frame.
  EXPECT_EQ(r.updates, 1);
}

TEST_F(ObjectTest, ComponentAddedAtRunTimeIsCreatedAtOnceAndStartedBeforeTheNextStep) {
  SceneObject& o = world.object("Bunny");
  world.frames(1);
  TestRecorder& r = o.add_component<TestRecorder>();
  EXPECT_EQ(journal(), (std::vector<std::string>{"r.awake", "r.enable"}));
  EXPECT_FALSE(r.started());
  world.frames(1);
  EXPECT_TRUE(r.started());
  EXPECT_EQ(r.updates, 1);
}

// The frame's end frees what was taken away; the frames after it must not reach it (the
// address sanitizer reports any write to it).
TEST_F(ObjectTest, AComponentQueuedToStartAndTakenAwayInTheSameFrameIsNeverTouchedAgain) {
  // Both rounds share one world, so each destroys what it made before the next begins.
  for (bool destroy_object : {false, true}) {
    SCOPED_TRACE(destroy_object ? "object destroyed" : "component removed");
    journal().clear();
    SceneObject& pop_up = world.object("PopUp");
    pop_up.set_active(false);
    pop_up.add_component<TestRecorder>().label = "pop";
    Ref<SceneObject> pop_up_ref = pop_up.ref();
    SceneObject& button = world.object("Button");
    auto& closer = button.add_component<TestPopUpCloser>();
    closer.pop_up = pop_up_ref;
    closer.destroy_object = destroy_object;
    // The first frame opens and takes away the pop-up. The two after it would start or update the
    // component if it were still queued.
    world.frames(3);
    // There is no "pop.start": the removal came before the queued start could run. Disable and
    // destroy do run, since awake and enable had.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"pop.awake", "pop.enable", "pop.disable", "pop.destroy"}));
    EXPECT_EQ(pop_up_ref.get() != nullptr, !destroy_object);
    world.engine().destroy(button);
    if (SceneObject* left = pop_up_ref.get()) world.engine().destroy(*left);
  }
}

TEST_F(ObjectTest, DeactivatingAParentDisablesTheSubtreeAndStopsFrameSteps) {
  SceneObject& parent = world.object("Parent");
  SceneObject& child = world.object("Child", &parent);
  TestRecorder& r = child.add_component<TestRecorder>();
  world.frames(1);
  parent.set_active(false);
  EXPECT_FALSE(child.active_in_hierarchy());
  // The child's own flag keeps its value, which is how it comes back when the parent is activated
  // again.
  EXPECT_TRUE(child.active_self());
  EXPECT_EQ(journal().back(), "r.disable");
  int before = r.updates;
  world.frames(3);
  EXPECT_EQ(r.updates, before);
  parent.set_active(true);
  EXPECT_EQ(journal().back(), "r.enable");
}

TEST_F(ObjectTest, DestroyRunsDisableThenDestroyOnceForTheWholeSubtree) {
  SceneObject& parent = world.object("Parent");
  parent.add_component<TestRecorder>().label = "p";
  world.object("Child", &parent).add_component<TestRecorder>().label = "c";
  world.frames(1);
  journal().clear();
  world.engine().destroy(parent);
  // Destroying an object that is already on its way out must add no second set of hooks.
  world.engine().destroy(parent);
  // The whole subtree is disabled before any of it is destroyed, with the parent ahead of the
  // child in both passes.
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"p.disable", "c.disable", "p.destroy", "c.destroy"}));
  EXPECT_EQ(world.find("Child"), nullptr);
}

TEST_F(ObjectTest, DelayedDestroyHappensAtItsTime) {
  SceneObject& o = world.object("Bunny");
  Ref<SceneObject> ref = o.ref();
  world.engine().destroy(o, 0.5);
  // The two checks fall at 0.45 and 0.55 seconds, on either side of the 0.5 second delay.
  world.seconds(0.45);
  EXPECT_TRUE(ref);
  world.seconds(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(ObjectTest, FindSeesOnlyActiveObjectsByExactName) {
  SceneObject& a = world.object("it-1");
  // Its name begins with the name looked up, so a search by prefix could return the wrong object.
  world.object("it-1 (1)");
  EXPECT_EQ(world.find("it-1"), &a);
  a.set_active(false);
  EXPECT_EQ(world.find("it-1"), nullptr);
  EXPECT_EQ(world.find("it-"), nullptr);
}

TEST_F(ObjectTest, MessagesReachEveryComponentThatHandlesThem) {
  SceneObject& o = world.object("Target");
  o.add_component<TestRecorder>();
  o.add_component<TestEcho>();
  world.frames(1);
  journal().clear();
  EXPECT_TRUE(send_message(o, "Ping"));
  // One component that handles the name is enough for a true result; the echo has no such method
  // and is passed over.
  EXPECT_TRUE(send_message(o, "PingInt", 3));
  EXPECT_EQ(journal(), (std::vector<std::string>{"r.Ping", "echo.Ping", "r.PingInt 3"}));
  EXPECT_FALSE(send_message(o, "Nobody"));
  // Sent twice on purpose: both calls return false, but the warning is logged only once.
  EXPECT_FALSE(send_message(o, "Nobody"));
  EXPECT_EQ(world.log_count("message 'Nobody' to 'Target' has no receiver"), 1);
}

TEST_F(ObjectTest, NamedCallRunsAfterItsDelayAndNotAfterDestruction) {
  SceneObject& a = world.object("A");
  TestRecorder& ra = a.add_component<TestRecorder>();
  ra.label = "a";
  SceneObject& b = world.object("B");
  TestRecorder& rb = b.add_component<TestRecorder>();
  rb.label = "b";
  world.frames(1);
  journal().clear();
  ra.invoke("Ping", 1.0);
  rb.invoke("Ping", 1.0);
  world.seconds(0.95);
  EXPECT_TRUE(journal().empty());
  world.engine().destroy(b);
  // Drops the disable and destroy entries that the destruction of b has just written, leaving only
  // the delayed calls to be seen.
  journal().clear();
  // Brings the time to 1.05 seconds, past the delay of both calls, yet only the one on the living
  // object runs.
  world.seconds(0.1);
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.Ping"}));
}

TEST_F(ObjectTest, CopyOfATemplatePointsInsideReferencesAtItsOwnObjects) {
  auto result = world.load_text(R"({
    "templates": [{"name": "Panel", "active": true, "children": [
      {"name": "Inner"},
      {"name": "Holder", "components": [{"type": "TestRecorder", "other": "../Inner"}]}]}],
    "objects": [{"name": "Outside", "id": "outside"}]
  })");
  ASSERT_TRUE(result.ok) << result.errors.front();
  world.frames(1);
  SceneObject* tmpl = nullptr;
  // Templates are listed among the roots, although find does not see them.
  for (SceneObject* r : world.engine().roots())
    if (r->is_template()) tmpl = r;
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(world.find("Inner"), nullptr);  // templates are out of the scene

  SceneObject& parent = world.get("Outside");
  SceneObject& copy = world.engine().instantiate(*tmpl, &parent);
  SceneObject* inner = copy.find_child("Inner");
  TestRecorder* holder = copy.find_child("Holder")->get_component<TestRecorder>();
  ASSERT_TRUE(inner && holder);
  // The reference has to lead to the copy's own Inner. Carried over unchanged, it would still
  // point into the template.
  EXPECT_EQ(holder->other.get(), inner);
  EXPECT_TRUE(copy.active_in_hierarchy());
  EXPECT_EQ(copy.parent(), &parent);
}

TEST_F(ObjectTest, ReparentingKeepsTheWorldPosition) {
  SceneObject& a = world.object("A");
  a.transform().set_position({2, 0, 0});
  a.transform().set_local_scale({2, 2, 1});
  SceneObject& b = world.object("B");
  b.transform().set_position({3, 1, 0});
  // The local position is worked out anew from the parent: (3 - 2) / 2 gives x = 0.5, so the world
  // position stays at 3.
  b.set_parent(&a);
  Vec3 p = b.transform().position();
  EXPECT_NEAR(p.x, 3, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  EXPECT_NEAR(b.transform().local_position().x, 0.5, 1e-5);
}

TEST_F(ObjectTest, WorldRotationComposesThroughParents) {
  SceneObject& a = world.object("A");
  a.transform().set_local_euler_angles({0, 0, 90});
  SceneObject& b = world.object("B", &a);
  b.transform().set_local_position({1, 0, 0});
  // A quarter turn about z takes the child's offset (1, 0, 0) to (0, 1, 0), and the child takes on
  // the parent's 90 degrees.
  Vec3 p = b.transform().position();
  EXPECT_NEAR(p.x, 0, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  EXPECT_NEAR(b.transform().euler_angles().z, 90, 1e-3);
}

}  // namespace
}  // namespace bw::test
