// Tarvel_Rewarded_Canvas: a lock overlay on a UI button (its parent), unlocked for good by a
// rewarded video. Until then the overlay takes the clicks and offers a video, or says that
// none is available.
#pragma once

#include "ads/rewarded_unlock.h"
#include "platform/asset.h"
#include "platform/render.h"

namespace bw {

// Scene contract: the object has a UI button of its own (the overlay) and its parent the real
// one. `_WatchVideoPopUp`'s child 1 holds the watch button (child 0) and the close button
// (child 1); `_InternetNoAvailbelePopUp`'s child 1 holds two close buttons (children 1 and 2).
// Both pop-ups start inactive.
class Tarvel_Rewarded_Canvas : public RewardedUnlock {
 public:
  BW_CLASS(Tarvel_Rewarded_Canvas, Component);
  Ref<SceneObject> videoIcon;  // has a UI image; its sprite at start is the video sign
  Sprite lockIcon;
  Ref<SceneObject> _WatchVideoPopUp;
  Ref<SceneObject> _InternetNoAvailbelePopUp;

  static void bind(Binder<Tarvel_Rewarded_Canvas>& b);

  void start() override;
  void update() override;

  // The overlay's click.
  void ShowAd();
  Sequence OnClickWatchVideoBtn();
  Sequence OnClickNoInterNet();
  // The watch button: plays the SDK's video (unlocking at once) or the video-ads placement.
  void OnClickVideoOkBtn();
  void CloseWatchVideoBtn();
  void CloseNoInterNet();
  void HandleShowResult(ShowResult result) override;

 private:
  UIButton* parent_button() const;
  // Makes the UI button of the active object of this object's name usable (it may be this one).
  void enable_namesake_button();
  void listen(UIButton& button, const char* operation);
  void stop_listening(UIButton& button, const char* operation);

  std::shared_ptr<RewardedVideo> rewardBasedVideo;
  Ref<UIButton> myButton;
  Sprite videoIconSprite;
  bool _VideoLoaded = false;
};

}  // namespace bw
