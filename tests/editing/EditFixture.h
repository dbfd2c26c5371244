#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/Command.h"
#include "game/core/Session.h"
#include "game/animation/BuildingVisualData.h"
#include "game/grid/Tile.h"
#include "game/grid/TileAnimation.h"
#include "game/simulation/Inventory.h"
#include "game/editing/EditHistory.h"
#include "game/scene/MainScene.h"
#include "game/scene/StateReport.h"
#include "game/simulation/BuildingFunction.h"
#include "game/simulation/ChainTracker.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "support/ChainLinks.h"
#include "support/FirstLaunch.h"
#include "support/GameFixture.h"

namespace game {

// Buildings of the real content the edits are tried on.
enum : int {
  kSplitter = 3,
  kConveyor = 4,
  kWarehouse = 10,
  kSupplyHatch = 11,  // one tile, 2 power
  kDrill = 20,    // one tile, 4 power, does not turn
  kLockedDrill = 21,
  kAssembler = 36,  // 3 x 3, 10 power
  kSmelter = 51,    // 2 x 2, 6 power
};

// An animation whose every building holds three pieces of item 2, as a
// smelter full of ore does.
class HoldingAnimation final : public TileAnimation {
 public:
  struct Record final : BuildingVisualData {
    using BuildingVisualData::BuildingVisualData;
    void ReturnItemsTo(Inventory& stock) override {
      stock.AddToInventory(2, held);
      held = 0;
    }
    double held = 3;
  };
  std::shared_ptr<BuildingVisualData> MakeRecord(Tile& tile) override { return std::make_shared<Record>(&tile); }
  void DropRecord(BuildingVisualData&) override {}
  void AttachRecord(const std::shared_ptr<BuildingVisualData>& record, Tile& tile, int state) override {
    record->SetTile(&tile);
    if (state != -1) record->SetState(state);
  }
  void ConveyorTurned(BuildingVisualData&) override {}
  void ReturnItems(BuildingVisualData& record, Inventory& stock) override { record.ReturnItemsTo(stock); }
};

// A new game with the edit commands posted by name, as the driver and the
// editing modes post them.
class EditTest : public ::testing::Test {
 public:
  EditTest() { NewGame(); }
  game::Session& session() { return *session_; }
  // A new game in a data folder of its own.
  void NewGame() {
    session_.reset();
    dir_ = std::make_unique<testing_support::TempDir>();
    Launch();
  }
  // Ends this run and starts the game again on the same data folder.
  void Restart() {
    session_.reset();
    Launch();
  }

  CommandResult Do(const std::string& name, const nlohmann::json& fields = nlohmann::json::object()) {
    return session().Get<CommandBook>().Do(session(), name, fields);
  }
  // Posts a command that must be done.
  void Done(const std::string& name, const nlohmann::json& fields = nlohmann::json::object()) {
    CommandResult r = Do(name, fields);
    ASSERT_TRUE(r.done) << name << " " << fields.dump() << ": " << r.reason;
  }
  void Place(int id, int x, int y, int rotation = 0) {
    Done("place", {{"building", id}, {"x", x}, {"y", y}, {"rotation", rotation}});
  }
  // Wires as the inspector will: from the building's end, with a length.
  BuildingFunctionSaveData& Record(int x, int y) { return *BuildingFunction::GetChainElement(TileKey{x, y})->GetData(); }

  // The whole state report without what moves by itself between reports.
  nlohmann::json Model() {
    nlohmann::json state = ReportState();
    for (const char* moving : {"gameTime", "frames", "timers"}) state.erase(moving);
    // How many edits can be undone is the history's own, not the factory's.
    state["editing"].erase("undo");
    state["editing"].erase("redo");
    return state;
  }
  // Every link of the open factory's chain graph, in the order made, and
  // each wiring record's lengths and setting.
  nlohmann::json Links() { return testing_support::ChainLinks(); }
  // Everything an undo must put back.
  nlohmann::json Everything() { return {{"model", Model()}, {"links", Links()}}; }
  double Power() { return DataHandler::Instance()->factories.at(0).power; }
  std::size_t Undos() { return EditHistory::Of(session()).UndoCount(0); }
  std::size_t Redos() { return EditHistory::Of(session()).RedoCount(0); }

 private:
  void Launch() {
    session_ = std::make_unique<game::Session>(testing_support::TestOptions(dir_->Path()));
    EXPECT_EQ(StartGame(*session_), "");
    testing_support::DismissWelcomeMenu(*session_);
  }
  // The session goes before its folder.
  std::unique_ptr<testing_support::TempDir> dir_;
  std::unique_ptr<game::Session> session_;
};

}  // namespace game
