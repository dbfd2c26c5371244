/*
 * Keeps the HUD's texts in step with the game's data. The constructor looks up the nodes once, and
 * every later use tolerates one that was not found. Refresh compares the current figures with
 * those in `shown_` and rewrites a text when they differ, while the static setters find the
 * session's handler themselves and write directly.
 */
#include "game/services/MainUIHandler.h"

#include "game/core/Session.h"
#include "game/services/GameSettings.h"
#include "game/services/NumberHandler.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/PowerBudget.h"

namespace game {

MainUIHandler::MainUIHandler(engine::Node& hud)
    : outline(hud.FindDescendant("Outline")),
      mainButtons(hud.FindDescendant("MainButtons")),
      editTools(hud.FindDescendant("EditTools")),
      factoryNameText(hud.FindDescendant("FactoryName")),
      factoryPowerText(hud.FindDescendant("FactoryPower")),
      starCounterText(hud.FindDescendant("StarCounter")),
      powerBudgetText(hud.FindDescendant("PowerBudget")),
      fpsText(hud.FindChild("FPS")) {
  if (outline) outline->Hide();
}

// Null without a current session or before a handler is registered in it, which is what makes the
// static setters no-ops then.
MainUIHandler* MainUIHandler::mainUIHandler() {
  return Session::HasCurrent() ? Session::Current().Find<MainUIHandler>() : nullptr;
}

void MainUIHandler::ShowOutline(engine::Color color) {
  if (!outline) return;
  // The outline is a frame of bars round the screen; each takes the tint.
  if (outline->image) outline->image->color = color;
  for (const auto& bar : outline->Children()) {
    if (bar->image) bar->image->color = color;
  }
  outline->Show();
}

void MainUIHandler::HideOutline() {
  if (outline) outline->Hide();
}

void MainUIHandler::HideMainButtons() {
  if (mainButtons) mainButtons->Hide();
  if (editTools) editTools->Hide();
}

void MainUIHandler::ShowMainButtons() {
  if (mainButtons) mainButtons->Show();
  if (editTools) editTools->Show();
}

void MainUIHandler::SetFactoryName(const std::string& name) {
  MainUIHandler* hud = mainUIHandler();
  if (hud && hud->factoryNameText) hud->factoryNameText->SetText(name);
}

void MainUIHandler::SetFactoryPower(const std::string& text) {
  MainUIHandler* hud = mainUIHandler();
  if (hud && hud->factoryPowerText) hud->factoryPowerText->SetText("<sprite=1>" + text);
}

std::string MainUIHandler::FormatPowerBudget(const PowerBudget& budget) {
  std::string text = "<sprite=1>";
  text += NumberHandler::GetDisplay(budget.Remaining(), 1);
  text += " / ";
  text += NumberHandler::GetDisplay(budget.totalPower, 1);
  return text;
}

void MainUIHandler::Refresh(Session& session) {
  // The frames-per-second figure shows only while the player wants it.
  if (fpsText) fpsText->SetActive(session.Get<GameSettings>().fpsCounter);
  const DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return;
  // The flag is needed for the first frame: with 0 stars the figure equals the initial
  // `shown_.stars`, and the text would otherwise never be set.
  if (starCounterText && (!shown_.starsShown || shown_.stars != data->contractStars)) {
    shown_.starsShown = true;
    shown_.stars = data->contractStars;
    starCounterText->SetText("<sprite=0>" + NumberHandler::GetDisplay(data->contractStars, 1));
  }
  // The text holds both figures, so a change in either one rebuilds it.
  const PowerBudget& budget = PowerBudget::Of(session);
  if (powerBudgetText &&
      (!shown_.budgetShown || shown_.remaining != budget.Remaining() || shown_.total != budget.totalPower)) {
    shown_.budgetShown = true;
    shown_.remaining = budget.Remaining();
    shown_.total = budget.totalPower;
    powerBudgetText->SetText(FormatPowerBudget(budget));
  }
  const int open = FactoryManager::GetActiveFactory();
  auto it = data->factories.find(open);
  if (it == data->factories.end()) return;  // a stale id: nothing to show
  const FactoryData& factory = it->second;
  // The name is compared with the node's own text, so a rename shows on the next refresh, and so
  // does a differing text put there through SetFactoryName.
  if (factoryNameText && (shown_.factory != open || factoryNameText->GetText() != factory.factoryName)) {
    factoryNameText->SetText(factory.factoryName);
  }
  // Power is compared with the last figure, not with the text, so what others pass to
  // SetFactoryPower stays until the figure or the open factory changes.
  if (shown_.factory != open || !shown_.powerShown || shown_.power != factory.power) {
    shown_.powerShown = true;
    shown_.power = factory.power;
    SetFactoryPower(NumberHandler::GetDisplay(factory.power, 1));
  }
  // Set last, because the name and power checks above both need the factory of the previous
  // refresh to notice a switch.
  shown_.factory = open;
}

}  // namespace game
