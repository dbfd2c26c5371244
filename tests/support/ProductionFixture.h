#pragma once
#include <memory>
#include <vector>

#include "game/content/BuildingInfo.h"
#include "game/content/RecipeInfo.h"
#include "game/simulation/ChainTracker.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/UpdateData.h"
#include "support/GameFixture.h"

namespace testing_support {

// A game state with factory 0 (active and open) over a small set of
// definitions made in code, so that each test shows exactly the numbers
// it is about. The content store is an empty folder.
class ProductionTest : public ::testing::Test {
 protected:
  ProductionTest() : session_(Options()) {
    game::DataHandler& data = game::DataHandler::Create();
    data.factories.emplace(0, game::FactoryData(0));
    data.factories.at(0).SetActiveFactory(true);
    (void)game::BuildingInfo::GetAllBuildings();  // load the (empty) catalogues first
    (void)game::RecipeInfo::GetAllRecipes();
  }

  game::SessionOptions Options() {
    game::SessionOptions options = TestOptions(data_.Path());
    options.assetsDir = assets_.Path();
    return options;
  }

  template <typename T>
  std::unique_ptr<T> Define(int id, const char* baseName, double power = 0) {
    auto def = std::make_unique<T>();
    def->id = id;
    def->baseName = baseName;
    def->recordName = std::string(baseName) + " " + std::to_string(id);
    def->power = power;
    def->unlocked = true;
    return def;
  }
  void Conveyor(int id, float itemsPerSecond, const char* name = "Conveyor") {
    auto c = Define<game::ConveyorSO>(id, name);
    c->itemsPerSecond = itemsPerSecond;
    game::BuildingInfo::SetBuilding(std::move(c));
  }
  // A splitter caps the streams it hands out like any conveyor.
  void Splitter(int id, float itemsPerSecond = 10) { Conveyor(id, itemsPerSecond, "Splitter"); }
  void Spawner(int id, std::vector<int> items, float amount, float seconds, bool miner, double power = 0) {
    auto s = Define<game::SpawnerSO>(id, miner ? "Miner" : "Spawner", power);
    s->itemIds = std::move(items);
    s->amountProduced = amount;
    s->secondsToProduce = seconds;
    s->isMiner = miner;
    game::BuildingInfo::SetBuilding(std::move(s));
  }
  void Crafter(int id, double power, int width = 1, int height = 1) {
    auto c = Define<game::CrafterSO>(id, "Crafter", power);
    c->width = width;
    c->height = height;
    c->categoryIds = {1};
    game::BuildingInfo::SetBuilding(std::move(c));
  }
  void Warehouse(int id, double power = 0) { game::BuildingInfo::SetBuilding(Define<game::WarehouseSO>(id, "Warehouse", power)); }
  void Recipe(int id, std::vector<int> in, std::vector<float> inAmounts, std::vector<int> out,
              std::vector<float> outAmounts, float seconds) {
    auto r = std::make_unique<game::RecipeSO>();
    r->id = id;
    r->recordName = "Recipe " + std::to_string(id);
    r->inputItemIds = std::move(in);
    r->inputItemAmounts = std::move(inAmounts);
    r->outputItemIds = std::move(out);
    r->outputItemAmounts = std::move(outAmounts);
    r->seconds = seconds;
    game::RecipeInfo::SetRecipe(std::move(r));
  }

  game::DataHandler& Data() { return *game::DataHandler::Instance(); }
  game::FactoryData& Factory(int id = 0) { return Data().factories.at(id); }
  game::UpdateData& Graph(int id = 0) { return *Factory(id).updateData; }
  game::ChainTracker& Node(int x, int y, int factory = 0) { return *Graph(factory).GetElement(game::TileKey{x, y}); }
  // Puts building `id` on a tile, with the item or recipe chosen.
  game::ChainTracker& Place(int id, int x, int y, int saveId = -1, int factory = 0) {
    game::ChainTracker& node = Node(x, y, factory);
    node.AssignBuilding(id);
    if (saveId != -1) node.GetData()->SetSaveId(saveId);
    return node;
  }
  // Conveyor at `from` hands its items to the conveyor at `to`.
  void Belt(game::TileKey from, game::TileKey to) { Node(from.first, from.second).AddDependor(to); }

 private:
  TempDir assets_, data_;
  game::Session session_;
};

}  // namespace testing_support
