#include "game/services/GamePlatform.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Storage.h"

namespace game {

namespace {

using nlohmann::json;

// The file's records, or none when it is there but cannot be read.
std::optional<json> ReadRecords(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return json::object();
  std::optional<std::vector<std::uint8_t>> bytes = engine::Storage::ReadFile(file);
  if (!bytes) return std::nullopt;
  json j = json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

void WriteRecords(const std::filesystem::path& file, const json& j) {
  const std::string text = j.dump(2) + "\n";
  engine::Storage::WriteFileAtomic(file, std::vector<std::uint8_t>(text.begin(), text.end()));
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
  WriteRecords(file_, *records);
}

void LocalGamePlatform::ReportScore(const std::string& leaderboard, std::int64_t score) {
  if (!signedIn_) return;
  std::optional<json> records = ReadRecords(file_);
  if (!records) return;
  json& best = (*records)[playerId_]["scores"][leaderboard];
  if (best.is_number_integer() && best.get<std::int64_t>() >= score) return;  // a board keeps the best
  best = score;
  WriteRecords(file_, *records);
}

std::unique_ptr<GamePlatform> MakeGamePlatform(const GameSettings& settings, const std::filesystem::path& dataDir) {
  if (settings.gameServices == GameSettings::Backend::Local) {
    return std::make_unique<LocalGamePlatform>(settings.playerId, dataDir / LocalGamePlatform::kFileName);
  }
  return std::make_unique<NoGamePlatform>();
}

}  // namespace game
