#include "game/simulation/GameManager.h"

#include "game/core/Session.h"
#include "game/editing/BuildingManager.h"
#include "game/screens/PowerMenuHandler.h"
#include "game/services/NumberHandler.h"
#include "game/services/WelcomeMenu.h"
#include "game/simulation/BalanceVariables.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/OfflineCalculations.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/LoadedState.h"
#include "game/simulation/StartNotice.h"
#include "game/simulation/UpdateManager.h"

namespace game {

GameManager::GameManager(engine::Node* starCounter, engine::Node* errorMenu, engine::Node* errorText)
    : contractStars(starCounter), errorMenu(errorMenu), errorText(errorText) {
  if (errorMenu) errorMenu->Hide();
}

GameManager* GameManager::Instance() {
  return Session::HasCurrent() ? Session::Current().Find<GameManager>() : nullptr;
}

void GameManager::Start() {
  powerMenuHandler = PowerMenuHandler::powerMenuHandler();
  if (powerMenuHandler == nullptr) powerMenuHandler = &Session::Current().Emplace<PowerMenuHandler>(nullptr, nullptr);
  DataHandler& data = *DataHandler::Instance();
  if (data.logins < 2) {
    WelcomeMenu::OpenWelcomeMenu();
    data.canCloudSave = true;
    FactoryManager::OnFirstLaunch();
    powerMenuHandler->LoadPowerOnStart();
  } else {
    // Shared with a state replaced while the game runs; a state that
    // needed mending says so at start.
    Session::Current().Get<StartNotice>().repair = SetUpLoadedState(Session::Current());
    HandleOffline();
  }
  BuildingManager::LoadLastOpen(data.lastOpenFactory);
  Save();
  ShowStartNotice(Session::Current().Get<StartNotice>().Text());
}

void GameManager::BindStartNotice(engine::Node* menu, engine::Node* text) {
  noticeMenu = menu;
  noticeText = text;
  if (noticeMenu == nullptr) return;
  noticeMenu->Hide();
  if (!noticeMenu->button) noticeMenu->button.emplace();
  noticeMenu->button->onPress = [menu] { menu->Hide(); };
}

void GameManager::ShowStartNotice(const std::string& text) {
  if (text.empty() || noticeMenu == nullptr) return;
  if (noticeText) noticeText->SetText(text);
  noticeMenu->Show();
  engine::Node* menu = noticeMenu;
  Session::Current().clock.After(kNoticeSeconds, [menu] { menu->Hide(); });
}

void GameManager::Update(float dt) {
  DataHandler& data = *DataHandler::Instance();
  if (contractStars) contractStars->SetText("<sprite=0>" + NumberHandler::GetDisplay(data.contractStars, 1));
  // Each timer fires at most once a frame and keeps its remainder, so a
  // long frame is caught up over the frames that follow.
  time += dt;
  if (time >= kSaveInterval) {
    Save();
    time -= kSaveInterval;
  }
  resourceLoop += dt;
  if (resourceLoop >= kResourceInterval) {
    UpdateManager::HandleOnlineFactoryResources(kResourceInterval);
    resourceLoop -= kResourceInterval;
  }
}

void GameManager::HandleOffline() {
  DataHandler& data = *DataHandler::Instance();
  const double now = static_cast<double>(Session::Current().utcNowTicks());
  double minutes = (now / 10000000.0 - static_cast<double>(data.logOutTime) / 10000000.0) / 60.0;
  if (minutes > BalanceVariables::GetMaxMinutesOffline()) minutes = BalanceVariables::GetMaxMinutesOffline();
  // A clock set back puts the last save in the future: that counts as no
  // time at all, so nothing ever flows back out of the main warehouse.
  if (!(minutes > 0)) minutes = 0;
  if (PowerMenuHandler::HasEnoughPower()) OfflineCalculations::HandleOffline(minutes * 60);
}

void GameManager::Save() {
  DataHandler& data = *DataHandler::Instance();
  data.Save(data.canCloudSave);
}

void GameManager::OnApplicationPause(bool isPaused) {
  // Passed on to the advertising service once it exists. A phone may end
  // a page in the background at any moment without another word, so the
  // game saves as it goes.
  paused = isPaused;
  if (isPaused) SaveBeforeLeaving();
}

bool GameManager::SaveBeforeLeaving() {
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return false;
  data->Save(data->canCloudSave);
  return data->WaitForSaves();
}

void GameManager::ShowErrorMessage(const std::string& message) {
  GameManager* manager = Instance();
  if (manager == nullptr || manager->errorMenu == nullptr) return;
  if (manager->errorText) manager->errorText->SetText(message);
  manager->errorMenu->Show();
  engine::Node* menu = manager->errorMenu;
  Session::Current().clock.After(kErrorSeconds, [menu] { menu->Hide(); });
}

}  // namespace game
