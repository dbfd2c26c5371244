#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/services/GameSettings.h"

namespace game {

// The game-services platform: the player's identity, achievements and one
// leaderboard. The game relies on: sign-in with a callback that arrives
// once with success or a failure, sign-out, who is signed in, and reports
// of achievements and scores that it fires and forgets.
class GamePlatform {
 public:
  enum class Status { Success, Failed };
  virtual ~GamePlatform() = default;
  // `promptAlways`: the player asked (the options menu); otherwise the
  // start's sign-in, which may prompt once.
  virtual void Authenticate(bool promptAlways, const std::function<void(Status)>& done) = 0;
  virtual void SignOut() = 0;
  virtual std::optional<std::string> SignedInPlayerId() const = 0;
  virtual void ReportAchievement(const std::string& id) = 0;
  virtual void ReportScore(const std::string& leaderboard, std::int64_t score) = 0;
};

// A build without a platform: every sign-in fails, reports do nothing.
class NoGamePlatform final : public GamePlatform {
 public:
  void Authenticate(bool, const std::function<void(Status)>& done) override { done(Status::Failed); }
  void SignOut() override {}
  std::optional<std::string> SignedInPlayerId() const override { return std::nullopt; }
  void ReportAchievement(const std::string&) override {}
  void ReportScore(const std::string&, std::int64_t) override {}
};

// The play-testing platform: signs in the player the settings name (none
// named: the sign-in fails) and keeps each player's achievements and best
// scores in a file of the data folder. A file it cannot read is left as it
// is and nothing more is recorded there.
class LocalGamePlatform final : public GamePlatform {
 public:
  static constexpr const char* kFileName = "local-game-services.json";

  LocalGamePlatform(std::string playerId, std::filesystem::path file);
  void Authenticate(bool promptAlways, const std::function<void(Status)>& done) override;
  void SignOut() override { signedIn_ = false; }
  std::optional<std::string> SignedInPlayerId() const override;
  void ReportAchievement(const std::string& id) override;
  void ReportScore(const std::string& leaderboard, std::int64_t score) override;

 private:
  std::string playerId_;
  std::filesystem::path file_;
  bool signedIn_ = false;
};

// The platform the settings name, for the data folder.
std::unique_ptr<GamePlatform> MakeGamePlatform(const GameSettings& settings, const std::filesystem::path& dataDir);

}  // namespace game
