#pragma once
#include <array>
#include <functional>
#include <memory>

#include "game/services/Advertising.h"

namespace game {

class Session;

// Rewarded adverts on behalf of the screens: whether one can be offered,
// which screen asked for the one showing, and its reward routed back to
// that screen and saved. The availability is asked of the service every
// five seconds and follows its events in between.
class RewardedAdsButton {
 public:
  // Who asked for the advert, and so whose handler the reward goes to.
  enum Origin : int { kPopup = 0, kTurnIn = 1, kNewContracts = 2, kGetMore = 3 };
  static constexpr float kPollSeconds = 5;

  explicit RewardedAdsButton(std::unique_ptr<AdvertisingService> service);

  // The screens' calls, on the running game's instance.
  static void ShowAd(int id);
  static bool IsAdAvailable();

  void Show(int id);
  void SetRewardHandler(int origin, std::function<void()> handler);
  void Update(float dt);
  void SetPaused(bool paused) { service_->SetPaused(paused); }
  AdvertisingService& Service() { return *service_; }

  bool adAvailable = false;
  int fromId = -1;  // the origin of the advert asked for last

 private:
  void RewardGranted();

  std::unique_ptr<AdvertisingService> service_;
  std::array<std::function<void()>, 4> handlers_;
  float sincePoll_ = 0;
};

}  // namespace game
