#pragma once
#include "engine/Node.h"

namespace game {

class Session;
class MainUIHandler;

// The standing offer of stars for a rewarded advert: a button beside the
// map while a video is available, a menu saying what it pays, and the
// message after the video paid.
class AdPopupHandler {
 public:
  static constexpr float kButtonSeconds = 1;  // how often the button follows the availability

  AdPopupHandler(Session& session, engine::Node* root, MainUIHandler* hud);

  void Update(float dt);
  void AdButtonPressed();
  void AcceptAd();
  void CloseMenu();
  void AfterAd();
  void CloseClosureMenu();
  double GetRewardAmount() const;
  void ShowButton();
  void HideButton();

  engine::Node* adPopupButton = nullptr;
  engine::Node* menuText = nullptr;
  engine::Node* closureMenuText = nullptr;
  double rewardAmount = 0;

 private:
  void Fire(const char* trigger);
  Session& session_;
  engine::Node* root_;
  MainUIHandler* hud_;
  float sinceCheck_ = 0;
};

}  // namespace game
