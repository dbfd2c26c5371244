/*
 * Checks the state a session starts with and how the list of active factories follows changes to
 * single factories. DataHandler and FactoryManager are both reached through static calls, so the
 * tests share their state through the program rather than through objects of their own. That makes
 * a clean start part of what is tested: a restart has to clear the data and the list alike.
 */
#include <gtest/gtest.h>

#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryData.h"
#include "game/simulation/FactoryManager.h"
#include "support/GameFixture.h"

namespace game {
namespace {

using GameState = testing_support::GameTest;

TEST_F(GameState, NewStateIsEmpty) {
  DataHandler& data = DataHandler::Create();
  EXPECT_EQ(data.contractStars, 0);
  EXPECT_TRUE(data.warehouseInventory.Empty());
  EXPECT_TRUE(data.factories.empty());
  EXPECT_TRUE(data.contractData.empty());
  EXPECT_TRUE(data.unlockedTechNodes.Empty());
  EXPECT_FALSE(data.userId.has_value());
  EXPECT_FALSE(data.canCloudSave);
  EXPECT_EQ(data.logins, 0);
}

TEST_F(GameState, SecondCreateFindsTheFirst) {
  DataHandler& first = DataHandler::Create();
  // A value other than the starting 0 shows that the second Create neither replaces nor resets the
  // object.
  first.contractStars = 42;
  DataHandler& second = DataHandler::Create();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(DataHandler::Instance()->contractStars, 42);
}

TEST_F(GameState, EverySessionStartsFromANewState) {
  DataHandler::Create().contractStars = 42;
  FactoryManager::AddActiveFactory(3);
  // Afterwards no instance exists until Create is called again.
  Restart();
  EXPECT_EQ(DataHandler::Instance(), nullptr);
  EXPECT_EQ(DataHandler::Create().contractStars, 0);
  EXPECT_TRUE(FactoryManager::GetAllActiveFactories().empty());
}

TEST_F(GameState, NewFactoryIsNamedAfterItsNumber) {
  // The name counts from one while the id counts from zero, so id 4 reads "Factory: 5".
  const std::pair<int, const char*> cases[] = {{0, "Factory: 1"}, {4, "Factory: 5"}, {11, "Factory: 12"}};
  for (auto [id, name] : cases) {
    FactoryData f(id);
    EXPECT_EQ(f.factoryName, name);
    EXPECT_EQ(f.id, id);
    EXPECT_FALSE(f.isActiveFactory);
    EXPECT_EQ(f.iconPath, "Icons/DefaultItemIcon");
    EXPECT_EQ(f.power, 0);
    EXPECT_TRUE(f.inventory.Empty());
  }
}

TEST_F(GameState, ActiveListKeepsOrderWithoutDuplicates) {
  FactoryManager::AddActiveFactory(2);
  FactoryManager::AddActiveFactory(0);
  // Adding 2 again leaves it in its first place instead of moving it behind 0.
  FactoryManager::AddActiveFactory(2);
  EXPECT_EQ(FactoryManager::GetAllActiveFactories(), (std::vector<int>{2, 0}));
  // Removing an id that is not listed changes nothing.
  FactoryManager::RemoveActiveFactory(7);
  EXPECT_EQ(FactoryManager::GetAllActiveFactories(), (std::vector<int>{2, 0}));
  FactoryManager::RemoveActiveFactory(2);
  EXPECT_EQ(FactoryManager::GetAllActiveFactories(), (std::vector<int>{0}));
}

TEST_F(GameState, SwitchingAFactoryKeepsTheActiveListInStep) {
  DataHandler::Create();
  FactoryData f(3);
  f.SetActiveFactory(true);
  // Switching on twice must still list 3 once, or one switch-off would leave it behind.
  f.SetActiveFactory(true);
  EXPECT_EQ(FactoryManager::GetAllActiveFactories(), (std::vector<int>{3}));
  f.SetActiveFactory(false);
  EXPECT_TRUE(FactoryManager::GetAllActiveFactories().empty());
}

TEST_F(GameState, LoadingActiveFactoriesWalksIdsInOrder) {
  DataHandler& data = DataHandler::Create();
  for (int id : {0, 1, 2, 3}) data.factories.emplace(id, FactoryData(id));
  // Setting the flag directly bypasses SetActiveFactory, so the list learns of it only on loading.
  // Flagging 3 before 1 shows that the result follows the ids, not the order of flagging.
  data.factories.at(3).isActiveFactory = true;
  data.factories.at(1).isActiveFactory = true;
  // The last open factory becomes the current one even though it is not flagged active.
  data.lastOpenFactory = 2;
  FactoryManager::LoadActiveFactories();
  EXPECT_EQ(FactoryManager::GetAllActiveFactories(), (std::vector<int>{1, 3}));
  EXPECT_EQ(FactoryManager::GetActiveFactory(), 2);
}

}  // namespace
}  // namespace game
