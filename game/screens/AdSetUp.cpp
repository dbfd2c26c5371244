/*
 * Builds the advert service first, then the popup offer and the video screen, and ties each to its
 * buttons and to the session's frame clock. A finished advert comes back through the reward
 * handler registered for its placement, which calls the popup, the contract menu or the warehouse
 * screen. The returned string is empty on success and otherwise holds the fault from loading a
 * panel.
 */
#include "game/screens/AdSetUp.h"

#include "game/core/Session.h"
#include "game/editing/EditPanel.h"
#include "game/screens/AdPopupHandler.h"
#include "game/screens/AdVideoScreen.h"
#include "game/screens/ContractMenuHandler.h"
#include "game/screens/WarehouseUI.h"
#include "game/services/Advertising.h"
#include "game/services/ButtonBinding.h"
#include "game/services/GameSettings.h"
#include "game/services/MainUIHandler.h"
#include "game/services/RewardedAds.h"

namespace game {

std::string SetUpAdverts(Session& session, engine::Node& main, MainUIHandler& hud) {
  auto& ads = session.Emplace<RewardedAdsButton>(MakeAdvertisingService(session.Get<GameSettings>()));
  // The frame callbacks capture references to objects the session holds, so these must outlive the
  // callbacks and stay at the same address.
  session.clock.OnFrame([&ads](float dt) { ads.Update(dt); });

  std::string fault;
  engine::Node* popupRoot = EditPanel::LoadPanel(session, main, "UI/AdPopup", fault);
  if (popupRoot == nullptr) return fault;
  popupRoot->Show();  // its button and menus show by themselves
  auto& popup = session.Emplace<AdPopupHandler>(session, popupRoot, &hud);
  BindButton(popup.adPopupButton, [&popup] { popup.AdButtonPressed(); });
  BindButton(popupRoot->FindPath("Menu/Box/WatchButton"), [&popup] { popup.AcceptAd(); });
  BindButton(popupRoot->FindPath("Menu/Box/Header/CloseButton"), [&popup] { popup.CloseMenu(); });
  BindButton(popupRoot->FindPath("ClosureMenu/Box/OkButton"), [&popup] { popup.CloseClosureMenu(); });
  BindButton(popupRoot->FindPath("ClosureMenu/Box/Header/CloseButton"), [&popup] { popup.CloseClosureMenu(); });
  session.clock.OnFrame([&popup](float dt) { popup.Update(dt); });
  ads.SetRewardHandler(RewardedAdsButton::kPopup, [&popup] { popup.AfterAd(); });
  // Looked up once, here: if the contract menu is not yet in the session, its two rewards get no
  // handler.
  if (ContractMenuHandler* contracts = session.Find<ContractMenuHandler>()) {
    ads.SetRewardHandler(RewardedAdsButton::kTurnIn, [contracts] { contracts->AfterAdTurnIn(); });
    ads.SetRewardHandler(RewardedAdsButton::kNewContracts, [contracts] { contracts->AfterAdNewContracts(); });
  }
  if (WarehouseUI* warehouse = session.Find<WarehouseUI>()) {
    ads.SetRewardHandler(RewardedAdsButton::kGetMore, [warehouse] { warehouse->AfterAdReward(); });
  }

  // The stand-in video, over everything else, for the play-testing backend.
  engine::Node* videoRoot = EditPanel::LoadPanel(session, main, "UI/AdVideo", fault);
  // A fault here leaves the popup and the reward handlers above in place; only the video screen is
  // absent.
  if (videoRoot == nullptr) return fault;
  // The cast gives null for any other backend, and the video screen then stays hidden.
  auto* local = dynamic_cast<LocalAdvertising*>(&ads.Service());
  auto& video = session.Emplace<AdVideoScreen>(videoRoot, local);
  BindButton(videoRoot->FindChild("SkipButton"), [&video] { video.SkipButton(); });
  session.clock.OnFrame([&video](float dt) { video.Update(dt); });
  return {};
}

}  // namespace game
