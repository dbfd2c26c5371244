#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/services/GameSettings.h"

namespace game {

// The game-services platform: the player's identity, achievements, one
// leaderboard and cloud saved games. The game relies on: sign-in with a
// callback that arrives once with success or a failure, sign-out, who is
// signed in, reports of achievements and scores that it fires and forgets,
// and a cloud saved game opened by name, then read whole or replaced whole.
// Every callback arrives on the main thread, the cloud's perhaps on a
// later frame.
class GamePlatform {
 public:
  enum class Status { Success, Failed };
  // An opened cloud saved game, as the platform describes it.
  struct CloudGame {
    std::string name;
  };
  using OpenDone = std::function<void(Status, const CloudGame&)>;
  using ReadDone = std::function<void(Status, const std::vector<std::uint8_t>&)>;
  using CommitDone = std::function<void(Status)>;

  virtual ~GamePlatform() = default;
  // `promptAlways`: the player asked (the options menu); otherwise the
  // start's sign-in, which may prompt once.
  virtual void Authenticate(bool promptAlways, const std::function<void(Status)>& done) = 0;
  virtual void SignOut() = 0;
  virtual std::optional<std::string> SignedInPlayerId() const = 0;
  virtual void ReportAchievement(const std::string& id) = 0;
  virtual void ReportScore(const std::string& leaderboard, std::int64_t score) = 0;

  // Opens the cloud saved game of that name, reading the local cache or
  // else the network and keeping the version with the longest play time
  // where two conflict.
  virtual void OpenCloudGame(const std::string& name, OpenDone done) = 0;
  // The opened game's bytes: none for a game never written.
  virtual void ReadCloudGame(const CloudGame& game, ReadDone done) = 0;
  // Replaces the opened game's bytes, with an empty metadata update (no
  // description, played time or cover picture).
  virtual void CommitCloudGame(const CloudGame& game, std::vector<std::uint8_t> bytes, CommitDone done) = 0;
  // Once a frame: hands over the answers that have arrived since.
  virtual void DeliverAnswers() {}

  // What the platform's own achievements list and leaderboard show the
  // signed-in player, by the platform's ids; none while nobody is signed
  // in or where the platform cannot tell.
  struct PlayerRecords {
    std::vector<std::string> achievements;
    std::map<std::string, std::int64_t> bestScores;
  };
  virtual std::optional<PlayerRecords> SignedInRecords() const { return std::nullopt; }
};

// A build without a platform: every sign-in and every cloud open fails,
// reports do nothing.
class NoGamePlatform final : public GamePlatform {
 public:
  void Authenticate(bool, const std::function<void(Status)>& done) override { done(Status::Failed); }
  void SignOut() override {}
  std::optional<std::string> SignedInPlayerId() const override { return std::nullopt; }
  void ReportAchievement(const std::string&) override {}
  void ReportScore(const std::string&, std::int64_t) override {}
  void OpenCloudGame(const std::string&, OpenDone done) override { done(Status::Failed, {}); }
  void ReadCloudGame(const CloudGame&, ReadDone done) override { done(Status::Failed, {}); }
  void CommitCloudGame(const CloudGame&, std::vector<std::uint8_t>, CommitDone done) override {
    done(Status::Failed);
  }
};

// The play-testing platform: signs in the player the settings name (none
// named: the sign-in fails) and keeps each player's achievements and best
// scores in a file of the data folder. A file it cannot read is left as it
// is and nothing more is recorded there. Its cloud is a folder, shared by
// data folders that name the same one: each saved game is a file named as
// the game, replaced whole. As a network would, it answers the cloud on a
// later frame (DeliverAnswers), each step then reading or writing the
// folder as it stands.
class LocalGamePlatform final : public GamePlatform {
 public:
  static constexpr const char* kFileName = "local-game-services.json";

  LocalGamePlatform(std::string playerId, std::filesystem::path file, std::filesystem::path cloudFolder = {});
  void Authenticate(bool promptAlways, const std::function<void(Status)>& done) override;
  void SignOut() override { signedIn_ = false; }
  std::optional<std::string> SignedInPlayerId() const override;
  void ReportAchievement(const std::string& id) override;
  void ReportScore(const std::string& leaderboard, std::int64_t score) override;
  void OpenCloudGame(const std::string& name, OpenDone done) override;
  void ReadCloudGame(const CloudGame& game, ReadDone done) override;
  void CommitCloudGame(const CloudGame& game, std::vector<std::uint8_t> bytes, CommitDone done) override;
  void DeliverAnswers() override;
  std::optional<PlayerRecords> SignedInRecords() const override;

 private:
  std::string playerId_;
  std::filesystem::path file_;
  std::filesystem::path cloudFolder_;
  bool signedIn_ = false;
  std::vector<std::function<void()>> waiting_;  // the cloud's answers of the next frame
};

// The platform the settings name, for the data folder.
std::unique_ptr<GamePlatform> MakeGamePlatform(const GameSettings& settings, const std::filesystem::path& dataDir);

}  // namespace game
