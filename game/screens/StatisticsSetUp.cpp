/*
 * Connects the statistics screen to its layout, its buttons, the frame clock and the factory
 * screen. If the layout cannot be loaded, the reason is returned before a screen is created or a
 * button bound. The handlers hold the screen by reference, so it must live as long as they can be
 * called.
 */
#include "game/screens/StatisticsSetUp.h"

#include "game/core/Session.h"
#include "game/editing/EditPanel.h"
#include "game/screens/FactorySelectionUI.h"
#include "game/screens/StatisticsScreen.h"
#include "game/services/ButtonBinding.h"

namespace game {

std::string SetUpStatisticsScreen(Session& session, engine::Node& main, MainUIHandler& hud) {
  std::string fault;
  engine::Node* root = EditPanel::LoadPanel(session, main, "UI/Statistics", fault);
  if (root == nullptr) return fault;
  root->Show();  // its menu opens by its triggers
  auto& screen = session.Emplace<StatisticsScreen>(session, root, &hud);
  BindButton(root->FindPath("Menu/Header/BackButton"), [&screen] { screen.Close(); });
  BindButton(root->FindPath("Menu/Header/PreviousSource"), [&screen] { screen.StepSource(-1); });
  BindButton(root->FindPath("Menu/Header/NextSource"), [&screen] { screen.StepSource(1); });
  for (int w = 0; w < kWindowCount; ++w) {
    // The path is built from the window's name, so the layout's button names must match
    // `kStatisticsWindows`; `w` is copied so that each button keeps its own index.
    BindButton(root->FindPath("Menu/Windows/Window" + std::string(kStatisticsWindows[w].name)),
               [&screen, w] { screen.PickWindow(w); });
  }
  BindButton(root->FindPath("Menu/Figures/FigureMade"), [&screen] { screen.PickShown(StatisticsScreen::Shown::Made); });
  BindButton(root->FindPath("Menu/Figures/FigureUsed"), [&screen] { screen.PickShown(StatisticsScreen::Shown::Used); });
  BindButton(root->FindPath("Menu/Figures/FigureValue"), [&screen] { screen.PickShown(StatisticsScreen::Shown::Value); });
  // Runs while the screen is closed too; `Update` then returns at once.
  session.clock.OnFrame([&screen](float dt) { screen.Update(dt); });
  // One full screen at a time: the factory screen gives way to it.
  if (auto* factories = session.Find<FactorySelectionUI>(); factories && factories->menu) {
    // Bound just when the factory screen is already in the session with its menu, so that screen
    // must be set up before this one.
    BindButton(factories->menu->FindPath("Menu/Header/StatisticsButton"), [factories, &screen] {
      factories->Close();
      screen.Open();
    });
  }
  return {};
}

}  // namespace game
