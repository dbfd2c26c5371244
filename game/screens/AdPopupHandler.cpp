#include "game/screens/AdPopupHandler.h"

#include "game/core/Session.h"
#include "game/services/MainUIHandler.h"
#include "game/services/NumberHandler.h"
#include "game/services/RewardedAds.h"
#include "game/services/UiText.h"
#include "game/simulation/BalanceVariables.h"
#include "game/simulation/DataHandler.h"

namespace game {

AdPopupHandler::AdPopupHandler(Session& session, engine::Node* root, MainUIHandler* hud)
    : session_(session), root_(root), hud_(hud) {
  if (root_ == nullptr) return;
  adPopupButton = root_->FindChild("PopupButton");
  menuText = root_->FindPath("Menu/Box/Text");
  closureMenuText = root_->FindPath("ClosureMenu/Box/Text");
}

void AdPopupHandler::Update(float dt) {
  sinceCheck_ += dt;
  if (sinceCheck_ < kButtonSeconds) return;
  sinceCheck_ = 0;
  // Offered while a video is there and the map is in view: not over
  // another screen that has taken the main buttons' place.
  const bool mapInView = hud_ == nullptr || hud_->mainButtons == nullptr || hud_->mainButtons->IsActiveSelf();
  if (RewardedAdsButton::IsAdAvailable() && mapInView) ShowButton();
  else HideButton();
}

double AdPopupHandler::GetRewardAmount() const {
  const DataHandler* data = DataHandler::Instance();
  return BalanceVariables::GetPopupAdReward(data ? data->allContractCompletionBonus : 0);
}

void AdPopupHandler::AdButtonPressed() {
  rewardAmount = GetRewardAmount();
  UiText::SetText(menuText, "Would you like to watch an Ad to earn " + NumberHandler::GetDisplay(rewardAmount, 1) +
                                "<sprite=0>");
  Fire("Open");
}

void AdPopupHandler::AcceptAd() {
  RewardedAdsButton::ShowAd(RewardedAdsButton::kPopup);
  Fire("ForceClose");
}

void AdPopupHandler::CloseMenu() { Fire("Close"); }

void AdPopupHandler::AfterAd() {
  // Credited now, before the save that follows every reward: a page ended
  // while the message is up keeps the stars.
  if (DataHandler* data = DataHandler::Instance()) data->contractStars += rewardAmount;
  UiText::SetText(closureMenuText, "You received a reward of " + NumberHandler::GetDisplay(rewardAmount, 1) + "<sprite=0>");
  HideButton();
  Fire("ACOpen");
}

void AdPopupHandler::CloseClosureMenu() { Fire("ACClose"); }

void AdPopupHandler::ShowButton() { UiText::SetActive(adPopupButton, true); }
void AdPopupHandler::HideButton() { UiText::SetActive(adPopupButton, false); }

void AdPopupHandler::Fire(const char* trigger) {
  if (root_) session_.scene.FireTrigger(*root_, trigger);
}

}  // namespace game
