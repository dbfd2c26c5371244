#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "game/core/Session.h"
#include "support/TempDir.h"

namespace testing_support {

inline game::SessionOptions TestOptions(const std::filesystem::path& dataDir) {
  game::SessionOptions options;
  options.assetsDir = QS_ASSETS_DIR;
  options.dataDir = dataDir;
  options.seed = 1;
  return options;
}

// A fresh game session over the real content, with a data folder of its
// own: every test starts from a new game.
class GameTest : public ::testing::Test {
 protected:
  GameTest() : session_(std::make_unique<game::Session>(TestOptions(dir_.Path()))) {}
  game::Session& session() { return *session_; }
  const std::filesystem::path& DataDir() const { return dir_.Path(); }
  // Ends this run and starts another on the same data folder.
  void Restart() {
    session_.reset();
    session_ = std::make_unique<game::Session>(TestOptions(dir_.Path()));
  }

 private:
  TempDir dir_;
  std::unique_ptr<game::Session> session_;
};

}  // namespace testing_support
