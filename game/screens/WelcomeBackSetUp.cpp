/*
 * Loads the welcome-back layout, keeps its panel in the session and wires both closing buttons;
 * returns the load's fault text, or an empty string on success.
 */
#include "game/screens/WelcomeBackSetUp.h"

#include "game/core/Session.h"
#include "game/editing/EditPanel.h"
#include "game/screens/WelcomeBackPanel.h"
#include "game/services/ButtonBinding.h"

namespace game {

std::string SetUpWelcomeBack(Session& session, engine::Node& main) {
  std::string fault;
  engine::Node* root = EditPanel::LoadPanel(session, main, "UI/WelcomeBack", fault);
  if (root == nullptr) return fault;
  auto& panel = session.Emplace<WelcomeBackPanel>(session, root);
  // Both handlers hold a reference to the panel, so it must outlive these buttons.
  BindButton(root->FindPath("Menu/Box/OkButton"), [&panel] { panel.Close(); });
  BindButton(root->FindPath("Menu/Box/Header/CloseButton"), [&panel] { panel.Close(); });
  panel.OpenIfWorthShowing();
  return {};
}

}  // namespace game
