/*
 * Runs a sprite button through whole presses: the pointer goes down, the button grows, a message
 * and a sound follow, and a release on the button sends the second message. A test receiver
 * records the messages, and the audio service supplies the clip names in the order played. A press
 * is spread over time, so many tests let a second pass before they compare; checking sooner could
 * see a press that is half done. Fields are set after the button is added and before the first
 * frame, in which it starts.
 */
#include "input/sprite_button.h"

#include <gtest/gtest.h>

#include "platform/physics.h"
#include "support/test_world.h"

namespace bw::test {
namespace {

// The receiver of a button's messages: records "Down", "Up" and "Up(n)".
class SpriteButtonTestTarget : public Component {
 public:
  BW_CLASS(SpriteButtonTestTarget, Component);
  std::vector<std::string> calls;
  static void bind(Binder<SpriteButtonTestTarget>& b) {
    // OnClickBunyBtn is bound twice, once without an argument and once with an int, so the record
    // shows which form the button sent.
    b.op("OnDown", &SpriteButtonTestTarget::OnDown)
        .op("OnClickBunyBtn", &SpriteButtonTestTarget::Up)
        .op("OnClickBunyBtn", &SpriteButtonTestTarget::UpWith);
  }
  void OnDown() { calls.push_back("Down"); }
  void Up() { calls.push_back("Up"); }
  void UpWith(int n) { calls.push_back("Up(" + std::to_string(n) + ")"); }
};

class SpriteButtonTest : public ::testing::Test {
 protected:
  SpriteButtonTest() {
    Registry::global().add<SpriteButtonTestTarget>();
    world.camera();
    target = &world.object("Manager").add_component<SpriteButtonTestTarget>();
  }

  SpriteButton& button(std::string name = "Button", Vec3 at = {}) {
    SceneObject& o = world.object(std::move(name));
    o.transform().set_position(at);
    SpriteButton& b = o.add_component<SpriteButton>();
    b.targetObject = target->object().ref();
    b.ActionDown = "OnDown";
    b.ActionUp = "OnClickBunyBtn";
    b.buttonDownSound = AudioClip::named("btn_down");
    b.buttonUpSound = AudioClip::named("btn_up");
    b.buttonPressedSound = AudioClip::named("btn_pressed");
    return b;
  }

  std::vector<std::string> clips() {
    std::vector<std::string> out;
    for (const PlayedSound& p : world.engine().service<Audio>().played()) out.push_back(p.clip);
    return out;
  }

  TestWorld world;
  SpriteButtonTestTarget* target = nullptr;
};

TEST_F(SpriteButtonTest, StartAddsAThinBoxColliderAndAQuietAudioSource) {
  SpriteButton& b = button();
  b.transform().set_local_scale({2, 3, 1});
  world.frames(1);
  auto* box = b.object().get_component<BoxCollider>();
  ASSERT_NE(box, nullptr);
  // The object is scaled to (2, 3, 1), yet the size is still (1, 1, 0.2): it does not take in the
  // scale.
  EXPECT_EQ(box->size, (Vec3{1, 1, 0.2f}));
  auto* source = b.object().get_component<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_FALSE(source->playOnAwake);
}

TEST_F(SpriteButtonTest, ACoveredButtonDoesNotPress) {
  button();
  SceneObject& cover = world.object("Cover");
  // A box one unit wide here covers x from -0.2 to 0.8 at a lower z, in front of the button. A tap
  // at 0 meets it, one at -0.4 does not.
  cover.transform().set_position({0.3f, 0, -1});
  cover.add_component<BoxCollider>();
  world.frames(1);
  world.tap({0, 0});
  world.seconds(1);
  EXPECT_TRUE(target->calls.empty());
  EXPECT_TRUE(clips().empty());

  world.tap({-0.4f, 0.4f});  // the part of the button the cover leaves free
  world.seconds(1);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Down", "Up"}));
}

TEST_F(SpriteButtonTest, AColliderBehindTheButtonDoesNotCoverIt) {
  button();
  SceneObject& behind = world.object("Behind");
  behind.transform().set_position({0, 0, 2});
  behind.add_component<BoxCollider>();
  world.frames(1);
  world.tap({0, 0});
  world.seconds(1);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Down", "Up"}));
}

struct MessageCase {
  const char* name;
  int itemNumber;
  const char* ActionUp;
  std::vector<std::string> calls;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one in SpriteButtonTest.
class SpriteButtonMessages : public SpriteButtonTest,
                             public ::testing::WithParamInterface<MessageCase> {};

TEST_P(SpriteButtonMessages, ACompletedPressSendsItsMessages) {
  const MessageCase& c = GetParam();
  SpriteButton& b = button();
  b.itemNumber = c.itemNumber;
  b.ActionUp = c.ActionUp;
  world.frames(1);
  world.tap({0, 0});
  world.seconds(1);
  EXPECT_EQ(target->calls, c.calls);
  // The pressed sound plays with or without a message.
  EXPECT_EQ(clips(), (std::vector<std::string>{"btn_down", "btn_pressed"}));
}

INSTANTIATE_TEST_SUITE_P(
    SpriteButton, SpriteButtonMessages,
    ::testing::Values(MessageCase{"WithItemNumber", 3, "OnClickBunyBtn", {"Down", "Up(3)"}},
                      MessageCase{"WithoutItemNumber", 0, "OnClickBunyBtn", {"Down", "Up"}},
                      MessageCase{"NoReleaseMessage", 3, "", {"Down"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteButtonTest, SlidingOffAndBackOnPlaysUpThenDownAndStillCompletes) {
  button();
  world.frames(1);
  world.press({0, 0});
  // Gives the button time to grow: until then the press has not begun, and the slide would come
  // too early.
  world.seconds(0.2);
  world.move({3, 0});
  world.seconds(0.2);
  world.move({0.1f, 0.1f});
  world.seconds(0.2);
  world.release();
  world.seconds(1);
  EXPECT_EQ(clips(), (std::vector<std::string>{"btn_down", "btn_up", "btn_down", "btn_pressed"}));
  // Sliding back replays the down sound but sends no second OnDown; the receiver gets one Down and
  // one Up for the whole press.
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Down", "Up"}));
}

TEST_F(SpriteButtonTest, AReleaseOffTheButtonSendsNothingAndPlaysNoPressedSound) {
  button();
  world.frames(1);
  world.drag({0, 0}, {3, 0});
  world.seconds(1);
  // Down was sent when the press began and is not taken back, so a receiver can get a Down with no
  // Up after it.
  EXPECT_EQ(target->calls, std::vector<std::string>{"Down"});
  EXPECT_EQ(clips(), (std::vector<std::string>{"btn_down", "btn_up"}));
}

TEST_F(SpriteButtonTest, TheButtonGrowsWhileHeldAndShrinksBack) {
  SpriteButton& b = button();
  b.transform().set_local_scale({2, 2, 1});
  world.frames(1);
  world.press({0, 0});
  world.frames(1);
  EXPECT_TRUE(target->calls.empty());  // the press begins once grown
  world.seconds(0.2);
  EXPECT_EQ(target->calls, std::vector<std::string>{"Down"});
  // Growth is relative to the object's own scale: 2 times 1.1 is 2.2.
  EXPECT_NEAR(b.transform().local_scale().x, 2.2f, 1e-5);
  world.release();
  world.seconds(0.2);
  EXPECT_NEAR(b.transform().local_scale().x, 2.0f, 1e-5);
}

TEST_F(SpriteButtonTest, WithTargetScaleOneThePressBeginsInThePressFrameWithoutScaling) {
  SpriteButton& b = button();
  // A factor of 1 leaves nothing to grow, so no waiting is needed: one frame after the press
  // brings Down and one after the release brings Up.
  b.targetScale = 1;
  b.transform().set_local_scale({2, 2, 1});
  world.frames(1);
  world.press({0, 0});
  world.frames(1);
  EXPECT_EQ(target->calls, std::vector<std::string>{"Down"});
  EXPECT_EQ(b.transform().local_scale(), (Vec3{2, 2, 1}));
  world.release();
  world.frames(1);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Down", "Up"}));
}

TEST_F(SpriteButtonTest, ADisabledButtonIgnoresPressesUntilEnabledAgain) {
  SpriteButton& b = button();
  world.frames(1);
  b.set_enabled(false);
  world.tap({0, 0});
  world.seconds(1);
  EXPECT_TRUE(target->calls.empty());
  // The tap made while disabled must not be kept for later; after enabling, one tap gives exactly
  // one Down and one Up.
  b.set_enabled(true);
  world.tap({0, 0});
  world.seconds(1);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Down", "Up"}));
}

TEST_F(SpriteButtonTest, NoSecondPressStartsWhileOneRuns) {
  button();
  world.frames(1);
  world.tap({0, 0});
  // The second tap falls in the wait that follows the first. It is dropped, not queued, so even a
  // second later there is one pair of messages.
  world.frames(3);  // inside the pressed wait
  world.tap({0, 0});
  world.seconds(1);
  EXPECT_EQ(target->calls, (std::vector<std::string>{"Down", "Up"}));
}

TEST_F(SpriteButtonTest, TheSharedParticleJumpsToEachPressedButton) {
  SceneObject& particle = world.object("BtnParticel");
  particle.add_component<ParticleSystem>();
  button("Left", {-3, 0, 0});
  button("Right", {3, 1, 0});
  world.frames(1);
  // One lookup by name for each of the two buttons, already done after the first frame and before
  // either is pressed.
  EXPECT_EQ(world.log_count("Find"), 2);
  world.tap({-3, 0});
  world.seconds(1);
  EXPECT_EQ(particle.transform().position(), (Vec3{-3, 0, 0}));
  world.tap({3, 1});
  world.seconds(1);
  EXPECT_EQ(particle.transform().position(), (Vec3{3, 1, 0}));
  EXPECT_EQ(world.particles("BtnParticel"), 2);
}

TEST_F(SpriteButtonTest, SpritesChangeOnlyAfterUpdateSpriteIds) {
  SpriteButton& b = button();
  auto& collection = b.object().add_component<SpriteCollection>();
  collection.sprites = {Sprite::named("button_up"), Sprite::named("button_down")};
  auto& renderer = b.object().add_component<SpriteRenderer>();
  world.frames(1);
  world.press({0, 0});
  world.seconds(0.2);
  EXPECT_EQ(collection.spriteId, 0);  // ids are -1 until looked up

  world.release();
  // Lets the first press finish, so that the ids are looked up between presses. The lookup then
  // gives button_down the index 1 it has in the collection.
  world.seconds(1);
  b.UpdateSpriteIds();
  world.press({0, 0});
  world.seconds(0.2);
  EXPECT_EQ(collection.spriteId, 1);
  EXPECT_EQ(renderer.sprite.name(), "button_down");
  world.release();
  world.seconds(1);
  EXPECT_EQ(renderer.sprite.name(), "button_up");
}

TEST_F(SpriteButtonTest, ButtonsInASceneFileTakeTheirFields) {
  auto result = world.load_text(R"({"objects": [
    {"name": "Target", "id": "t", "components": [{"type": "SpriteButtonTestTarget"}]},
    {"name": "Bunny1", "position": [2, 0, 0], "components": [
      {"type": "SpriteButton", "targetObject": "#t", "ActionUp": "OnClickBunyBtn",
       "itemNumber": 4, "targetScale": 1}]}
  ]})");
  ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
  world.frames(1);
  world.tap({2, 0});
  world.seconds(1);
  // The fixture's target sits on Manager; this scene has its own receiver, reached through the id
  // t, so it must be fetched from the world. The data gives no ActionDown, and no Down is
  // recorded.
  auto* t = world.get("Target").get_component<SpriteButtonTestTarget>();
  EXPECT_EQ(t->calls, std::vector<std::string>{"Up(4)"});
}

}  // namespace
}  // namespace bw::test
