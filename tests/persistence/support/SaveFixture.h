#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Storage.h"
#include "game/core/Session.h"
#include "game/persistence/CompressedGraph.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/nrbf/CanonicalJson.h"
#include "game/simulation/DataHandler.h"
#include "support/GameFixture.h"

namespace testing_support {

// A game state over an empty content folder and a data folder of its own,
// with the UTC clock fixed, so that saves are byte for byte repeatable.
// Restart() ends the run (its pending saves are written) and loads again.
class SaveTest : public ::testing::Test {
 protected:
  static constexpr std::int64_t kTicksPerSecond = 10000000;
  static constexpr std::int64_t kNow = 639000000000000000LL;

  SaveTest() { Start(); }

  game::SessionOptions Options() {
    game::SessionOptions options = TestOptions(data_.Path());
    options.assetsDir = assets_.Path();
    return options;
  }
  void Start() {
    session_ = std::make_unique<game::Session>(Options());
    session_->utcNowTicks = [this] { return now_; };
    game::DataHandler::Create();
  }
  void Restart() {
    session_.reset();
    Start();
  }
  game::Session& session() { return *session_; }
  game::DataHandler& Data() { return *game::DataHandler::Instance(); }
  const std::filesystem::path& DataDir() const { return data_.Path(); }
  std::filesystem::path SaveFile() const { return game::persistence::SaveFilePath(data_.Path()); }
  void SetNow(std::int64_t ticks) { now_ = ticks; }
  std::int64_t Now() const { return now_; }

  // Saves as an action would and waits until the file is written.
  void SaveNow() {
    Data().Save(false);
    std::string error;
    ASSERT_TRUE(Data().WaitForSaves(&error)) << error;
  }
  // Every value of a save file, shared objects marked; empty when unreadable.
  static std::string Dump(const std::filesystem::path& file) {
    auto bytes = engine::Storage::ReadFile(file);
    if (!bytes) return {};
    auto graph = game::persistence::DecodeCompressedGraph(*bytes);
    return graph ? game::nrbf::CanonicalJson(*graph) : std::string();
  }

 private:
  TempDir data_, assets_;
  std::int64_t now_ = kNow;
  std::unique_ptr<game::Session> session_;
};

}  // namespace testing_support
