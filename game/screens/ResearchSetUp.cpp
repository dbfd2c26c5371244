/*
 * Loads the research panel, hands its root to a TechTreeUI held by the session, and routes the
 * button presses to that object. A failed load returns before anything is created or bound.
 */
#include "game/screens/ResearchSetUp.h"

#include "game/core/Session.h"
#include "game/editing/EditPanel.h"
#include "game/screens/TechTreeUI.h"
#include "game/services/ButtonBinding.h"
#include "game/services/MainUIHandler.h"

namespace game {

std::string SetUpResearchScreen(Session& session, engine::Node& main, MainUIHandler& hud) {
  std::string fault;
  engine::Node* root = EditPanel::LoadPanel(session, main, "UI/TechTree", fault);
  if (root == nullptr) return fault;
  root->Show();  // its screen and panel open by its triggers
  // The handlers below capture this object by reference, so it has to outlive both this call and
  // the buttons.
  auto& tree = session.Emplace<TechTreeUI>(session, root, &hud);
  tree.InitialSetup();
  BindButton(hud.mainButtons ? hud.mainButtons->FindChild("ResearchButton") : nullptr, [&tree] { tree.Open(); });
  BindButton(root->FindPath("Screen/HeaderBG/Header/CloseButton"), [&tree] { tree.Close(); });
  BindButton(root->FindPath("UnlockMenu/CloseButton"), [&tree] { tree.CloseUnlockMenu(); });
  BindButton(root->FindPath("UnlockMenu/UnlockButton"), [&tree] { tree.UnlockButton(); });
  return {};
}

}  // namespace game
