/*
 * Connects the main scene to the session: start-up, frame steps, the timed start notice and
 * saving. Start prepares the game state before it opens the last factory, refreshes the HUD, saves
 * and shows the notice. Going to the background takes a stricter save path, which waits for the
 * result.
 */
#include "game/scene/GameManager.h"

#include "game/core/Session.h"
#include "game/editing/BuildingManager.h"
#include "game/services/ErrorPopup.h"
#include "game/services/MainUIHandler.h"
#include "game/services/WelcomeMenu.h"
#include "game/services/RewardedAds.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/GameLoop.h"
#include "game/simulation/StartNotice.h"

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
  ShowStartNotice(session_.Get<StartNotice>().Text());
}

void GameManager::BindStartNotice(engine::Node* menu, engine::Node* text) {
  noticeMenu = menu;
  noticeText = text;
  if (noticeMenu == nullptr) return;
  noticeMenu->Hide();
  // An existing button is kept and just its press handler replaced; a node without one gets it
  // here, since onPress needs a button to sit on.
  if (!noticeMenu->button) noticeMenu->button.emplace();
  noticeMenu->button->onPress = [menu] { menu->Hide(); };
}

void GameManager::ShowStartNotice(const std::string& text) {
  if (text.empty() || noticeMenu == nullptr) return;
  if (noticeText) noticeText->SetText(text);
  noticeMenu->Show();
  engine::Node* menu = noticeMenu;
  // The callback holds the node pointer, so the node must outlive the delay. A tap does not cancel
  // the timer; it then hides the menu again.
  session_.clock.After(kNoticeSeconds, [menu] { menu->Hide(); });
}

void GameManager::Update(float dt) { StepGameLoop(session_, dt); }

// The game:: prefix is needed: unqualified, the name would find this member, which takes no
// argument.
void GameManager::HandleOffline() { game::HandleOffline(session_); }

void GameManager::Save() { SaveGame(session_); }

// The cast drops the fraction, so 59.9 reads as 59.
int GameManager::GetSecondsSinceLastCloudSave() const { return static_cast<int>(GameLoopTimers::Of(session_).time); }

void GameManager::OnApplicationPause(bool isPaused) {
  // The advertising service is told too. A phone may end a page in the
  // background at any moment without another word, so the game saves as
  // it goes.
  paused = isPaused;
  if (auto* ads = session_.Find<RewardedAdsButton>()) ads->SetPaused(isPaused);
  if (isPaused) SaveBeforeLeaving();
}

bool GameManager::SaveBeforeLeaving() {
  DataHandler* data = DataHandler::Instance();
  // With no data handler nothing can be written, so the caller gets false.
  if (data == nullptr) return false;
  data->Save(data->canCloudSave);
  return data->WaitForSaves();
}

void GameManager::ShowErrorMessage(const std::string& message) {
  if (Session::HasCurrent()) ErrorPopup::Show(Session::Current(), message);
}

}  // namespace game
