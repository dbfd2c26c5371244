#include "game/services/CloudSaving.h"

#include <optional>
#include <utility>

#include "engine/Storage.h"
#include "game/core/Session.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/SaveWriter.h"
#include "game/persistence/SavedData.h"
#include "game/services/GameServices.h"
#include "game/simulation/DataHandler.h"

namespace game {

namespace {

using Status = GamePlatform::Status;

struct CloudSavingState {
  std::vector<std::uint8_t> data;  // the bytes of the cloud save in flight
  std::function<void(const SavedData&)> replaceRunningGame;
  CloudSaving::Report report;
};

CloudSavingState& StateOf(Session& session) { return session.Get<CloudSavingState>(); }

void EndSaveAttempt(Session& session, const char* status) {
  CloudSavingState& state = StateOf(session);
  state.report.inSaveAction = false;
  state.report.lastStatus = status;
  state.data.clear();
}

void EndLoad(Session& session, const char* decided) {
  CloudSavingState& state = StateOf(session);
  state.report.lastLoad = decided;
  state.report.initialLoadDone = true;
}

// A cloud check that ends without the local save kept or replaced still
// counts the launch: a launch left uncounted would be taken for the first
// one again (the switches reset, no offline time credited, the welcome
// shown once more).
void EndLoadCountingTheLaunch(Session& session, const char* decided) {
  if (DataHandler* data = DataHandler::Instance()) data->logins += 1;
  EndLoad(session, decided);
}

bool MainSceneRuns(Session& session) { return static_cast<bool>(StateOf(session).replaceRunningGame); }

// The owner of the local save, re-read from the file. At start the file is
// loaded again, as it is the state the game goes on from; once the main
// scene runs, the live game is the local save in force (with whatever was
// done since its last save), so the file is only looked at, never applied.
std::optional<std::string> LocalSaveOwner(Session& session, DataHandler& data) {
  if (!MainSceneRuns(session)) {
    data.Load();
    return data.userId;
  }
  data.WaitForSaves();
  auto bytes = engine::Storage::ReadFile(persistence::SaveFilePath(session.storage.PersistentDataPath()));
  std::optional<SavedData> local = bytes ? DataHandler::GetDataFromSave(*bytes) : std::nullopt;
  return local ? local->userId : data.userId;
}

}  // namespace

std::string CloudSaving::SaveName(const std::string& playerId) { return playerId + kNameSuffix; }

void CloudSaving::SaveData(Session& session, std::vector<std::uint8_t> bytes) {
  CloudSavingState& state = StateOf(session);
  if (state.report.inSaveAction) {
    ++state.report.savesDropped;  // the local file has them; the next periodic save tries again
    return;
  }
  state.data = std::move(bytes);
  state.report.inSaveAction = true;
  OpenSave(session, true);
}

void CloudSaving::OpenSave(Session& session, bool saving) {
  std::optional<std::string> player = GameServices::SignedInPlayerId(session);
  if (!player) {
    if (saving) {
      EndSaveAttempt(session, "notSignedIn");
    } else {
      FailedToGrabCloudSave(session);
    }
    return;
  }
  // The mode travels with the open: a read and a write may be open at once.
  GameServices::Platform(session).OpenCloudGame(
      SaveName(*player),
      [&session, saving](Status status, const GamePlatform::CloudGame& game) { SaveGameOpen(session, saving, status, game); });
}

void CloudSaving::SaveGameOpen(Session& session, bool saving, Status status, const GamePlatform::CloudGame& game) {
  GamePlatform& platform = GameServices::Platform(session);
  CloudSavingState& state = StateOf(session);
  if (status == Status::Success && saving) {
    ++state.report.savesSent;
    platform.CommitCloudGame(game, std::move(state.data), [&session](Status done) { SaveCallBack(session, done); });
    state.data.clear();
  } else if (status == Status::Success) {
    platform.ReadCloudGame(game, [&session](Status done, const std::vector<std::uint8_t>& bytes) {
      LoadCallBack(session, done, bytes);
    });
  } else if (saving) {
    // The local file is already written; the next save tries again.
    EndSaveAttempt(session, "writeOpenFailed");
  } else {
    state.report.lastStatus = "readOpenFailed";
    FailedToGrabCloudSave(session);
  }
}

void CloudSaving::SaveCallBack(Session& session, Status status) {
  EndSaveAttempt(session, status == Status::Success ? "committed" : "commitFailed");
}

void CloudSaving::LoadCallBack(Session& session, Status status, std::span<const std::uint8_t> bytes) {
  CloudSavingState& state = StateOf(session);
  DataHandler* data = DataHandler::Instance();
  if (status != Status::Success || data == nullptr) {
    state.report.lastStatus = "readFailed";
    return EndLoadCountingTheLaunch(session, "unreachable");
  }
  state.report.lastStatus = "read";
  // Empty (a game opened but never written) or undecodable: ignored.
  std::optional<SavedData> cloud = DataHandler::GetDataFromSave(bytes);
  const std::optional<std::string> localOwner = LocalSaveOwner(session, *data);
  if (!cloud) return EndLoadCountingTheLaunch(session, "empty");
  if (cloud->userId == localOwner) {
    // This device wrote the cloud copy: its own save is at least as new.
    data->logins += 1;
    return EndLoad(session, "keptLocal");
  }
  if (!cloud->userId || cloud->userId->empty()) return EndLoadCountingTheLaunch(session, "keptLocal");
  // The local save has no owner or another one: the player's cloud
  // progress takes over, counted as a launch, written and applied.
  SavedData replacing = *cloud;
  if (!data->Save(std::move(*cloud))) return EndLoadCountingTheLaunch(session, "notWritten");
  replacing.logins = data->logins;
  if (state.replaceRunningGame) state.replaceRunningGame(replacing);
  EndLoad(session, "tookCloud");
}

void CloudSaving::FailedToGrabCloudSave(Session& session) {
  // Whoever owns the local save, it stays in force: nothing is lost.
  if (DataHandler* data = DataHandler::Instance(); data && !MainSceneRuns(session)) data->Load();
  EndLoadCountingTheLaunch(session, "unreachable");
}

bool CloudSaving::IsInitiallyLoaded(Session& session) { return StateOf(session).report.initialLoadDone; }

void CloudSaving::MarkInitiallyLoaded(Session& session) { StateOf(session).report.initialLoadDone = true; }

bool CloudSaving::InSaveAction(Session& session) { return StateOf(session).report.inSaveAction; }

void CloudSaving::SendWrittenSave(Session& session) {
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return;
  std::optional<persistence::CloudCopy> copy = data->TakeCloudCopy();
  if (!copy) return;
  // Only the signed-in player's own save goes to their cloud: one taken
  // before they signed in (or by someone else) would overwrite their
  // progress there with a stranger's. Signed out: only the local file.
  const std::optional<std::string> player = GameServices::SignedInPlayerId(session);
  if (player && copy->owner == player) SaveData(session, std::move(copy->bytes));
}

void CloudSaving::SetRunningGameReplacer(Session& session, std::function<void(const SavedData&)> replace) {
  StateOf(session).replaceRunningGame = std::move(replace);
}

const CloudSaving::Report& CloudSaving::GetReport(Session& session) { return StateOf(session).report; }

}  // namespace game
