/*
 * Checks coroutine sequences run by components: when they resume, how exactly their waits keep
 * time, and what ends them. TestStepper notes the clock time after each kind of wait, so the tests
 * can step frames and read off when a step ran. Counted lives inside the coroutine frames, so its
 * count tells whether a frame has been destroyed. The fixture registers the component class before
 * its first world exists and sets the count to zero before each test.
 */
#include <gtest/gtest.h>

#include "platform/detail/sequence_scheduler.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

// Counts live coroutine frames through an object that lives in each frame.
struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  // Copies count as well, because their destructors do; an uncounted copy would pull the total
  // below the number of live objects.
  Counted(const Counted&) { ++alive; }
  ~Counted() { --alive; }
};

class TestStepper : public Component {
 public:
  BW_CLASS(TestStepper, Component);
  std::vector<double> marks;
  bool flag = false;
  // Only Run is bound by name, so it is the one that send_message can start; the others are
  // started through start_sequence.
  static void bind(Binder<TestStepper>& b) { b.sequence("Run", &TestStepper::Run); }

  Sequence Run() {
    Counted c;
    marks.push_back(engine().clock().time());
    co_await wait(0.5);
    marks.push_back(engine().clock().time());
    co_await next_frame();
    marks.push_back(engine().clock().time());
    // The lambda holds a plain pointer to the component. That works because the sequence ends when
    // its component is removed or destroyed, so the condition is not asked afterwards.
    co_await until([this] { return flag; });
    marks.push_back(engine().clock().time());
    co_await wait_realtime(0.25);
    marks.push_back(engine().clock().time());
  }
  Sequence Forever() {
    Counted c;
    for (;;) co_await wait(1);
  }
  Sequence SelfDeactivating() {
    Counted c;
    co_await wait(0.1);
    // The coroutine is still executing here, so its frame can't be freed until it gives up
    // control: the mark -1 is still written, and the next co_await is where it ends.
    object().set_active(false);  // ends this very sequence while it runs
    marks.push_back(-1);
    co_await wait(0.1);
    marks.push_back(-2);
  }
};

struct SequenceTest : ::testing::Test {
  // Runs once for the suite, before the first fixture and its world are built.
  static void SetUpTestSuite() {
    TestWorld::default_config();
    Registry::global().add<TestStepper>();
  }
  void SetUp() override { Counted::alive = 0; }
  TestWorld world;
  double step = 1.0 / 60.0;
};

TEST_F(SequenceTest, FirstStepRunsAtOnceAndWaitsResumeInTheirFrame) {
  TestStepper& s = world.object("S").add_component<TestStepper>();
  world.frames(1);
  const double t0 = world.time();
  // Run goes as far as its first co_await inside this call, so the first mark is there without a
  // frame being stepped.
  s.start_sequence(s.Run());
  ASSERT_EQ(s.marks.size(), 1u);
  EXPECT_DOUBLE_EQ(s.marks[0], t0);
  world.frames(29);
  EXPECT_EQ(s.marks.size(), 1u);  // 0.5 s is 30 frames: not yet
  world.frames(1);
  ASSERT_EQ(s.marks.size(), 2u);
  EXPECT_NEAR(s.marks[1] - t0, 0.5, 1e-9);
  world.frames(1);
  ASSERT_EQ(s.marks.size(), 3u);
  EXPECT_NEAR(s.marks[2] - s.marks[1], step, 1e-9);
  world.frames(5);
  EXPECT_EQ(s.marks.size(), 3u);  // waiting for the flag
  s.flag = true;
  world.frames(1);
  ASSERT_EQ(s.marks.size(), 4u);
  // 0.25 s is 15 frames. This wait runs on real time, so the check below allows half a step either
  // way.
  world.seconds(0.25);
  ASSERT_EQ(s.marks.size(), 5u);
  EXPECT_NEAR(s.marks[4] - s.marks[3], 0.25, step / 2);
  EXPECT_EQ(Counted::alive, 0);
}

// Counts 600 waits of 0.1 s.
struct TestTicker : Component {
  BW_CLASS(TestTicker, Component);
  int ticks = 0;
  Sequence Tick() {
    for (int i = 0; i < 600; ++i) {
      co_await wait(0.1);
      ++ticks;
    }
  }
};

// Each wait is 6 frames, so tick 599 falls on frame 3594 and tick 600 on frame 3600. If each wait
// were measured from the frame that resumed it, small rounding errors could push a tick to the
// next frame and the delays would add up.
TEST_F(SequenceTest, WaitsDoNotDriftOverManyRounds) {
  // 600 waits of 0.1 s end at exactly 60 s (3600 frames), not a frame later.
  Registry::global().add<TestTicker>();
  TestTicker& t = world.object("T").add_component<TestTicker>();
  world.frames(1);
  t.start_sequence(t.Tick());
  world.frames(3599);
  EXPECT_EQ(t.ticks, 599);
  world.frames(1);
  EXPECT_EQ(t.ticks, 600);
}

TEST_F(SequenceTest, SequencesEndWithTheirOwner) {
  struct Case {
    const char* name;
    std::function<void(TestWorld&, SceneObject&, TestStepper&)> end;
  };
  // Each case ends the owner in a different way; the parent case shows that an object inactive
  // only through its parent counts too.
  std::vector<Case> cases = {
      {"destroyed", [](TestWorld& w, SceneObject& o, TestStepper&) { w.engine().destroy(o); }},
      {"deactivated", [](TestWorld&, SceneObject& o, TestStepper&) { o.set_active(false); }},
      {"parent deactivated",
       [](TestWorld&, SceneObject& o, TestStepper&) { o.parent()->set_active(false); }},
      {"component removed",
       [](TestWorld&, SceneObject& o, TestStepper& s) { o.remove_component(s); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& parent = world.object("P");
    SceneObject& o = world.object("S", &parent);
    TestStepper& s = o.add_component<TestStepper>();
    world.frames(1);
    s.start_sequence(s.Forever());
    s.start_sequence(s.Forever());
    EXPECT_EQ(Counted::alive, 2);
    c.end(world, o, s);
    EXPECT_EQ(Counted::alive, 0);  // frames destroyed at once
    // Steps on after the frames are gone, so a wait still queued for one of them would come due or
    // be visited here.
    world.frames(2);
    // The world is shared by the cases, so the pair of objects is cleared before the next case
    // makes new ones with the same names.
    world.engine().destroy(parent);
  }
}

// 0.55 s is 33 frames: the marks come at the start, at frame 30 and at frame 31, and then Run
// waits for the flag. Disabling is weaker than deactivating, which ends sequences.
TEST_F(SequenceTest, DisablingTheComponentKeepsItsSequencesRunning) {
  TestStepper& s = world.object("S").add_component<TestStepper>();
  world.frames(1);
  s.start_sequence(s.Run());
  s.set_enabled(false);
  world.seconds(0.55);
  EXPECT_EQ(s.marks.size(), 3u);
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsObjectEndsAtThatPoint) {
  TestStepper& s = world.object("S").add_component<TestStepper>();
  world.frames(1);
  s.start_sequence(s.SelfDeactivating());
  world.seconds(0.5);
  EXPECT_EQ(s.marks, (std::vector<double>{-1}));  // the step finishes, the next never comes
  EXPECT_EQ(Counted::alive, 0);
}

TEST_F(SequenceTest, SequenceStartedByNameAndRefusedOnAnInactiveObject) {
  SceneObject& o = world.object("S");
  TestStepper& s = o.add_component<TestStepper>();
  world.frames(1);
  EXPECT_TRUE(send_message(o, "Run"));
  EXPECT_EQ(s.marks.size(), 1u);
  o.set_active(false);
  s.start_sequence(s.Run());
  // Covers both sequences: the one started by name ended when the object was deactivated, and the
  // refused one is not left waiting at its first co_await.
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_TRUE(world.logged("sequence of TestStepper not started: 'S' is inactive"));
}

}  // namespace
}  // namespace bw::test
