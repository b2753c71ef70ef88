// What both rewarded unlock buttons share: the link to the ads SDK's shared rewarded video,
// the video-ads shows with their results, and the unlock key (the object's own name).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/reflect.h"

namespace bw {

// A copy starts unlinked from the ad services (copies take the bound fields only); it links
// itself when it starts.
class RewardedUnlock : public Component {
 public:
  // Asks the shared rewarded video to load (child-directed) for the facade's `rewarded_id`.
  void RequestRewardBasedVideo();
  // Attached to the shared rewarded video while this component lives.
  void HandleRewardBasedVideoFailedToLoad(const AdFailure& failure);
  // The video-ads service's result for a show of `placementId`.
  virtual void HandleShowResult(ShowResult result) = 0;

  // Detaches every handler, so no event reaches a destroyed button.
  void on_destroy() override;

 protected:
  // Takes the shared rewarded video, attaches the failed-to-load handler and sends a request.
  std::shared_ptr<RewardedVideo> link_rewarded_video();
  bool video_ad_ready() const;
  // Shows `placementId`; its result reaches HandleShowResult unless this component goes first.
  void show_video_ad();
  // Writes the result's log line; a finished video also stores the unlock. True when finished.
  bool log_show_result(ShowResult result);
  bool unlocked_before() const;
  void store_unlock();

  bool has_requested = false;
  std::string placementId = "rewardedVideo";

 private:
  std::shared_ptr<RewardedVideo> video_;
  Subscription failed_to_load_;
  std::vector<Subscription> show_results_;
};

}  // namespace bw
