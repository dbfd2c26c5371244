#include "game/scene/ReplaceGameState.h"

#include "game/core/Session.h"
#include "game/editing/BuildingManager.h"
#include "game/editing/EditHistory.h"
#include "game/persistence/SavedData.h"
#include "game/screens/WelcomeBackPanel.h"
#include "game/services/MainUIHandler.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/LoadedState.h"
#include "game/statistics/ProductionStatistics.h"

namespace game {

std::string ReplaceGameState(Session& session, const SavedData& saved) {
  DataHandler* data = session.Find<DataHandler>();
  if (data == nullptr) return {};
  data->SetLoaded(saved);
  EditHistory::Of(session).Clear();
  std::string repair = SetUpLoadedState(session);
  BuildingManager::LoadLastOpen(data->lastOpenFactory);
  if (MainUIHandler* hud = session.Find<MainUIHandler>()) hud->Refresh(session);
  // The figures told of the game that went; the clock goes on.
  if (ProductionStatistics* figures = session.Find<ProductionStatistics>()) figures->Restore(figures->Now(), {});
  // What the welcome back tells of belongs to the state that went.
  if (WelcomeBackPanel* welcomeBack = session.Find<WelcomeBackPanel>(); welcomeBack && welcomeBack->IsShown()) {
    welcomeBack->Close();
  }
  return repair;
}

}  // namespace game
