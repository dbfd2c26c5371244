#include "game/services/Advertising.h"

namespace game {

bool LocalAdvertising::IsRewardedVideoAvailable() const {
  if (!Ready()) return false;
  if (!loading_) return true;
  loading_ = false;  // asked once since the last video: in by the next question
  return false;
}

// Tells of a change of availability by pause or start; a video loading
// after another tells nothing and is found by the next question.
void LocalAdvertising::Tell(bool wasAvailable) {
  const bool now = Ready() && !loading_;
  if (now != wasAvailable && events_.availabilityChanged) events_.availabilityChanged(now);
}

void LocalAdvertising::Initialise(const std::string& applicationKey) {
  const bool was = Ready() && !loading_;
  key_ = applicationKey;
  initialised_ = true;
  Tell(was);
}

void LocalAdvertising::SetPaused(bool paused) {
  const bool was = Ready() && !loading_;
  paused_ = paused;
  Tell(was);
}

void LocalAdvertising::ShowRewardedVideo() {
  if (!Ready() || loading_) {
    if (events_.showFailed) events_.showFailed();
    return;
  }
  playing_ = true;
  if (events_.availabilityChanged) events_.availabilityChanged(false);
}

void LocalAdvertising::WatchToEnd() {
  if (!playing_) return;
  playing_ = false;
  loading_ = true;
  if (events_.rewardGranted) events_.rewardGranted();
}

void LocalAdvertising::Skip() {
  if (!playing_) return;
  playing_ = false;
  loading_ = true;
}

std::unique_ptr<AdvertisingService> MakeAdvertisingService(const GameSettings& settings) {
  std::unique_ptr<AdvertisingService> service;
  if (settings.advertising == GameSettings::Backend::Local) service = std::make_unique<LocalAdvertising>();
  else service = std::make_unique<NoAdvertising>();
  service->Initialise(settings.advertKey);
  return service;
}

}  // namespace game
