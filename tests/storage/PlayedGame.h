#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/HeadlessDriver.h"
#include "game/core/Session.h"
#include "game/scene/MainScene.h"
#include "game/simulation/DataHandler.h"
#include "support/GameFixture.h"

namespace testing_support {

// One run of the whole game on a data folder, played through the driver as
// a player's commands, optionally writing through a test disk.
class PlayedGame {
 public:
  static constexpr std::int64_t kStart = 639000000000000000LL;

  explicit PlayedGame(const std::filesystem::path& dataDir, std::shared_ptr<engine::FileCalls> calls = nullptr,
                      const std::filesystem::path& assetsDir = {})
      : session_(Options(dataDir, assetsDir)) {
    if (calls) session_.storage.UseFileCalls(std::move(calls));
    session_.utcNowTicks = [] { return kStart; };
    startError_ = game::StartGame(session_);
    driver_ = std::make_unique<app::HeadlessDriver>(session_);
  }
  ~PlayedGame() { driver_.reset(); }

  const std::string& StartError() const { return startError_; }
  game::Session& session() { return session_; }

  nlohmann::json Ask(const nlohmann::json& request) {
    bool quit = false;
    return nlohmann::json::parse(driver_->HandleLine(request.dump(), quit));
  }
  nlohmann::json Do(const std::string& action, nlohmann::json fields = nlohmann::json::object()) {
    fields["cmd"] = "do";
    fields["action"] = action;
    return Ask(fields);
  }
  // True when every save taken so far is in the file.
  bool SavesLanded(std::string* error = nullptr) { return game::DataHandler::Instance()->WaitForSaves(error); }

  // The name of the factory with id 0: each save of the loops here names it anew.
  std::string FirstFactoryName() {
    const nlohmann::json state = Ask({{"cmd", "state"}});
    for (const auto& factory : state["state"]["factories"]) {
      if (factory["id"] == 0) return factory["name"];
    }
    return {};
  }
  std::string StartNotice() {
    const nlohmann::json notice = Ask({{"cmd", "state"}})["state"]["startNotice"];
    return notice.is_string() ? notice.get<std::string>() : std::string();
  }

 private:
  static game::SessionOptions Options(const std::filesystem::path& dataDir, const std::filesystem::path& assetsDir) {
    game::SessionOptions options = TestOptions(dataDir);
    if (!assetsDir.empty()) options.assetsDir = assetsDir;
    return options;
  }

  game::Session session_;
  std::string startError_;
  std::unique_ptr<app::HeadlessDriver> driver_;
};

}  // namespace testing_support
