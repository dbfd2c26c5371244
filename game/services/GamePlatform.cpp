#include "game/services/GamePlatform.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Storage.h"
#include "game/services/JsonFile.h"

namespace game {

namespace {

using nlohmann::json;

// The file's records: none yet where there is no file, none at all (so
// nothing is written over it) where it cannot be read.
std::optional<json> ReadRecords(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return json::object();
  return JsonFile::ReadObject(file);
}

// A saved game's name is a file name in the cloud folder, never a path
// that leads out of it (a player id with a slash in it).
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

LocalGamePlatform::LocalGamePlatform(std::string playerId, std::filesystem::path file, std::filesystem::path cloudFolder)
    : playerId_(std::move(playerId)), file_(std::move(file)), cloudFolder_(std::move(cloudFolder)) {}

void LocalGamePlatform::Authenticate(bool, const std::function<void(Status)>& done) {
  signedIn_ = !playerId_.empty();
  done(signedIn_ ? Status::Success : Status::Failed);
}

std::optional<std::string> LocalGamePlatform::SignedInPlayerId() const {
  if (!signedIn_) return std::nullopt;
  return playerId_;
}

void LocalGamePlatform::ReportAchievement(const std::string& id) {
  if (!signedIn_) return;  // reports of a signed-out player have no effect
  std::optional<json> records = ReadRecords(file_);
  if (!records) return;
  json& unlocked = (*records)[playerId_]["achievements"];
  if (!unlocked.is_array()) unlocked = json::array();
  if (std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end()) return;  // granted again: harmless
  unlocked.push_back(id);
  JsonFile::Write(file_, *records);
}

void LocalGamePlatform::ReportScore(const std::string& leaderboard, std::int64_t score) {
  if (!signedIn_) return;
  std::optional<json> records = ReadRecords(file_);
  if (!records) return;
  json& best = (*records)[playerId_]["scores"][leaderboard];
  if (best.is_number_integer() && best.get<std::int64_t>() >= score) return;  // a board keeps the best
  best = score;
  JsonFile::Write(file_, *records);
}

std::optional<GamePlatform::PlayerRecords> LocalGamePlatform::SignedInRecords() const {
  if (!signedIn_) return std::nullopt;
  std::optional<json> records = ReadRecords(file_);
  if (!records) return std::nullopt;
  PlayerRecords mine;
  auto player = records->find(playerId_);
  if (player == records->end() || !player->is_object()) return mine;
  if (auto unlocked = player->find("achievements"); unlocked != player->end() && unlocked->is_array()) {
    for (const json& id : *unlocked) {
      if (id.is_string()) mine.achievements.push_back(id.get<std::string>());
    }
  }
  if (auto scores = player->find("scores"); scores != player->end() && scores->is_object()) {
    for (const auto& [board, best] : scores->items()) {
      if (best.is_number_integer()) mine.bestScores[board] = best.get<std::int64_t>();
    }
  }
  return mine;
}

void LocalGamePlatform::OpenCloudGame(const std::string& name, OpenDone done) {
  waiting_.push_back([this, name, done = std::move(done)] {
    std::error_code ec;
    const bool opened = signedIn_ && IsPlainFileName(name) && !cloudFolder_.empty() &&
                        (std::filesystem::create_directories(cloudFolder_, ec), std::filesystem::is_directory(cloudFolder_, ec));
    done(opened ? Status::Success : Status::Failed, CloudGame{name});
  });
}

void LocalGamePlatform::ReadCloudGame(const CloudGame& game, ReadDone done) {
  waiting_.push_back([this, path = cloudFolder_ / game.name, done = std::move(done)] {
    std::error_code ec;
    if (!signedIn_) return done(Status::Failed, {});
    // A saved game opened but never written holds nothing yet.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return done(Status::Success, {});
    std::optional<std::vector<std::uint8_t>> bytes = engine::Storage::ReadFile(path);
    if (!bytes) return done(Status::Failed, {});
    done(Status::Success, *bytes);
  });
}

void LocalGamePlatform::CommitCloudGame(const CloudGame& game, std::vector<std::uint8_t> bytes, CommitDone done) {
  waiting_.push_back([this, path = cloudFolder_ / game.name, bytes = std::move(bytes), done = std::move(done)] {
    // Written whole through a temporary file, so that another device
    // reading meanwhile sees the old game or the new one.
    const bool written = signedIn_ && engine::Storage::WriteFileAtomic(path, bytes);
    done(written ? Status::Success : Status::Failed);
  });
}

void LocalGamePlatform::DeliverAnswers() {
  // What an answer asks next is answered on the frame after.
  std::vector<std::function<void()>> now;
  now.swap(waiting_);
  for (auto& answer : now) answer();
}

std::unique_ptr<GamePlatform> MakeGamePlatform(const GameSettings& settings, const std::filesystem::path& dataDir) {
  if (settings.gameServices == GameSettings::Backend::Local) {
    return std::make_unique<LocalGamePlatform>(settings.playerId, dataDir / LocalGamePlatform::kFileName,
                                               settings.CloudFolder(dataDir));
  }
  return std::make_unique<NoGamePlatform>();
}

}  // namespace game
