/*
 * Loads the factory menu's layout, builds its FactorySelectionUI in the session and ties the
 * buttons to it. The order matters: the panel must exist before the screen looks up its nodes, and
 * the screen must have found its buy buttons before they are bound.
 */
#include "game/screens/FactorySetUp.h"

#include "game/core/Session.h"
#include "game/editing/EditPanel.h"
#include "game/screens/FactoryCommands.h"
#include "game/screens/FactorySelectionUI.h"
#include "game/services/ButtonBinding.h"
#include "game/services/MainUIHandler.h"

namespace game {

std::string SetUpFactoryScreen(Session& session, engine::Node& main, MainUIHandler& hud) {
  std::string fault;
  engine::Node* root = EditPanel::LoadPanel(session, main, "UI/FactoryMenu", fault);
  if (root == nullptr) return fault;
  root->Show();  // its list and menus open by its triggers
  // The button handlers below hold a reference to the screen, so it has to outlive this function
  // and is placed in the session.
  auto& screen = session.Emplace<FactorySelectionUI>(session, root, &hud);
  screen.InitialSetup();
  // Draws the active list in advance from the entries and counts InitialSetup made; no opening
  // trigger is fired, so menuOpen stays false.
  screen.ActiveFactoriesButton();
  // Finds a control by its path under the root and calls the given member function on the one
  // screen when it is pressed. A path must match the layout's node names.
  auto bind = [root, &screen](const char* path, void (FactorySelectionUI::*handler)()) {
    BindButton(root->FindPath(path), [&screen, handler] { (screen.*handler)(); });
  };
  BindButton(hud.mainButtons ? hud.mainButtons->FindChild("FactoriesButton") : nullptr, [&screen] { screen.Open(); });
  bind("Menu/Header/CloseButton", &FactorySelectionUI::Close);
  bind("Menu/ActiveButton", &FactorySelectionUI::ActiveFactoriesButton);
  bind("Menu/InactiveButton", &FactorySelectionUI::InactiveFactoriesButton);
  bind("Menu/AddFactoryButton", &FactorySelectionUI::AddFactoryButton);
  bind("Menu/MainWarehouseButton", &FactorySelectionUI::OpenMainWarehouseButton);
  // The buy buttons look refused while the stars are short or the slots
  // full; a press then says why.
  BindCommandButton(screen.buyFactoryButton, [&screen] { screen.BuyFactoryButton(); },
                    [&session] { return CanDoCommand(session, BuyFactory{}); });
  BindCommandButton(screen.buyFactorySlotButton, [&screen] { screen.BuyFactorySlotButton(); },
                    [&session] { return CanDoCommand(session, BuySlot{}); });
  bind("BuyMenu/Box/Header/CloseButton", &FactorySelectionUI::CloseBuyFactoryMenu);
  bind("SubMenu/Box/Header/CloseButton", &FactorySelectionUI::CloseSubMenu);
  bind("SubMenu/Box/OpenButton", &FactorySelectionUI::OpenFactoryButton);
  bind("SubMenu/Box/WarehouseButton", &FactorySelectionUI::OpenFactoryWarehouseButton);
  bind("SubMenu/Box/ActivateButton", &FactorySelectionUI::ActivateFactoryButton);
  bind("SubMenu/Box/RenameButton", &FactorySelectionUI::EditNameButton);
  bind("SubMenu/Box/IconButton", &FactorySelectionUI::EditIconButton);
  bind("RenameMenu/Box/ConfirmButton", &FactorySelectionUI::ConfirmNameChange);
  bind("RenameMenu/Box/Header/CloseButton", &FactorySelectionUI::CloseNameChangeMenu);
  bind("IconMenu/Box/Header/CloseButton", &FactorySelectionUI::CloseEditIconMenu);
  return {};
}

}  // namespace game
