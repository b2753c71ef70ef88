/*
 * Runs a locked sprite button: update keeps its icon and tint in step with whether a video can be
 * shown, and a press plays one or, failing that, the pop-up's animation. A stored key, a press
 * that shows the SDK's video and a finished video-ads show all end in unlock(). That call removes
 * the component, so it comes last wherever it is used.
 */
#include "ads/tarvel_rewarded_sprite.h"

#include "input/sprite_button.h"
#include "platform/animator.h"
#include "platform/log.h"

namespace bw {
namespace {
constexpr Color kWhite{1, 1, 1, 1};
}  // namespace

void Tarvel_Rewarded_Sprite::bind(Binder<Tarvel_Rewarded_Sprite>& b) {
  b.field("lockIcon", &Tarvel_Rewarded_Sprite::lockIcon)
      .field("RewardedPopUp", &Tarvel_Rewarded_Sprite::RewardedPopUp)
      .field("videoIcon", &Tarvel_Rewarded_Sprite::videoIcon);
}

void Tarvel_Rewarded_Sprite::start() {
  rewardBasedVideo2 = link_rewarded_video();
  gameObjectRenderer = Ref<SpriteRenderer>(object().get_component<SpriteRenderer>());
  myBoxCollider = Ref<BoxCollider>(object().get_component<BoxCollider>());
  // The video sign is remembered now because update overwrites the icon's sprite with lockIcon
  // whenever no video is ready.
  if (videoIcon)
    if (const auto* icon = videoIcon->get_component<SpriteRenderer>())
      videoIconSprite = icon->sprite;
  if (unlocked_before()) unlock();
}

void Tarvel_Rewarded_Sprite::update() {
  // start sets the collider after rewardBasedVideo2, so passing this check also means that the
  // video pointer used below has been assigned.
  if (!myBoxCollider) return;
  // Kept in a field because on_pointer_down goes by this last answer and does not ask the service
  // again.
  adAvailable = video_ad_ready();
  const bool video = adAvailable || rewardBasedVideo2->is_loaded();
  if (videoIcon)
    if (auto* icon = videoIcon->get_component<SpriteRenderer>())
      icon->sprite = video ? videoIconSprite : lockIcon;
  if (gameObjectRenderer) gameObjectRenderer->color = video ? kWhite : kLockedTint;
}

void Tarvel_Rewarded_Sprite::on_pointer_down(const PointerEvent&) {
  Log::info("Clicked");
  // The SDK's video is preferred when both are ready. has_requested stays false until the video
  // has been linked, so an earlier press does not reach through an unset pointer.
  if (has_requested && rewardBasedVideo2->is_loaded()) {
    // The SDK's video unlocks when it is shown, without waiting for any of its events.
    rewardBasedVideo2->show();
    store_unlock();
    unlock();
  } else if (adAvailable) {
    show_video_ad();
  } else if (RewardedPopUp) {
    if (auto* animator = RewardedPopUp->get_component<Animator>()) {
      animator->set_enabled(true);
      animator->rebind();
      animator->play("RewardedPop");
    }
  }
}

void Tarvel_Rewarded_Sprite::HandleShowResult(ShowResult result) {
  if (log_show_result(result)) unlock();
}

void Tarvel_Rewarded_Sprite::unlock() {
  if (gameObjectRenderer) gameObjectRenderer->color = kWhite;
  if (SceneObject* icon = videoIcon.get()) engine().destroy(*icon);
  videoIcon = nullptr;
  if (myBoxCollider) myBoxCollider->set_enabled(true);
  if (auto* button = object().get_component<SpriteButton>()) button->set_enabled(true);
  // With the component gone, update can no longer tint the sprite or change its icon.
  object().remove_component(*this);
}

}  // namespace bw
