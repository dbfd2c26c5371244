#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Session.h"
#include "game/simulation/DataHandler.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace contracts_test {

// A new game over a few items, recipes and recipe categories written as
// record files for the test, so that the catalogue order and the unlock
// paths are exactly the ones the test is about. Write the records first,
// then Begin() the session.
class ContractContent : public ::testing::Test {
 protected:
  void Item(const std::string& name, int id, const char* type, double value) {
    Write("Items/ItemSO/" + name, {{"id", id}, {"type", type}, {"value", value}});
  }
  void Recipe(const std::string& name, int id, std::vector<int> inputs, std::vector<int> outputs) {
    const std::vector<float> in(inputs.size(), 1.0f), out(outputs.size(), 1.0f);
    Write("Items/RecipeSO/" + name, {{"id", id},
                                     {"inputItemIds", inputs},
                                     {"inputItemAmounts", in},
                                     {"outputItemIds", outputs},
                                     {"outputItemAmounts", out},
                                     {"seconds", 1}});
  }
  void Category(const std::string& name, int id, std::vector<int> recipes, bool unlocked) {
    Write("Items/RecipeCategorySO/" + name, {{"id", id}, {"recipes", recipes}, {"defaultUnlocked", unlocked}});
  }

  // Starts the game state on the records written so far; a second call
  // ends the first run and starts another.
  game::DataHandler& Begin(std::uint64_t seed = 1) {
    session_.reset();
    game::SessionOptions options = testing_support::TestOptions(data_.Path());
    options.assetsDir = assets_.Path();
    options.seed = seed;
    session_ = std::make_unique<game::Session>(options);
    return game::DataHandler::Create();
  }
  game::Session& session() { return *session_; }

 private:
  void Write(const std::string& relative, const nlohmann::json& record) {
    const std::filesystem::path file = assets_.Path() / (relative + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << record.dump();
  }

  testing_support::TempDir assets_, data_;
  std::unique_ptr<game::Session> session_;
};

}  // namespace contracts_test
