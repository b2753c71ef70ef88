/*
 * Joins an unlock button to two sources of video: the SDK's shared rewarded video, which is
 * requested again after a failed load, and the video-ads service, whose result comes back through
 * a callback. A finished show is stored as 1 under the object's key, which unlocked_before reads
 * at a later start. Derived classes call link_rewarded_video first, since requests do nothing
 * until it has set video_.
 */
#include "ads/rewarded_unlock.h"

#include "common/keys.h"
#include "common/session.h"
#include "platform/ads_service.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace bw {

std::shared_ptr<RewardedVideo> RewardedUnlock::link_rewarded_video() {
  video_ = engine().service<AdsService>().mobile_ads().rewarded_video();
  // Attached before the request below, so a failure of that very first request is heard too. The
  // callback holds a Ref and tests it instead of using a bare `this`.
  failed_to_load_ = video_->failed_to_load().subscribe(
      [self = Ref<RewardedUnlock>(this)](const AdFailure& failure) {
        if (RewardedUnlock* button = self.get())
          button->HandleRewardBasedVideoFailedToLoad(failure);
      });
  RequestRewardBasedVideo();
  return video_;
}

// Tagged child-directed like every other request of this children's game.
void RewardedUnlock::RequestRewardBasedVideo() {
  // Before the link there is no video to ask, and has_requested stays false; the flag says that a
  // request was sent, not that a video has loaded.
  if (!video_) return;
  video_->load(AdRequest{.child_directed = true}, session(engine()).ad_ids.rewarded_id);
  has_requested = true;
}

void RewardedUnlock::HandleRewardBasedVideoFailedToLoad(const AdFailure& failure) {
  Log::info("HandleRewardBasedVideoFailedToLoad event received with message: " + failure.message);
  RequestRewardBasedVideo();
}

void RewardedUnlock::on_destroy() {
  failed_to_load_.reset();
  show_results_.clear();
}

bool RewardedUnlock::video_ad_ready() const {
  return engine().service<AdsService>().video_ads().is_ready(placementId);
}

void RewardedUnlock::show_video_ad() {
  // Subscriptions that are no longer attached go first, so the list does not grow with every show.
  // Those still waiting for a result are kept, which is why this is a list and not a single
  // subscription.
  std::erase_if(show_results_, [](const Subscription& s) { return !s.attached(); });
  show_results_.push_back(engine().service<AdsService>().video_ads().show(
      placementId, [self = Ref<RewardedUnlock>(this)](ShowResult result) {
        if (RewardedUnlock* button = self.get()) button->HandleShowResult(result);
      }));
}

bool RewardedUnlock::log_show_result(ShowResult result) {
  switch (result) {
    case ShowResult::failed:
      Log::error(
          "---------------------------------Video failed to show"
          "-------------------------------------");
      return false;
    case ShowResult::skipped:
      Log::warning(
          "------------------------Video was skipped - Do NOT reward the player"
          "-------------------------------");
      return false;
    case ShowResult::finished:
      Log::info(
          "-----------------------------Video completed - Offer a reward to the player"
          "-----------------------");
      // Stored before the caller learns of it, so the derived handlers only have to change what is
      // seen. The failed and skipped cases return without writing anything.
      store_unlock();
      return true;
  }
  return false;
}

bool RewardedUnlock::unlocked_before() const {
  // Only the exact value 1 counts as unlocked. The key comes from the object's name, so objects of
  // the same name share one unlock, and renaming an object loses it.
  return engine().prefs().get(keys::own(name())) == 1;
}

void RewardedUnlock::store_unlock() { engine().prefs().set(keys::own(name()), 1); }

}  // namespace bw
