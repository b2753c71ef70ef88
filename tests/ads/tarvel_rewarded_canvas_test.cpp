// The rewarded overlay of a UI button: locked and unlocked starts, the icon, the watch and
// no-internet pop-ups, and unlocks through both kinds of video.
#include "ads/tarvel_rewarded_canvas.h"

#include <gtest/gtest.h>

#include "ads_support.h"
#include "common/keys.h"
#include "platform/prefs.h"

namespace bw::test {
namespace {

// The preference the overlay on LevelBtn reads and writes: 1 opens the button, and without an
// entry it stays locked. The name in it is also that of another button in the scene, which
// therefore opens and locks together with LevelBtn.
const std::string kKey = keys::own("RewardBtn").str();

// A count and not a yes or no, because the component replaces buttons and binds them anew: a
// second binding of the same operation would run it twice for one press.
int bindings_to(const UIButton& button, std::string_view operation) {
  int n = 0;
  for (const UIBinding& b : button.onClick) n += b.operation == operation;
  return n;
}

// Holds references to the overlay and its two pop-ups while the component removes, replaces and
// rebinds parts of them.
class RewardedCanvasTest : public AdsTest {
 protected:
  // The fixture scene, the ad objects unless left out, and the first frame.
  void load(const LocalAdsSettings& settings = {}, bool with_ad_objects = true) {
    configure(settings);
    world_.load("RewardedCanvas");
    if (with_ad_objects) add_ad_objects();
    // The references are taken before the first frame, because an overlay that is already unlocked
    // removes itself during it. The reference then tests false, which is how a test sees the
    // removal.
    overlay_ = Ref<SceneObject>(world_.get("LevelBtn").child(0));
    watch_ = overlay_->get_component<Tarvel_Rewarded_Canvas>()->_WatchVideoPopUp;
    nonet_ = overlay_->get_component<Tarvel_Rewarded_Canvas>()->_InternetNoAvailbelePopUp;
    world_.frames(1);
  }
  // Child 1 of a pop-up holds its buttons. In the watch pop-up 0 is the watch button and 1 the
  // close button; in the no-internet pop-up 1 and 2 both close it.
  SceneObject& pop_up_button(const Ref<SceneObject>& pop_up, int index) {
    return *pop_up->child(1)->child(index);
  }
  // Fetched anew at each use: opening a pop-up removes UI buttons and adds new ones 0.1 s later,
  // so a pointer kept across that would refer to a removed component.
  UIButton* button_of(SceneObject& o) { return o.get_component<UIButton>(); }
  UIButton& level_button() { return *button_of(world_.get("LevelBtn")); }
  const Sprite& icon_sprite() {
    return overlay_->find_child("VideoIcon")->get_component<UIImage>()->sprite;
  }
  void click_overlay() { EXPECT_TRUE(world_.tap_ui(*overlay_)); }
  // Opens the watch pop-up and waits for it.
  void open_watch_pop_up() {
    click_overlay();
    world_.seconds(0.1);
    ASSERT_TRUE(watch_->active_self());
  }
  void click_watch() { EXPECT_TRUE(world_.tap_ui(pop_up_button(watch_, 0))); }
  // Listeners to the shared rewarded video: one for the manager and one for each rewarded
  // component still connected. A count of 1 thus means the overlay has let go.
  int subscribers() {
    return static_cast<int>(ads().rewarded_video()->failed_to_load().subscriber_count());
  }

  Ref<SceneObject> overlay_, watch_, nonet_;
};

TEST_F(RewardedCanvasTest, AButtonWhoseKeyIsOneIsUsableOnItsFirstFrame) {
  world_.prefs().set(kKey, 1);
  load();
  EXPECT_FALSE(overlay_) << "the overlay removed itself";
  EXPECT_TRUE(level_button().interactable);
  SceneObject* namesake = world_.find("RewardBtn");
  ASSERT_NE(namesake, nullptr);
  EXPECT_TRUE(button_of(*namesake)->interactable) << "the button that shares its key";
  // One load from the manager and one from the overlay.
  EXPECT_EQ(ads().count("rewarded.load"), 2) << "it asked for a video all the same";
  EXPECT_EQ(subscribers(), 1) << "only the manager still listens";
  expect_every_load_child_directed();
}

TEST_F(RewardedCanvasTest, ALockedButtonTakesItsClicksOnTheOverlay) {
  load();
  // The level button itself is switched off while locked; the overlay on top carries the button
  // that reacts.
  EXPECT_FALSE(level_button().interactable);
  EXPECT_FALSE(button_of(*world_.find("RewardBtn"))->interactable);
  EXPECT_EQ(bindings_to(*button_of(*overlay_), "ShowAd"), 1);
  EXPECT_EQ(subscribers(), 2);
  EXPECT_FALSE(world_.prefs().has(kKey));
}

TEST_F(RewardedCanvasTest, TheIconShowsTheVideoSignWhileEitherVideoCanBeShown) {
  load({.online = false});
  // Lets the offline loads fail first. The sign that appears one frame after the connection
  // returns can then come from the video-ads placement alone, as no new load has had time to
  // finish.
  world_.seconds(1);
  EXPECT_EQ(icon_sprite(), Sprite::named("lock"));
  set_online(true);  // the video-ads placement is ready at once
  world_.frames(1);
  EXPECT_EQ(icon_sprite(), Sprite::named("video_sign"));
  set_online(false);
  world_.frames(1);
  EXPECT_EQ(icon_sprite(), Sprite::named("lock"));
}

// The counterpart of the test above: here the video-ads service can never be ready, so the sign
// must wait for the load to finish.
TEST_F(RewardedCanvasTest, TheSdksLoadedVideoAloneShowsTheVideoSign) {
  load({}, false);  // no manager: the video-ads service is never initialised
  EXPECT_EQ(icon_sprite(), Sprite::named("lock"));
  world_.seconds(0.5);
  EXPECT_EQ(icon_sprite(), Sprite::named("video_sign"));
}

TEST_F(RewardedCanvasTest, WithoutAVideoTheNoInternetPopUpOpensAndCloses) {
  load({.online = false});
  click_overlay();
  EXPECT_TRUE(nonet_->active_self()) << "shown at once";
  SceneObject& close1 = pop_up_button(nonet_, 1);
  SceneObject& close2 = pop_up_button(nonet_, 2);
  EXPECT_EQ(button_of(close1), nullptr) << "its old button is gone for 0.1 s";
  world_.seconds(0.1);
  ASSERT_NE(button_of(close1), nullptr);
  ASSERT_NE(button_of(close2), nullptr);
  EXPECT_EQ(button_of(close1)->size, (Vec2{1, 1}));
  // Each new button takes its size from its own picture, so the two differ: 1 by 1 for the first
  // and 1.2 by 0.8 for the second.
  EXPECT_EQ(button_of(close2)->size, (Vec2{1.2f, 0.8f})) << "the picture's area";
  EXPECT_TRUE(world_.tap_ui(close2));
  EXPECT_FALSE(nonet_->active_self());

  // The second opening replaces the buttons again. Each must end up with a single close operation,
  // however often the pop-up has been opened.
  click_overlay();
  world_.seconds(0.1);
  EXPECT_EQ(bindings_to(*button_of(close1), "CloseNoInterNet"), 1);
  EXPECT_EQ(bindings_to(*button_of(close2), "CloseNoInterNet"), 1);
  EXPECT_TRUE(world_.tap_ui(close1));
  EXPECT_FALSE(nonet_->active_self());
  EXPECT_FALSE(watch_->active_self());
  EXPECT_EQ(ads().count("video.show") + ads().count("rewarded.show"), 0);
}

// The finger's tap opens the pop-up and takes its first close button's UI button away inside
// the frame; the frames after it must not reach the freed button (the address sanitizer
// watches).
TEST_F(RewardedCanvasTest, TappedWithoutAVideoThePopUpOpensAndItsCloseButtonTakesATap) {
  load({.online = false});
  const Vec3 overlay = overlay_->transform().position();
  world_.tap({overlay.x, overlay.y});
  EXPECT_TRUE(nonet_->active_self());
  world_.seconds(0.2);
  SceneObject& close1 = pop_up_button(nonet_, 1);
  ASSERT_NE(button_of(close1), nullptr);
  const Vec3 close = close1.transform().position();
  world_.tap({close.x, close.y});
  EXPECT_FALSE(nonet_->active_self());
}

TEST_F(RewardedCanvasTest, TheWatchPopUpOpenedTwiceShowsOneVideoPerPress) {
  // Without fill the SDK's video never loads and the video ads are used. The skipped result leaves
  // the pop-up open, which the second press at the end depends on.
  load({.fill = false, .video_result = ShowResult::skipped});
  click_overlay();
  EXPECT_FALSE(watch_->active_self()) << "the watch button is replaced first";
  world_.seconds(0.1);
  EXPECT_TRUE(watch_->active_self());
  SceneObject& close = pop_up_button(watch_, 1);
  ASSERT_NE(button_of(close), nullptr) << "the close button got one";
  EXPECT_TRUE(world_.tap_ui(close));
  EXPECT_FALSE(watch_->active_self());

  click_overlay();
  // One frame is shorter than the 0.1 s the replacement takes, so the pop-up must still be closed
  // here.
  world_.frames(1);
  EXPECT_FALSE(watch_->active_self());
  world_.seconds(0.1);
  EXPECT_TRUE(watch_->active_self());
  UIButton& watch = *button_of(pop_up_button(watch_, 0));
  EXPECT_EQ(bindings_to(watch, "OnClickVideoOkBtn"), 1);
  EXPECT_EQ(watch.size, (Vec2{1.5f, 1})) << "the area of the button it replaced";
  click_watch();
  EXPECT_EQ(ads().count("video.show"), 1);
  EXPECT_EQ(ads().last("video.show")->args, "placement=rewardedVideo callback=1 shown=1");
  // Lets the first video deliver its result before the next press.
  world_.frames(2);
  click_watch();
  EXPECT_EQ(ads().count("video.show"), 2);
}

// The delay belongs to the removal of an old button. With none to remove, the new button is added
// and the pop-up opened in the same call.
TEST_F(RewardedCanvasTest, AWatchButtonWithoutAUIButtonShowsThePopUpAtOnce) {
  load({.fill = false});
  SceneObject& watch = pop_up_button(watch_, 0);
  watch.remove_component(*button_of(watch));
  // The removal has to be complete before the click, or the old button could still be found.
  world_.frames(1);
  click_overlay();
  EXPECT_TRUE(watch_->active_self());
  ASSERT_NE(button_of(watch), nullptr);
  EXPECT_EQ(button_of(watch)->size, (Vec2{1.5f, 1})) << "the picture's area";
}

class RewardedCanvasResult : public RewardedCanvasTest,
                             public ::testing::WithParamInterface<RewardedResultCase> {};

TEST_P(RewardedCanvasResult, TheVideoAdsResultDecides) {
  const RewardedResultCase& c = GetParam();
  // No fill rules out the SDK's video, so the press goes to the video ads and their result is the
  // one that counts.
  load({.fill = false, .video_result = c.result});
  open_watch_pop_up();
  click_watch();
  EXPECT_FALSE(world_.prefs().has(kKey)) << "nothing before the result";
  world_.frames(2);
  EXPECT_EQ(level_of(c.line), c.level);
  // The fallback of -1 tells a key that was never written from one written as 0: a skipped or
  // failed video must leave no entry at all.
  EXPECT_EQ(world_.prefs().get(kKey, -1), c.unlocked ? 1 : -1);
  EXPECT_EQ(level_button().interactable, c.unlocked);
  EXPECT_EQ(watch_->active_self(), !c.unlocked) << "the pop-up closes only on a reward";
  // The overlay keeps its click and icon until the scene is next loaded.
  ASSERT_TRUE(overlay_);
  EXPECT_EQ(bindings_to(*button_of(*overlay_), "ShowAd"), 1);
  EXPECT_NE(overlay_->find_child("VideoIcon"), nullptr);
  EXPECT_NE(overlay_->get_component<Tarvel_Rewarded_Canvas>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Results, RewardedCanvasResult, ::testing::ValuesIn(kRewardedResults),
                         rewarded_result_name);

// The second button has to follow within the running scene, not just when the stored key is next
// read.
TEST_F(RewardedCanvasTest, AFinishedVideoAlsoOpensTheButtonThatSharesTheKey) {
  load({.fill = false});
  open_watch_pop_up();
  click_watch();
  world_.frames(2);
  EXPECT_TRUE(button_of(*world_.find("RewardBtn"))->interactable);
}

// With both kinds of video ready the SDK's comes first, and the unlock is granted on showing it.
// The video-ads path waits for its result instead.
TEST_F(RewardedCanvasTest, TheSdksLoadedVideoUnlocksWhenShown) {
  load();
  world_.seconds(0.5);
  open_watch_pop_up();
  click_watch();
  // All at once, before any event of the video.
  EXPECT_EQ(ads().last("rewarded.show")->args, "shown=1");
  EXPECT_EQ(ads().count("video.show"), 0);
  EXPECT_EQ(world_.prefs().get(kKey), 1);
  EXPECT_TRUE(level_button().interactable);
  EXPECT_FALSE(watch_->active_self());
  // This path also strips the overlay: its click operation, icon and component go at once, while
  // its object stays.
  EXPECT_EQ(bindings_to(*button_of(*overlay_), "ShowAd"), 0);
  EXPECT_EQ(overlay_->find_child("VideoIcon"), nullptr);
  EXPECT_EQ(overlay_->get_component<Tarvel_Rewarded_Canvas>(), nullptr);
  world_.frames(1);
  EXPECT_TRUE(overlay_) << "the overlay itself stays";
  EXPECT_EQ(subscribers(), 1);
}

TEST_F(RewardedCanvasTest, ADestroyedButtonHearsNoMoreEvents) {
  load({.fill = false});
  open_watch_pop_up();
  click_watch();  // the result is delivered at the next frame
  // Destroyed between the press and the delivery of the result, so the callback comes due for an
  // overlay that no longer exists.
  world_.engine().destroy(*overlay_);
  // The subscription ends with the destruction itself, before another frame runs. The failures in
  // the second that follows would otherwise be sent to a component that is gone.
  EXPECT_EQ(subscribers(), 1);
  world_.seconds(1);  // failed loads go on for the manager
  EXPECT_FALSE(Log::contains(kVideoCompleted));
  // The pending result must not unlock anything either.
  EXPECT_FALSE(world_.prefs().has(kKey));
}

}  // namespace
}  // namespace bw::test
