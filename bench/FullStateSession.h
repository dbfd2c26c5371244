/*
 * Sets up a game session on generated content and factories in a temp folder, and deletes that
 * folder when the object goes.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "bench/FullFactoryState.h"
#include "game/core/Session.h"

namespace full_factory {

// A session holding `factories` full factories, in a data folder of its own.
class FullState {
 public:
  explicit FullState(int factories)
      : dir_(std::filesystem::temp_directory_path() / ("qs-bench-save-" + std::to_string(factories))) {
    // The name depends only on the count, so an earlier run's folder would be found again.
    std::filesystem::remove_all(dir_);
    SessionOptions options;
    options.assetsDir = std::filesystem::temp_directory_path() / "qs-bench-no-content";
    options.dataDir = dir_;
    options.seed = 1;
    session_ = std::make_unique<Session>(options);
    DefineContent();
    FillState(DataHandler::Create(), factories);
  }
  ~FullState() {
    // Reset by hand, since members are destroyed only after this body, when the folder is already
    // gone.
    session_.reset();
    std::filesystem::remove_all(dir_);
  }
  DataHandler& Data() { return *DataHandler::Instance(); }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<Session> session_;
};

}  // namespace full_factory
