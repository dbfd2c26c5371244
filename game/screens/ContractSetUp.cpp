/*
 * Loads the contract menu's layout, creates its handler in the session, ties the buttons to the
 * handler's methods and lets the session's clock drive Update. The handler collects the slots in
 * its constructor, so it must exist before the loop that binds their reward areas. If the layout
 * cannot be loaded, the fault is returned before anything is created or bound.
 */
#include "game/screens/ContractSetUp.h"

#include "game/core/Session.h"
#include "game/editing/EditPanel.h"
#include "game/screens/ContractMenuHandler.h"
#include "game/services/ButtonBinding.h"
#include "game/services/MainUIHandler.h"

namespace game {

std::string SetUpContractMenu(Session& session, engine::Node& main, MainUIHandler& hud) {
  std::string fault;
  engine::Node* root = EditPanel::LoadPanel(session, main, "UI/ContractMenu", fault);
  if (root == nullptr) return fault;
  root->Show();  // its menus open by its triggers
  // The callbacks below hold this handler by reference, so it must stay at its address as long as
  // a button or the clock can call it.
  auto& menu = session.Emplace<ContractMenuHandler>(session, root, &hud);
  BindButton(hud.mainButtons ? hud.mainButtons->FindChild("ContractsButton") : nullptr, [&menu] { menu.Open(); });
  BindButton(root->FindPath("Menu/Header/CloseButton"), [&menu] { menu.Close(); });
  BindButton(root->FindPath("Menu/NewContractsButton"), [&menu] { menu.NewContractsButton(); });
  for (engine::Node* slot : menu.contractSlots) {
    engine::Node* reward = slot->FindChild("RewardBG");
    // The reward node is captured by value, as the loop variable is gone when the press comes. Its
    // index is read at the press, so it is the one LoadContracts wrote last.
    BindButton(reward, [&menu, reward] { menu.TurnInButton(*reward); });
  }
  BindButton(root->FindPath("ItemInfoPanel/Box/Header/CloseButton"), [&menu] { menu.CloseItemInfoPanel(); });
  BindButton(root->FindPath("BonusMenu/Box/CollectButton"), [&menu] { menu.CloseBonusMenu(); });
  // Closing collects as well, by the same method as the collect button.
  BindButton(root->FindPath("BonusMenu/Box/Header/CloseButton"), [&menu] { menu.CloseBonusMenu(); });
  BindButton(root->FindPath("NewContractMenu/Box/YesButton"), [&menu] { menu.YesToGenerateNewContracts(); });
  BindButton(root->FindPath("NewContractMenu/Box/NoButton"), [&menu] { menu.CloseNewContractMenu(); });
  BindButton(root->FindPath("NewContractMenu/Box/Header/CloseButton"), [&menu] { menu.CloseNewContractMenu(); });
  BindButton(root->FindPath("TurnInMenu/Box/WatchButton"), [&menu] { menu.ConfirmTurnInMenuButton(); });
  BindButton(root->FindPath("TurnInMenu/Box/Header/CloseButton"), [&menu] { menu.CloseTurnInMenu(); });
  BindButton(root->FindPath("BonusAdMenu/Box/WatchButton"), [&menu] { menu.AcceptBonusAd(); });
  BindButton(root->FindPath("BonusAdMenu/Box/NoButton"), [&menu] { menu.CloseBonusAd(); });
  // Closing counts as a no to the advert only; the new contracts still come.
  BindButton(root->FindPath("BonusAdMenu/Box/Header/CloseButton"), [&menu] { menu.CloseBonusAd(); });
  BindButton(root->FindPath("BonusAdClosureMenu/Box/OkButton"), [&menu] { menu.CloseClosureMenu(); });
  BindButton(root->FindPath("BonusAdClosureMenu/Box/Header/CloseButton"), [&menu] { menu.CloseClosureMenu(); });
  session.clock.OnFrame([&menu](float dt) { menu.Update(dt); });
  return {};
}

}  // namespace game
