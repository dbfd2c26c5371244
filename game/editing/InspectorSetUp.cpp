/*
 * Loads the three inspector screens, makes the one TapBuilding that drives them, and ties their
 * buttons and the frame clock to it. All loading comes first: if a layout fails, its reason is
 * returned before any controller exists or any button is bound. After that, control runs from a
 * button press or a frame tick straight into the controller.
 */
#include "game/editing/InspectorSetUp.h"

#include "game/core/Session.h"
#include "game/editing/EditPanel.h"
#include "game/editing/TapBuilding.h"
#include "game/services/ButtonBinding.h"

namespace game {

namespace {

// A screen's root, shown (its parts are hidden until they open): the
// inspector's menus and the copy screen's menu are shown and hidden by
// their controller's triggers.
engine::Node* LoadShown(Session& session, engine::Node& main, const char* path, std::string& fault) {
  // The panel arrives hidden, so its root has to be shown here or nothing opened inside it could
  // be seen. On a failure the null is passed on with the reason left in `fault`.
  engine::Node* root = EditPanel::LoadPanel(session, main, path, fault);
  if (root) root->Show();
  return root;
}

}  // namespace

std::string SetUpInspector(Session& session, engine::Node& main, MainUIHandler& hud) {
  std::string fault;
  InspectorScreens screens;
  if (!(screens.inspector = LoadShown(session, main, "UI/Inspector", fault))) return fault;
  // This screen keeps the hidden state it loads with, unlike the other two, so it is shown as a
  // whole when wiring starts.
  if (!(screens.wiring = EditPanel::LoadPanel(session, main, "UI/WiringScreen", fault))) return fault;
  if (!(screens.copy = LoadShown(session, main, "UI/CopyScreen", fault))) return fault;

  // The bindings below capture this object by reference, so it must live as long as the buttons
  // and the frame callback can still call it.
  auto& inspect = session.Emplace<TapBuilding>(session, &hud, screens);
  engine::Node& panel = *screens.inspector;
  // Closing and confirming take the same path: the close button does not cancel what was set.
  BindButton(panel.FindPath("Panel/CloseButton"), [&inspect] { inspect.ConfirmButton(); });
  BindButton(panel.FindPath("Panel/ConfirmButton"), [&inspect] { inspect.ConfirmButton(); });
  BindButton(panel.FindPath("Panel/RecipeSection"), [&inspect] { inspect.RecipeButton(); });
  BindButton(panel.FindPath("Panel/SpawnSection"), [&inspect] { inspect.SpawnSectionButton(); });
  BindButton(panel.FindPath("Panel/IOButton"), [&inspect] { inspect.IOButton(); });
  BindButton(panel.FindPath("Panel/CopyToButton"), [&inspect] { inspect.CopyToButton(); });
  BindButton(panel.FindPath("CategoryMenu/Header/CloseButton"), [&inspect] { inspect.CloseRecipeCategoryMenu(); });
  BindButton(panel.FindPath("RecipeMenu/Header/CloseButton"), [&inspect] { inspect.CloseRecipeMenu(); });
  BindButton(panel.FindPath("RecipeMenu/Header/BackButton"), [&inspect] { inspect.RecipeBackButton(); });
  BindButton(panel.FindPath("ItemMenu/Header/CloseButton"), [&inspect] { inspect.CloseItemMenu(); });

  engine::Node& wiring = *screens.wiring;
  BindButton(wiring.FindPath("Panel/InputButton"), [&inspect] { inspect.InputButton(); });
  BindButton(wiring.FindPath("Panel/OutputButton"), [&inspect] { inspect.OutputButton(); });
  BindButton(wiring.FindPath("Panel/ConfirmButton"), [&inspect] { inspect.ConfirmIOButton(); });

  engine::Node& copy = *screens.copy;
  BindButton(copy.FindPath("WhatToCopyMenu/Box/WiringButton"), [&inspect] { inspect.IOCopy(); });
  BindButton(copy.FindPath("WhatToCopyMenu/Box/SettingButton"), [&inspect] { inspect.RecipeOrSelectedItemCopy(); });
  BindButton(copy.FindPath("WhatToCopyMenu/Box/BothButton"), [&inspect] { inspect.BothCopy(); });
  BindButton(copy.FindPath("WhatToCopyMenu/Box/Header/CloseButton"), [&inspect] { inspect.CloseWhatToCopyMenu(); });
  BindButton(copy.FindPath("CopyPanel/DoneButton"), [&inspect] { inspect.CloseCopyingScreen(); });

  session.clock.OnFrame([&inspect](float dt) { inspect.Update(dt); });
  // An empty text means success; callers must not take it for a fault.
  return {};
}

}  // namespace game
