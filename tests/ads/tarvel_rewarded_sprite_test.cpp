// The rewarded lock of a sprite button: its look while locked, presses with each kind of
// video or none, and the unlock.
#include "ads/tarvel_rewarded_sprite.h"

#include <gtest/gtest.h>

#include "ads_support.h"
#include "common/keys.h"
#include "input/sprite_button.h"
#include "platform/animator.h"
#include "platform/prefs.h"

namespace bw::test {
namespace {

// Built from the button's own name. The value 1 means unlocked, and a locked button has no entry.
const std::string kKey = keys::own("ShopBtn").str();
// Where the fixture scene places the button; presses are aimed at this point in the world.
constexpr Vec2 kButtonAt{2, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Follows one sprite button through its lock. The reference is to the object and not to the lock
// component, which removes itself on unlocking.
class RewardedSpriteTest : public AdsTest {
 protected:
  // The fixture scene, the ad objects unless left out, and the first frame.
  void load(const LocalAdsSettings& settings = {}, bool with_ad_objects = true) {
    configure(settings);
    world_.load("RewardedSprite");
    if (with_ad_objects) add_ad_objects();
    button_ = Ref<SceneObject>(&world_.get("ShopBtn"));
    world_.frames(1);
  }
  Color color() { return button_->get_component<SpriteRenderer>()->color; }
  SceneObject* icon() { return button_->find_child("Icon"); }
  Sprite icon_sprite() { return icon()->get_component<SpriteRenderer>()->sprite; }
  bool locked_component() { return button_->get_component<Tarvel_Rewarded_Sprite>() != nullptr; }
  // Unlocking gives back the plain look and working input, and leaves neither the icon nor the
  // lock component behind.
  void expect_unlocked() {
    EXPECT_EQ(color(), kWhite);
    EXPECT_EQ(icon(), nullptr);
    EXPECT_TRUE(button_->get_component<BoxCollider>()->enabled());
    EXPECT_TRUE(button_->get_component<SpriteButton>()->enabled());
    EXPECT_FALSE(locked_component());
  }
  // The colour is left out on purpose: it follows whether a video can be shown, so a locked button
  // may be tinted or white.
  void expect_locked() {
    EXPECT_NE(icon(), nullptr);
    EXPECT_FALSE(button_->get_component<SpriteButton>()->enabled());
    EXPECT_TRUE(locked_component());
  }
  int subscribers() {
    return static_cast<int>(ads().rewarded_video()->failed_to_load().subscriber_count());
  }

  Ref<SceneObject> button_;
};

// Being offline shows that the stored key is enough and that no video is needed to open the
// button.
TEST_F(RewardedSpriteTest, AButtonWhoseKeyIsOneIsUnlockedOnItsFirstFrame) {
  world_.prefs().set(kKey, 1);
  load({.online = false});
  expect_unlocked();
  EXPECT_EQ(subscribers(), 1) << "only the manager still listens";
  EXPECT_EQ(ads().count("rewarded.load"), 2) << "it asked for a video all the same";
  expect_every_load_child_directed();
}

TEST_F(RewardedSpriteTest, TheTintAndIconFollowTheVideoAdsPlacementWithNoPress) {
  load({.online = false});
  // By now the offline load has failed, so the change after reconnecting comes from the video-ads
  // placement alone.
  world_.seconds(1);
  EXPECT_EQ(color(), Tarvel_Rewarded_Sprite::kLockedTint);
  // The tint spelled out as numbers, roughly 0.235, 0.196 and 0.196, so that a change to the
  // constant does not go unnoticed.
  EXPECT_EQ(color(), (Color{60 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}));
  EXPECT_EQ(icon_sprite(), Sprite::named("lock"));
  set_online(true);
  world_.frames(1);
  EXPECT_EQ(color(), kWhite);
  EXPECT_EQ(icon_sprite(), Sprite::named("video_sign"));
  set_online(false);
  world_.frames(1);
  EXPECT_EQ(color(), Tarvel_Rewarded_Sprite::kLockedTint);
  EXPECT_EQ(icon_sprite(), Sprite::named("lock"));
  EXPECT_FALSE(world_.logged("Clicked"));
  expect_locked();
}

TEST_F(RewardedSpriteTest, TheSdksLoadedVideoAloneTurnsItWhite) {
  load({}, false);  // no manager: the video-ads service is never initialised
  EXPECT_EQ(color(), Tarvel_Rewarded_Sprite::kLockedTint);
  world_.seconds(0.5);
  EXPECT_EQ(color(), kWhite);
  EXPECT_EQ(icon_sprite(), Sprite::named("video_sign"));
  // White and with the video sign, yet still locked: a video being available does not open the
  // button.
  expect_locked();
}

TEST_F(RewardedSpriteTest, APressWithTheSdksVideoLoadedUnlocksAtOnce) {
  load();
  world_.seconds(0.5);
  // A press without its release: the lock reacts to the finger going down, and all the checks up
  // to the release already hold.
  world_.press(kButtonAt);
  world_.frames(1);
  EXPECT_TRUE(world_.logged("Clicked"));
  EXPECT_EQ(ads().last("rewarded.show")->args, "shown=1");
  EXPECT_EQ(ads().count("video.show"), 0);
  EXPECT_EQ(world_.prefs().get(kKey), 1);
  expect_unlocked();
  world_.release();
  world_.frames(1);
  EXPECT_EQ(subscribers(), 1);
}

TEST_F(RewardedSpriteTest, APressWithNoVideoPlaysThePopUp) {
  load({.online = false});
  world_.tap(kButtonAt);
  EXPECT_TRUE(world_.logged("Clicked"));
  Animator& animator = *world_.get("RewardedPopUp").get_component<Animator>();
  // The pop-up is played by an animator, so it must be enabled and in the right state for anything
  // to be seen.
  EXPECT_TRUE(animator.enabled());
  ASSERT_NE(animator.current_state(), nullptr);
  EXPECT_EQ(animator.current_state()->name, "RewardedPop");
  EXPECT_EQ(ads().count("video.show") + ads().count("rewarded.show"), 0);
  EXPECT_FALSE(world_.prefs().has(kKey));
  expect_locked();
}

class RewardedSpriteResult : public RewardedSpriteTest,
                             public ::testing::WithParamInterface<RewardedResultCase> {};

TEST_P(RewardedSpriteResult, TheVideoAdsResultDecides) {
  const RewardedResultCase& c = GetParam();
  // No fill keeps the SDK's video out of the way, so the press reaches the video ads.
  load({.fill = false, .video_result = c.result});
  world_.tap(kButtonAt);
  // The first 35 characters are "placement=" (10), "rewardedVideo" (13), a blank, "callback=1"
  // (10) and a blank. The rest of the arguments is not compared.
  EXPECT_EQ(ads().last("video.show")->args.substr(0, 35), "placement=rewardedVideo callback=1 ");
  world_.frames(1);
  EXPECT_EQ(level_of(c.line), c.level);
  // With -1 as the fallback, a skipped or failed video must leave the key unwritten, not set to 0.
  EXPECT_EQ(world_.prefs().get(kKey, -1), c.unlocked ? 1 : -1);
  if (c.unlocked) {
    expect_unlocked();
  } else {
    expect_locked();
  }
}

INSTANTIATE_TEST_SUITE_P(Results, RewardedSpriteResult, ::testing::ValuesIn(kRewardedResults),
                         rewarded_result_name);

TEST_F(RewardedSpriteTest, ADestroyedButtonHearsNoMoreEvents) {
  load({.fill = false});
  world_.press(kButtonAt);
  world_.frames(1);  // the show is under way; its result comes at the next frame
  ASSERT_EQ(ads().count("video.show"), 1);
  // The result is still outstanding here. Destroying the button must end its subscription at once
  // and keep the late result from logging or unlocking anything.
  world_.engine().destroy(*button_);
  EXPECT_EQ(subscribers(), 1);
  world_.seconds(1);
  EXPECT_FALSE(Log::contains(kVideoCompleted));
  EXPECT_FALSE(world_.prefs().has(kKey));
}

}  // namespace
}  // namespace bw::test
