#include "game/simulation/GameLoop.h"

#include "game/core/Session.h"
#include "game/simulation/BalanceVariables.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/LoadedState.h"
#include "game/simulation/OfflineCalculations.h"
#include "game/simulation/OfflineReport.h"
#include "game/simulation/PowerBudget.h"
#include "game/simulation/ProductionRecording.h"
#include "game/simulation/StartNotice.h"
#include "game/simulation/UpdateManager.h"
#include "game/statistics/ProductionStatistics.h"
#include "game/statistics/StatisticsFile.h"

namespace game {

GameLoopTimers& GameLoopTimers::Of(Session& session) { return session.Get<GameLoopTimers>(); }

void StepGameLoop(Session& session, float dt) {
  GameLoopTimers& loop = GameLoopTimers::Of(session);
  loop.time += dt;
  if (loop.time >= GameLoopTimers::kSaveInterval) {
    SaveGame(session);
    loop.time -= GameLoopTimers::kSaveInterval;
  }
  ProductionStatistics::Of(session).Advance(dt);
  loop.resourceLoop += dt;
  if (loop.resourceLoop >= GameLoopTimers::kResourceInterval) {
    UpdateManager::HandleOnlineFactoryResources(GameLoopTimers::kResourceInterval);
    loop.resourceLoop -= GameLoopTimers::kResourceInterval;
  }
}

void StartGameState(Session& session) {
  DataHandler& data = *DataHandler::Instance();
  // Before the catch-up, which adds to them.
  LoadStatisticsFile(session);
  if (data.logins < 2) {
    data.canCloudSave = true;
    FactoryManager::OnFirstLaunch();
    LoadPowerOnStart(session);
  } else {
    // Shared with a state replaced while the game runs; a state that
    // needed mending says so at start.
    session.Get<StartNotice>().repair = SetUpLoadedState(session);
    HandleOffline(session);
  }
}

void HandleOffline(Session& session) {
  DataHandler& data = *DataHandler::Instance();
  const double now = static_cast<double>(session.utcNowTicks());
  double minutes = (now / 10000000.0 - static_cast<double>(data.logOutTime) / 10000000.0) / 60.0;
  // A clock set back puts the last save in the future: that counts as no
  // time at all, so nothing ever flows back out of the main warehouse.
  if (!(minutes > 0)) minutes = 0;
  // What the welcome back shows is filled by the catch-up itself.
  OfflineReport& report = session.Emplace<OfflineReport>();
  report.awaySeconds = minutes * 60;
  if (minutes > BalanceVariables::GetMaxMinutesOffline()) {
    minutes = BalanceVariables::GetMaxMinutesOffline();
    report.capped = true;
  }
  report.seconds = minutes * 60;
  // The statistics' clock passes the whole time away, produced in or not.
  ProductionStatistics::Of(session).Advance(report.awaySeconds);
  if (!PowerBudget::Of(session).HasEnoughPower()) return;
  OfflineCalculations::HandleOffline(minutes * 60, &report);
  RecordOfflineCredit(session, report);
}

void SaveGame(Session&) {
  DataHandler& data = *DataHandler::Instance();
  data.Save(data.canCloudSave);
}

}  // namespace game
