/*
 * Passes a screen's request for a rewarded video to the advertising service and the resulting
 * reward back to the handler stored for that origin. Show records the origin in fromId; the
 * service's reward event later reads it in RewardGranted. The availability flag is written by
 * service events, by the poll in Update and by the reward itself.
 */
#include "game/services/RewardedAds.h"

#include "game/core/Session.h"
#include "game/simulation/DataHandler.h"

namespace game {

// A null service is replaced by NoAdvertising, so service_ can be used without checks. The
// callbacks capture this object's address, so it must not move while the service can call them.
RewardedAdsButton::RewardedAdsButton(std::unique_ptr<AdvertisingService> service)
    : service_(service ? std::move(service) : std::make_unique<NoAdvertising>()) {
  service_->SetEvents({[this] { RewardGranted(); },
                       [] {},  // a video that failed to show pays nothing and shows nothing
                       [this](bool available) { adAvailable = available; }});
}

void RewardedAdsButton::ShowAd(int id) {
  if (auto* ads = Session::Current().Find<RewardedAdsButton>()) ads->Show(id);
}

bool RewardedAdsButton::IsAdAvailable() {
  const auto* ads = Session::Current().Find<RewardedAdsButton>();
  return ads != nullptr && ads->adAvailable;
}

void RewardedAdsButton::Show(int id) {
  // Stored before the service is called, so a reward granted during that call already finds its
  // origin.
  fromId = id;
  service_->ShowRewardedVideo();
}

void RewardedAdsButton::SetRewardHandler(int origin, std::function<void()> handler) {
  if (origin >= 0 && origin < static_cast<int>(handlers_.size())) handlers_[static_cast<std::size_t>(origin)] = std::move(handler);
}

void RewardedAdsButton::Update(float dt) {
  sincePoll_ += dt;
  if (sincePoll_ < kPollSeconds) return;
  // Restarts from zero and drops the excess: 4.9 s plus a 0.2 s frame polls at 5.1 s, and the next
  // poll waits a full five seconds.
  sincePoll_ = 0;
  adAvailable = service_->IsRewardedVideoAvailable();
}

void RewardedAdsButton::RewardGranted() {
  adAvailable = false;
  // Always credited to the origin of the advert asked for last.
  if (fromId >= 0 && fromId < static_cast<int>(handlers_.size())) {
    if (const auto& handler = handlers_[static_cast<std::size_t>(fromId)]) handler();
  }
  // Saving after the handler lets the save include what the handler changed; it also happens when
  // no handler is set.
  if (DataHandler* data = DataHandler::Instance()) data->Save(false);
}

}  // namespace game
