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
  if (!outline->image) outline->image.emplace();
  outline->image->color = color;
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
