/*
 * Loads the warehouse layout, puts the screen object in the session and connects the layout's
 * buttons, the HUD's warehouse button and the frame clock to it. The handlers hold no logic of
 * their own: each calls one method of the screen, which keeps the state. They hold the screen by
 * reference, so it must outlive the buttons and the clock's callback.
 */
#include "game/screens/WarehouseSetUp.h"

#include "game/core/Session.h"
#include "game/editing/EditPanel.h"
#include "game/screens/WarehouseUI.h"
#include "game/services/ButtonBinding.h"
#include "game/services/MainUIHandler.h"

namespace game {

std::string SetUpWarehouseScreen(Session& session, engine::Node& main, MainUIHandler& hud) {
  std::string fault;
  engine::Node* root = EditPanel::LoadPanel(session, main, "UI/Warehouse", fault);
  if (root == nullptr) return fault;
  root->Show();  // its menus open by its triggers
  auto& screen = session.Emplace<WarehouseUI>(session, root, &hud);
  // mainButtons may be null, and FindChild cannot be called through a null pointer.
  BindButton(hud.mainButtons ? hud.mainButtons->FindChild("WarehouseButton") : nullptr, [&screen] { screen.Open(); });
  BindButton(root->FindPath("Menu/Header/CloseButton"), [&screen] { screen.Close(); });
  BindButton(root->FindPath("Menu/Groups/Raw"), [&screen] { screen.RawMaterialsButton(); });
  BindButton(root->FindPath("Menu/Groups/Refined"), [&screen] { screen.RefinedMaterialsButton(); });
  BindButton(root->FindPath("Menu/Groups/Components"), [&screen] { screen.ComponentsButton(); });
  BindButton(root->FindPath("Menu/Groups/Finished"), [&screen] { screen.FinishedProductsButton(); });

  // The header's cross and the Confirm button share one handler, which only closes the sub-menu;
  // items move through TransferButton alone.
  BindButton(root->FindPath("SubMenu/Box/Header/CloseButton"), [&screen] { screen.ConfirmButton(); });
  BindButton(root->FindPath("SubMenu/Box/Actions/ConfirmButton"), [&screen] { screen.ConfirmButton(); });
  BindButton(root->FindPath("SubMenu/Box/Actions/TransferButton"), [&screen] { screen.TransferButton(); });
  BindButton(root->FindPath("SubMenu/Box/Actions/GetMoreButton"), [&screen] { screen.GetMoreButton(); });
  BindButton(root->FindPath("MWSubMenu/Box/Header/CloseButton"), [&screen] { screen.MWConfirmButton(); });
  BindButton(root->FindPath("MWSubMenu/Box/Actions/ConfirmButton"), [&screen] { screen.MWConfirmButton(); });
  BindButton(root->FindPath("MWSubMenu/Box/Actions/GetMoreButton"), [&screen] { screen.GetMoreButton(); });
  // These nodes were found by the screen's constructor, so they can be bound only after Emplace.
  BindButton(screen.recipeBookBackButton, [&screen] { screen.RecipeBookBackButton(); });
  BindButton(screen.secondaryRecipeBookBackButton, [&screen] { screen.RecipeBookBackButton(); });

  BindButton(root->FindPath("GetMoreMenu/Box/WatchButton"), [&screen] { screen.AcceptGetMoreAd(); });
  BindButton(root->FindPath("GetMoreMenu/Box/NoButton"), [&screen] { screen.CloseGetMoreMenu(); });
  BindButton(root->FindPath("GetMoreMenu/Box/Header/CloseButton"), [&screen] { screen.CloseGetMoreMenu(); });
  BindButton(root->FindPath("GetMoreClosureMenu/Box/OkButton"), [&screen] { screen.CloseClosureMenu(); });
  BindButton(root->FindPath("GetMoreClosureMenu/Box/Header/CloseButton"), [&screen] { screen.CloseClosureMenu(); });
  // Runs on closed screens too; Update checks for itself what is open.
  session.clock.OnFrame([&screen](float dt) { screen.Update(dt); });
  return {};
}

}  // namespace game
