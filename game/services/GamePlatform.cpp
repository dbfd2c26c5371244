#include "game/services/GamePlatform.h"

#include <algorithm>
#include <nlohmann/json.hpp>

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

}  // namespace

LocalGamePlatform::LocalGamePlatform(std::string playerId, std::filesystem::path file)
    : playerId_(std::move(playerId)), file_(std::move(file)) {}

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

std::unique_ptr<GamePlatform> MakeGamePlatform(const GameSettings& settings, const std::filesystem::path& dataDir) {
  if (settings.gameServices == GameSettings::Backend::Local) {
    return std::make_unique<LocalGamePlatform>(settings.playerId, dataDir / LocalGamePlatform::kFileName);
  }
  return std::make_unique<NoGamePlatform>();
}

}  // namespace game
