// Tarvel_Rewarded_Sprite: a locked sprite button, unlocked for good by a rewarded video. While
// locked it is tinted and shows a lock, or the video sign when a video can be shown.
#pragma once

#include "ads/rewarded_unlock.h"
#include "platform/asset.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace bw {

// Scene contract: the object has a SpriteRenderer, an enabled BoxCollider (it takes the
// presses) and a SpriteButton that the scene keeps disabled while locked; the unlock enables it.
class Tarvel_Rewarded_Sprite : public RewardedUnlock {
 public:
  BW_CLASS(Tarvel_Rewarded_Sprite, Component);
  Sprite lockIcon;
  Ref<SceneObject> RewardedPopUp;  // has an Animator with the state "RewardedPop"
  Ref<SceneObject> videoIcon;      // has a SpriteRenderer; its sprite at start is the video sign

  // 60/255, 50/255, 50/255: the locked button while no video can be shown.
  static constexpr Color kLockedTint{0.23529412f, 0.19607843f, 0.19607843f, 1};

  static void bind(Binder<Tarvel_Rewarded_Sprite>& b);

  void start() override;
  void update() override;
  void on_pointer_down(const PointerEvent& event) override;
  void HandleShowResult(ShowResult result) override;

 private:
  void unlock();

  std::shared_ptr<RewardedVideo> rewardBasedVideo2;
  Ref<SpriteRenderer> gameObjectRenderer;
  Ref<BoxCollider> myBoxCollider;
  Sprite videoIconSprite;
  bool adAvailable = false;
};

}  // namespace bw
