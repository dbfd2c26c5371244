/*
 * Checks the power budget on a freshly started game, from the amounts in the HUD to what the
 * factories may produce. The budget is shared state reached through PowerMenuHandler:
 * HandlePowerDisplay adds a factory's change to the consumed sum and updates the HUD text, and
 * HasEnoughPower judges the result. Buying spends contract stars from DataHandler and raises the
 * total, which can also be rebuilt from the number of upgrades bought. The tests write to these
 * objects directly, so the order of the flag, the power and the display call matters.
 */
#include <gtest/gtest.h>

#include "game/scene/MainScene.h"
#include "game/screens/PowerMenuHandler.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/UpdateManager.h"
#include "support/GameFixture.h"

namespace game {
namespace {

class PowerBudget : public testing_support::GameTest {
 protected:
  PowerBudget() { EXPECT_EQ(StartGame(session()), ""); }
  std::string Text(const char* path) { return session().scene.Root().FindPath(path)->GetText(); }
  DataHandler& Data() { return *DataHandler::Instance(); }
  PowerMenuHandler& Power() { return *PowerMenuHandler::powerMenuHandler(); }
  // emplace leaves an existing entry alone, so an id already in use returns the factory that is
  // there, not a new one.
  FactoryData& AddFactory(int id) { return Data().factories.emplace(id, FactoryData(id)).first->second; }
};

TEST_F(PowerBudget, NewGameHasTheStartingBudget) {
  EXPECT_EQ(PowerMenuHandler::GetBudget().totalPower, 100);
  EXPECT_EQ(Text("Main/HUD/TopBar/PowerBudget"), "<sprite=1>100 / 100");
  Power().Open();
  EXPECT_TRUE(session().scene.Root().FindPath("Main/PowerMenu")->IsActiveSelf());
  EXPECT_EQ(Text("Main/PowerMenu/Panel/BuyMoreButton/Text"), "Buy\n-1<sprite=0>");
  EXPECT_EQ(Text("Main/PowerMenu/Panel/PowerAmount"), "+5<sprite=1>");
}

TEST_F(PowerBudget, EnoughPowerUpToTheLastUnit) {
  const struct {
    double consumed;
    bool enough;
    const char* hud;
  } cases[] = {{0, true, "<sprite=1>100 / 100"}, {100, true, "<sprite=1>0 / 100"}, {100.5, false, "<sprite=1>-0.5 / 100"}};
  for (auto c : cases) {
    // HandlePowerDisplay adds to the sum, so it is cleared first. Otherwise the last case would
    // stand at 200.5 and not 100.5.
    PowerMenuHandler::GetBudget().totalPowerConsumed = 0;
    PowerMenuHandler::HandlePowerDisplay(c.consumed, 0);  // factory 0 is active
    EXPECT_EQ(PowerMenuHandler::HasEnoughPower(), c.enough) << c.consumed;
    EXPECT_EQ(Text("Main/HUD/TopBar/PowerBudget"), c.hud) << c.consumed;
  }
}

TEST_F(PowerBudget, OnlyActiveFactoriesCountButTheOpenOneIsShown) {
  FactoryData& idle = AddFactory(1);
  FactoryManager::SetActiveFactory(1);  // open, but not active
  idle.power = 7;
  PowerMenuHandler::HandlePowerDisplay(7, 1);
  EXPECT_EQ(PowerMenuHandler::GetBudget().totalPowerConsumed, 0);
  EXPECT_EQ(Text("Main/HUD/TopBar/FactoryPower"), "<sprite=1>7");
  // Switching on after the flag, off before it, keeps the sum in step.
  idle.SetActiveFactory(true);
  PowerMenuHandler::HandlePowerDisplay(idle.power, 1);
  EXPECT_EQ(PowerMenuHandler::GetBudget().totalPowerConsumed, 7);
  // The factory must still be active here, or the -7 would not be counted and the sum would stay
  // at 7.
  PowerMenuHandler::HandlePowerDisplay(-idle.power, 1);
  idle.SetActiveFactory(false);
  EXPECT_EQ(PowerMenuHandler::GetBudget().totalPowerConsumed, 0);
}

TEST_F(PowerBudget, BuyingNeedsStarsAndAddsWhatTheButtonShows) {
  Power().Open();
  Power().BuyMoreButton();
  EXPECT_EQ(Text("Main/ErrorMenu/ErrorText"), "Not Enough<sprite=0>");
  EXPECT_EQ(Data().powerUpgradesBought, 0);
  EXPECT_EQ(PowerMenuHandler::GetBudget().totalPower, 100);

  Data().contractStars = 100;
  double expectedBudget = 100;
  for (int n = 0; n < 6; ++n) {
    std::string shown = Text("Main/PowerMenu/Panel/PowerAmount");
    // The index is the number of upgrades already bought, so n = 0 prices the first one, shown as
    // +5.
    double increment = PowerMenuHandler::GetUpgradeIncrement(n);
    EXPECT_EQ(shown, "+" + std::to_string(static_cast<int>(increment)) + "<sprite=1>");
    Power().BuyMoreButton();
    expectedBudget += increment;
    EXPECT_EQ(PowerMenuHandler::GetBudget().totalPower, expectedBudget) << "after " << n + 1;
    // The budget rebuilt at start matches the one bought.
    EXPECT_EQ(PowerMenuHandler::GetBudgetFor(n + 1), expectedBudget) << "after " << n + 1;
  }
  // 1 + 2 + 3 + 4 + 6 + 8 stars for the first six upgrades.
  EXPECT_EQ(Data().contractStars, 100 - 24);
  EXPECT_EQ(Data().powerUpgradesBought, 6);
  // Rebuilds the total from the six upgrades bought. It must replace the total, since adding to it
  // would count them twice.
  Power().LoadPowerOnStart();
  EXPECT_EQ(PowerMenuHandler::GetBudget().totalPower, expectedBudget);
}

TEST_F(PowerBudget, BackgroundStepSkipsTheOpenAndInactiveFactoriesAndStopsWithoutPower) {
  // Factory 0 is open and active; 1 active; 2 inactive. Each has one miner
  // stream of its own item.
  FactoryData& second = AddFactory(1);
  FactoryData& third = AddFactory(2);
  second.SetActiveFactory(true);
  // Each factory gets a different item, so the warehouse contents tell which factory ran.
  for (auto [f, item] : {std::pair{&Data().factories.at(0), 10}, {&second, 11}, {&third, 12}}) {
    f->updateData->GetOfflineVariables().AddInputsToOutputs({{item, Inventory{}, 1}});
  }
  // A step of 5 at an amount of 1 brings 5 of item 11. Items 10 and 12 must be absent.
  UpdateManager::HandleOnlineFactoryResources(5);
  EXPECT_EQ(Data().warehouseInventory.GetAllItems(), std::vector<int>{11});
  EXPECT_EQ(Data().warehouseInventory.GetAmount(11), 5);

  // One more than the total of 100, so the second step must add nothing. Had it run, the amount
  // would be 10.
  PowerMenuHandler::GetBudget().totalPowerConsumed = 101;
  UpdateManager::HandleOnlineFactoryResources(5);
  EXPECT_EQ(Data().warehouseInventory.GetAmount(11), 5);
}

}  // namespace
}  // namespace game
