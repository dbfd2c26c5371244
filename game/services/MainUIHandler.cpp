#include "game/services/MainUIHandler.h"

#include "game/core/Session.h"

namespace game {

MainUIHandler::MainUIHandler(engine::Node& hud)
    : outline(hud.FindDescendant("Outline")),
      mainButtons(hud.FindDescendant("MainButtons")),
      factoryNameText(hud.FindDescendant("FactoryName")),
      factoryPowerText(hud.FindDescendant("FactoryPower")) {
  if (outline) outline->Hide();
}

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
}

void MainUIHandler::ShowMainButtons() {
  if (mainButtons) mainButtons->Show();
}

void MainUIHandler::SetFactoryName(const std::string& name) {
  MainUIHandler* hud = mainUIHandler();
  if (hud && hud->factoryNameText) hud->factoryNameText->SetText(name);
}

void MainUIHandler::SetFactoryPower(const std::string& text) {
  MainUIHandler* hud = mainUIHandler();
  if (hud && hud->factoryPowerText) hud->factoryPowerText->SetText("<sprite=1>" + text);
}

}  // namespace game
