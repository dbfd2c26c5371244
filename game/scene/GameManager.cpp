#include "game/scene/GameManager.h"

#include "game/core/Session.h"
#include "game/editing/BuildingManager.h"
#include "game/services/ErrorPopup.h"
#include "game/services/MainUIHandler.h"
#include "game/services/WelcomeMenu.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/GameLoop.h"

namespace game {

GameManager* GameManager::Instance() {
  return Session::HasCurrent() ? Session::Current().Find<GameManager>() : nullptr;
}

void GameManager::Start() {
  DataHandler& data = *DataHandler::Instance();
  if (data.logins < 2) WelcomeMenu::OpenWelcomeMenu();
  StartGameState(session_);
  BuildingManager::LoadLastOpen(data.lastOpenFactory);
  if (MainUIHandler* hud = session_.Find<MainUIHandler>()) hud->Refresh(session_);
  Save();
}

void GameManager::Update(float dt) { StepGameLoop(session_, dt); }

void GameManager::HandleOffline() { game::HandleOffline(session_); }

void GameManager::Save() { SaveGame(session_); }

int GameManager::GetSecondsSinceLastCloudSave() const { return static_cast<int>(GameLoopTimers::Of(session_).time); }

void GameManager::OnApplicationPause(bool isPaused) {
  // Passed on to the advertising service once it exists.
  paused = isPaused;
}

void GameManager::ShowErrorMessage(const std::string& message) {
  if (Session::HasCurrent()) ErrorPopup::Show(Session::Current(), message);
}

}  // namespace game
