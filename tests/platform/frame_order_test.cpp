// The order of the steps in one frame. Every step is armed so that it acts in the same frame,
// and each leaves a line in a journal as it runs; the journal must read as the table, so
// swapping any two steps of Engine::frame fails here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/ads_service.h"
#include "platform/fluent.h"
#include "platform/physics.h"
#include "platform/tween.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

// What happened so far in the frame. Steps that call no component (queued input, fluent
// tweens) are seen by the next entry: a watch notes them when their effect first shows.
struct Journal {
  std::vector<std::string> lines;
  std::vector<std::pair<std::string, std::function<bool()>>> watches;
  void note(const std::string& what) {
    for (auto it = watches.begin(); it != watches.end();) {
      if (it->second()) {
        lines.push_back(it->first);
        it = watches.erase(it);
      } else {
        ++it;
      }
    }
    lines.push_back(what);
  }
};

Journal* g_journal = nullptr;

// Notes the one hook its role names.
class FrameProbe : public Component {
 public:
  BW_CLASS(FrameProbe, Component);
  std::string role;
  static void bind(Binder<FrameProbe>& b) {
    b.field("role", &FrameProbe::role).op("Noted", &FrameProbe::Noted);
  }
  ~FrameProbe() override { hook("frame end"); }
  void awake() override { hook("load"); }
  void start() override { hook("start"); }
  void update() override { hook("update"); }
  void on_trigger_enter(Collider&) override { hook("physics"); }
  void on_pointer_down(const PointerEvent&) override { hook("pointer"); }
  void on_destroy() override { hook("delayed destroy"); }
  void Noted() { hook(role); }  // tween completion calls and animation events
  Sequence Resume() {
    co_await next_frame();
    hook("sequence");
  }

 private:
  void hook(const std::string& what) {
    if (g_journal && role == what) g_journal->note(what);
  }
};

struct FrameOrderTest : ::testing::Test {
  static void SetUpTestSuite() {
    TestWorld::default_config();
    Registry::global().add<FrameProbe>();
  }
  void TearDown() override { g_journal = nullptr; }

  // The scene whose load is watched: one probe that notes its creation. It lives in a folder
  // of its own, as no shipped binary knows the probe class.
  static EngineConfig probe_scene_config() {
    const auto dir =
        std::filesystem::temp_directory_path() / ("bw-frame-order-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "FrameOrderProbe.json") << R"({ "objects": [ { "name": "loaded",
      "components": [ { "type": "FrameProbe", "role": "load" } ] } ] })";
    EngineConfig config = TestWorld::default_config();
    config.scene_dirs.push_back(dir.string());
    return config;
  }
  ~FrameOrderTest() override {
    std::filesystem::remove_all(std::filesystem::path(world.engine().config().scene_dirs.back()));
  }

  TestWorld world{probe_scene_config()};
  Journal journal;

  FrameProbe& probe(const std::string& role, Vec3 at = {}) {
    SceneObject& o = world.object(role);
    o.transform().set_position(at);
    world.engine().keep_across_scenes(o);
    auto& p = o.add_component<FrameProbe>();
    p.role = role;
    return p;
  }
  void keep(std::string_view name) { world.engine().keep_across_scenes(world.get(name)); }
};

using Arm = std::function<void(FrameOrderTest&)>;

// Each step of the frame, in order, with what makes it act in the next frame.
const std::vector<std::pair<std::string, Arm>> kFrame = {
    {"input",
     [](FrameOrderTest& t) {
       Input& input = t.world.engine().service<Input>();
       t.journal.watches.push_back({"input", [&input] { return input.pointer_went_down(); }});
     }},
    {"ads",
     [](FrameOrderTest& t) {
       AdsService& ads = t.world.engine().service<AdsService>();
       LocalAdsSettings quick;
       quick.latency = 0;
       ads.configure(quick);
       static std::shared_ptr<InterstitialAd> ad;
       static Subscription loaded;
       ad = ads.mobile_ads().create_interstitial("probe");
       loaded = ad->loaded().subscribe([] {
         if (g_journal) g_journal->note("ads");
       });
       ad->load({});
     }},
    {"load", [](FrameOrderTest& t) { t.world.engine().load_scene("FrameOrderProbe"); }},
    {"start", [](FrameOrderTest& t) { t.probe("start"); }},
    {"physics",
     [](FrameOrderTest& t) {
       FrameProbe& p = t.probe("physics", {20, 0, 0});
       p.object().add_component<BoxCollider>().isTrigger = true;
       SceneObject& other = t.world.object("other", &p.object());
       other.add_component<BoxCollider>();
     }},
    {"pointer",
     [](FrameOrderTest& t) {
       t.world.camera();
       t.keep("Main Camera");
       t.probe("pointer", {1, 1, 0}).object().add_component<BoxCollider>();
       t.world.press({1, 1});
     }},
    {"update", [](FrameOrderTest& t) { t.probe("update"); }},
    {"sequence",
     [](FrameOrderTest& t) {
       FrameProbe& p = t.probe("sequence");
       p.start_sequence(p.Resume());
     }},
    {"delayed destroy",
     [](FrameOrderTest& t) {
       t.world.engine().destroy(t.probe("delayed destroy").object(), 1e-6);
     }},
    {"tween",
     [](FrameOrderTest& t) {
       FrameProbe& p = t.probe("tween");
       TweenRequest r;
       r.value = Vec3{-20, 0, 0};
       r.time = 1e-4f;
       r.on_complete = "Noted";
       add_tween(p.object(), r);
     }},
    {"fluent",
     [](FrameOrderTest& t) {
       SceneObject& o = t.world.object("fluent");
       t.world.engine().keep_across_scenes(o);
       t.world.engine().service<FluentTweens>().move_y(o, 30, 1e-4f);
       t.journal.watches.push_back({"fluent", [&o] { return o.transform().position().y > 29; }});
     }},
    {"animator",
     [](FrameOrderTest& t) {
       auto r = t.world.load_text(R"({ "objects": [ { "name": "animator", "components": [
         { "type": "FrameProbe", "role": "animator" },
         { "type": "Animator", "states": [ { "name": "Go", "clip": { "length": 1,
           "events": [ { "time": 0, "call": "Noted" } ] } } ] } ] } ] })");
       ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
       t.keep("animator");
     }},
    {"frame end",
     [](FrameOrderTest& t) {
       FrameProbe& p = t.probe("frame end");
       p.object().remove_component(p);
     }},
};

TEST_F(FrameOrderTest, EveryStepActsInItsPlaceInTheFrame) {
  std::vector<std::string> want;
  for (const auto& [step, arm] : kFrame) {
    arm(*this);
    want.push_back(step);
  }
  g_journal = &journal;
  world.frames(1);
  g_journal = nullptr;
  EXPECT_EQ(journal.lines, want);
}

}  // namespace
}  // namespace bw::test
