// The game state's save file: snapshot, background and direct writes,
// loading with its fallbacks, and applying a loaded save.
#include "game/core/Session.h"
#include "game/persistence/CompressedGraph.h"
#include "game/persistence/LoadNotice.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/SaveGraph.h"
#include "game/persistence/SaveSnapshot.h"
#include "game/persistence/SaveWriter.h"
#include "game/persistence/UnknownMembers.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/SignedInPlayer.h"
#include "game/simulation/StartNotice.h"
#include "game/statistics/StatisticsFile.h"

namespace game {

namespace {

// The save's time is the moment it is taken, its owner the signed-in
// player where there is one; the live state keeps its own values.
void StampSnapshot(SavedData& snapshot) {
  snapshot.logOutTime = Session::Current().utcNowTicks();
  if (const SignedInPlayer* player = Session::Current().Find<SignedInPlayer>(); player && player->playerId) {
    snapshot.userId = *player->playerId;
  }
}

}  // namespace

void DataHandler::Save(bool cloudSave) {
  // The main thread's whole share: flat copies of the live state. The
  // worker never sees a live object, so the game may change them at once.
  if (!writer_) writer_ = std::make_shared<persistence::SaveWriter>();
  SavedData snapshot = writer_->TakeSpare();
  TakeSnapshot(*this, snapshot);
  StampSnapshot(snapshot);
  WriteToFile(std::move(snapshot), cloudSave);
  // The statistics keep their own file, written with every save.
  WriteStatisticsFile(Session::Current());
}

SavedData DataHandler::TakeStampedSnapshot() const {
  SavedData snapshot = TakeSnapshot(*this);
  StampSnapshot(snapshot);
  return snapshot;
}

std::uint64_t DataHandler::SavesWritten() { return writer_ ? writer_->GetStatus().written : 0; }

std::uint64_t DataHandler::SavesFailed(int* lastErrorCode) {
  const persistence::SaveWriter::Status status = writer_ ? writer_->GetStatus() : persistence::SaveWriter::Status{};
  if (lastErrorCode) *lastErrorCode = status.lastErrorCode;
  return status.failed;
}

void DataHandler::WriteToFile(SavedData data, bool cloudSave) {
  // The worker keeps the bytes it wrote for a save that asks for the cloud
  // copy; the main thread collects them (TakeCloudCopy) and hands them on
  // when a player is signed in by then.
  if (!writer_) writer_ = std::make_shared<persistence::SaveWriter>();
  const engine::Storage& storage = Session::Current().storage;
  writer_->Submit(std::move(data), storage.PersistentDataPath(), cloudSave, storage.Calls());
}

std::optional<persistence::CloudCopy> DataHandler::TakeCloudCopy() {
  return writer_ ? writer_->TakeCloudCopy() : std::nullopt;
}

persistence::Result<std::filesystem::path> DataHandler::NormalWriteToFile(const SavedData& data) {
  // A background save still waiting is older than this one: it must not
  // land after it.
  if (writer_) writer_->DropPendingAndWait();
  persistence::EncodedSave encoded = persistence::EncodeSave(data);
  std::string error = encoded.error;
  const engine::Storage& storage = Session::Current().storage;
  const std::filesystem::path& dataDir = storage.PersistentDataPath();
  if (error.empty() && persistence::WriteSaveFile(dataDir, encoded.bytes, &error, *storage.Calls())) {
    return persistence::SaveFilePath(dataDir);
  }
  return persistence::Result<std::filesystem::path>::Fail(error);
}

persistence::Result<std::filesystem::path> DataHandler::Save(SavedData data) {
  data.logins += 1;
  auto written = NormalWriteToFile(data);
  if (written) SetLoaded(data);
  return written;
}

void DataHandler::Load() {
  // A write in flight would race the reading and the clean-up of its
  // temporary file.
  if (writer_) writer_->WaitIdle();
  Session& session = Session::Current();
  StartNotice& notice = session.Get<StartNotice>();
  // Whatever stands at the save's path, the game starts: nothing that
  // goes wrong here may stop it.
  try {
    std::optional<SavedData> loaded;
    std::vector<std::string> unknownMembers;
    const std::filesystem::path& dataDir = session.storage.PersistentDataPath();
    engine::FileCalls& calls = *session.storage.Calls();
    persistence::LoadedSave found = persistence::ReadNewestSave(
        dataDir,
        [&loaded, &unknownMembers](std::span<const std::uint8_t> bytes) {
          loaded = GetDataFromSave(bytes, &unknownMembers);
          return loaded.has_value();
        },
        calls);
    if (!found) loaded.reset();
    notice.fromLoad = persistence::DescribeLoad(found, loaded ? std::optional(loaded->logOutTime) : std::nullopt,
                                                session.utcNowTicks());
    if (loaded && !unknownMembers.empty()) {
      // The start saves over it at once: the newer build's file is kept
      // first, so going back to that build loses nothing.
      const std::string newer = persistence::DescribeNewerSave(persistence::KeepCopyAside(dataDir, found.from, "newer", calls));
      notice.fromLoad += (notice.fromLoad.empty() ? "" : " ") + newer;
    }
    if (loaded) SetLoaded(*loaded);
  } catch (const std::exception& e) {
    notice.fromLoad = std::string("Your save could not be read (") + e.what() + "): a new game began.";
  }
}

std::optional<SavedData> DataHandler::GetDataFromSave(std::span<const std::uint8_t> dataFromLoad,
                                                     std::vector<std::string>* unknownMembers) {
  auto graph = persistence::DecodeCompressedGraph(dataFromLoad);
  if (!graph) return std::nullopt;
  if (unknownMembers) *unknownMembers = persistence::UnknownMembers(*graph);
  auto saved = persistence::ReadSaveGraph(*graph);
  if (!saved) return std::nullopt;
  return std::move(*saved);
}

void DataHandler::SetLoaded(const SavedData& data) { ApplySnapshot(*this, data); }

bool DataHandler::WaitForSaves(std::string* error) {
  WaitForStatisticsFile(Session::Current());
  if (!writer_) return true;
  persistence::SaveWriter::Status status = writer_->WaitIdle();
  if (error) *error = status.lastError;
  return !status.newestFailed;
}

}  // namespace game
