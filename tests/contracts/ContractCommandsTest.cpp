/*
 * Plays the contract commands on a started game: turning a contract in, collecting the bonus for a
 * finished set, and refreshing the set. Commands go through the session's CommandBook, and the
 * tests then read the outcome from DataHandler, from the state report and from the reports made to
 * the game services. Stock fills the warehouse first, since a turn-in takes its items from there.
 * Two tests also restart the game to check what was saved.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/Command.h"
#include "game/scene/MainScene.h"
#include "game/scene/StateReport.h"
#include "game/screens/ContractCommands.h"
#include "game/screens/ContractCompletion.h"
#include "game/screens/ContractGenerator.h"
#include "game/screens/ContractSlots.h"
#include "game/services/GameServiceIds.h"
#include "game/services/GameServices.h"
#include "game/simulation/DataHandler.h"
#include "support/GameFixture.h"

namespace game {
namespace {

// Starts a new game for each test, so a contract set has been drawn before the test body runs.
class ContractCommands : public testing_support::GameTest {
 protected:
  // StartGame returns an empty text on success. EXPECT is used because gtest's ASSERT macros
  // return from the function and cannot be used in a constructor.
  ContractCommands() { EXPECT_EQ(StartGame(session()), ""); }
  // Asks for the instance on each call, so that a test does not hold on to an old one across a
  // Restart.
  DataHandler& Data() { return *DataHandler::Instance(); }
  // A refused command comes back as a false result with its reason, so tests can check the
  // wording.
  CommandResult Do(const std::string& action, const CommandFields& fields = CommandFields::object()) {
    return session().Get<CommandBook>().Do(session(), action, fields);
  }
  CommandResult TurnInSlot(int slot) { return Do("turnIn", {{"contract", slot}}); }
  // Puts what contract `slot` asks for in the main warehouse.
  void Stock(int slot, double extra = 0) {
    // Adds to what the warehouse already holds. `extra` is added once per entry, so an item listed
    // twice would get it twice.
    for (const auto& [id, amount] : Data().contractData.at(slot).GetRequiredItems()) {
      Data().warehouseInventory.AddToInventory(id, amount + extra);
    }
  }
  const GameServiceReports& Reports() { return GameServices::Reports(session()); }
};

// Beyond the first draw, this checks that the set survives a restart unchanged.
TEST_F(ContractCommands, ANewGameStartsWithAFullSetOfTheStartingFinals) {
  ASSERT_EQ(Data().contractData.size(), static_cast<std::size_t>(ContractSlots::kDefaultCount));
  for (const ContractData& c : Data().contractData) {
    EXPECT_FALSE(c.IsCompleted());
    EXPECT_GE(c.GetRequiredItems().size(), 1u);
    for (const auto& [id, amount] : c.GetRequiredItems()) {
      EXPECT_TRUE(id == 40 || id == 41 || id == 42 || id == 43) << id;  // what a new player can make
      EXPECT_GE(amount, 1);
    }
    // Sized from a base of 5000: at most the difficulty-4 cap, paying its minimum.
    EXPECT_LE(c.GetValue(), ContractGenerator::DetermineValueCap(4, 0));
    EXPECT_GE(c.GetReward(), 1);
    EXPECT_LE(c.GetReward(), 4);
  }
  EXPECT_GE(Data().allContractCompletionBonus, 1);
  // The start's save keeps the set: the next start does not draw another.
  const std::string before = ReportState()["contracts"].dump();
  // The save must be finished before the restart, or the new run could read older data and the
  // comparison would be left to timing.
  Data().WaitForSaves();
  Restart();
  ASSERT_EQ(StartGame(session()), "");
  EXPECT_EQ(ReportState()["contracts"].dump(), before);
}

TEST_F(ContractCommands, TurningInTakesTheItemsPaysAndCountsTheValue) {
  // The spare 0.5 of each item must still be there afterwards, which shows that the turn-in takes
  // the asked amount and does not empty the stock.
  Stock(0, 0.5);
  // A copy, so the checks below use the contract as it was before the turn-in.
  const ContractData contract = Data().contractData[0];
  ASSERT_TRUE(TurnInSlot(0));
  for (const auto& [id, amount] : contract.GetRequiredItems()) {
    EXPECT_DOUBLE_EQ(Data().warehouseInventory.GetAmount(id), 0.5) << id;
  }
  EXPECT_EQ(Data().contractStars, contract.GetReward());
  EXPECT_EQ(Data().contractValueCompleted, contract.GetValue());
  EXPECT_EQ(Data().completedContracts, 1);
  EXPECT_TRUE(Data().contractData[0].IsCompleted());
  EXPECT_EQ(Reports().achievements, std::vector<std::string>{GameServiceIds::achievement_first_shipment});
  ASSERT_EQ(Reports().scores.size(), 1u);
  EXPECT_EQ(Reports().scores[0], std::make_pair(std::string(GameServiceIds::leaderboard_contracts_completed), std::int64_t{1}));
  // The turn-in saved: a restart finds it completed and paid.
  Data().WaitForSaves();
  Restart();
  ASSERT_EQ(StartGame(session()), "");
  EXPECT_TRUE(Data().contractData[0].IsCompleted());
  EXPECT_EQ(Data().contractStars, contract.GetReward());
}

// A refused command must leave no trace, neither in the game state nor in the service reports.
TEST_F(ContractCommands, RefusalsSayWhyAndChangeNothing) {
  // Contract 1 is turned in before contract 0 is stocked. The other way round, it could use up
  // items meant for contract 0 if both ask for the same product.
  Stock(1);
  ASSERT_TRUE(TurnInSlot(1));
  // One item short of contract 0 by a fraction: 9.6 of 10 is not 10.
  Stock(0);
  // Takes the last entry, so that the entries before it are fully covered. If items were removed
  // while still checking, those would be gone after the refusal, and the state comparison would
  // show it.
  const auto& [shortId, shortAmount] = Data().contractData[0].GetRequiredItems().back();
  Data().warehouseInventory.RemoveFromInventory(shortId, 0.4);
  ASSERT_LT(Data().warehouseInventory.GetAmount(shortId), shortAmount);
  const struct {
    const char* action;
    CommandFields fields;
    const char* reason;
  } rows[] = {
      {"turnIn", {{"contract", 0}}, "Not Enough Items!"},
      {"turnIn", {{"contract", 1}}, "Contract already completed!"},  // it would pay a second time
      {"turnIn", {{"contract", -1}}, "No such contract!"},
      {"turnIn", {{"contract", 4}}, "No such contract!"},
      {"turnIn", CommandFields::object(), "missing \"contract\""},
      {"turnIn", {{"contract", "first"}}, "\"contract\" must be a whole number"},
      {"turnIn", {{"contract", 0.5}}, "\"contract\" must be a whole number"},
      {"collectContractBonus", CommandFields::object(), "Complete every contract first!"},
  };
  for (const auto& r : rows) {
    // The whole report is compared as text, so a change in any part of it fails the row, not just
    // one in the contracts.
    const std::string before = ReportState().dump();
    const std::size_t reports = Reports().achievements.size() + Reports().scores.size();
    const CommandResult result = Do(r.action, r.fields);
    EXPECT_FALSE(result) << r.action << " " << r.fields.dump();
    EXPECT_EQ(result.reason, r.reason) << r.action << " " << r.fields.dump();
    EXPECT_EQ(ReportState().dump(), before) << r.action << " " << r.fields.dump();
    EXPECT_EQ(Reports().achievements.size() + Reports().scores.size(), reports);
  }
}

TEST_F(ContractCommands, AnItemListedTwiceMustBeThereForBoth) {
  // Only a save can hold such a contract; the generator never repeats a product.
  Data().contractData[0] = ContractData({{41, 3}, {41, 2}}, 5, 270);
  // 4 is enough for either entry alone, 3 or 2, but not for the 5 they ask for together. One more
  // item makes it exactly enough and leaves 0.
  Data().warehouseInventory.AddToInventory(41, 4);
  EXPECT_EQ(TurnInSlot(0).reason, "Not Enough Items!");
  Data().warehouseInventory.AddToInventory(41, 1);
  EXPECT_TRUE(TurnInSlot(0));
  EXPECT_EQ(Data().warehouseInventory.GetAmount(41), 0);
}

// Sets the counter and calls the completion step directly, since reaching ten million by turning
// contracts in is not practical. The rows on both sides of a mark show that it is granted on that
// exact count: 9 becomes 10 and grants, 10 becomes 11 and does not.
TEST_F(ContractCommands, AchievementsAtTheFirstTenthThousandthAndTenMillionthCompletion) {
  const struct {
    std::int64_t before;
    const char* achievement;  // null: none
  } rows[] = {
      {0, GameServiceIds::achievement_first_shipment},
      {1, nullptr},
      {8, nullptr},
      {9, GameServiceIds::achievement_getting_established},
      {10, nullptr},
      {999, GameServiceIds::achievement_contract_wizard},
      {1000, nullptr},
      {9'999'999, GameServiceIds::achievement_legendary_manufacturer},
      {10'000'000, nullptr},
  };
  // The reports pile up over the rows, so the expected number of grants is carried along and not
  // reset.
  std::size_t grants = 0;
  for (const auto& r : rows) {
    Data().completedContracts = r.before;
    AfterContractCompleted(session());
    EXPECT_EQ(Data().completedContracts, r.before + 1);
    if (r.achievement) {
      ASSERT_EQ(Reports().achievements.size(), grants + 1) << r.before;
      EXPECT_EQ(Reports().achievements.back(), r.achievement) << r.before;
      ++grants;
    } else {
      EXPECT_EQ(Reports().achievements.size(), grants) << r.before;
    }
    // Every completion reports the new total.
    EXPECT_EQ(Reports().scores.back().second, r.before + 1);
  }
  EXPECT_EQ(Reports().scores.size(), std::size(rows));
}

// Three rounds, so that a set brought by a collected bonus is itself completed and collected.
TEST_F(ContractCommands, ASetCompletedPaysItsBonusOnceAndBringsAFreshSet) {
  for (int round = 0; round < 3; ++round) {
    // Read before collecting, because the collection draws a new set with a bonus of its own.
    const double bonus = Data().allContractCompletionBonus;
    double rewards = 0;
    for (int slot = 0; slot < static_cast<int>(Data().contractData.size()); ++slot) {
      EXPECT_FALSE(AllContractsCompleted(Data())) << "round " << round;
      // Tried before each turn-in, also with just one contract left open, so that a nearly
      // finished set is covered too.
      EXPECT_EQ(Do("collectContractBonus").reason, "Complete every contract first!");
      Stock(slot);
      rewards += Data().contractData[slot].GetReward();
      ASSERT_TRUE(TurnInSlot(slot)) << "round " << round << ", slot " << slot;
    }
    EXPECT_TRUE(AllContractsCompleted(Data()));
    const double stars = Data().contractStars;
    ASSERT_TRUE(Do("collectContractBonus")) << "round " << round;
    EXPECT_EQ(Data().contractStars, stars + bonus);
    // The new set is open, and its bonus cannot be taken before it is done.
    ASSERT_EQ(Data().contractData.size(), static_cast<std::size_t>(ContractSlots::kDefaultCount));
    for (const ContractData& c : Data().contractData) EXPECT_FALSE(c.IsCompleted());
    EXPECT_EQ(Do("collectContractBonus").reason, "Complete every contract first!");
    EXPECT_EQ(Data().contractStars, stars + bonus);
    EXPECT_GT(rewards, 0);
  }
  // Collecting a bonus does not count as a completed contract: the total is the turn-ins of three
  // sets.
  EXPECT_EQ(Data().completedContracts, 3 * ContractSlots::kDefaultCount);
}

TEST_F(ContractCommands, RefreshReplacesTheSetWithoutABonusAndLaterSetsGrowWithTheValueCompleted) {
  Stock(0);
  ASSERT_TRUE(TurnInSlot(0));
  // Taken after the turn-in, so it includes that contract's pay. The refresh must add nothing to
  // it, though it throws away a completed contract.
  const double stars = Data().contractStars;
  Data().contractValueCompleted = 100000;  // as after many contracts
  // The size of the next set comes from this count, not from the size of the set being replaced.
  ContractSlots::Of(session()).count = 3;   // the screen's slots
  ASSERT_TRUE(Do("refreshContracts"));
  EXPECT_EQ(Data().contractStars, stars);
  ASSERT_EQ(Data().contractData.size(), 3u);
  for (const ContractData& c : Data().contractData) {
    EXPECT_FALSE(c.IsCompleted());
    // At least the difficulty-1 cap of 25 000 less a rounding per entry.
    EXPECT_GT(c.GetValue(), 25000 - 60.0 * static_cast<double>(c.GetRequiredItems().size()));
  }
}

// "held" is what the warehouse has, uncapped and unrounded, and 0 for an item it lacks. Entries
// keep the contract's order, 41 before 40, which the comparison checks because JSON lists are
// ordered, whereas the order of keys in an object does not matter.
TEST_F(ContractCommands, TheStateReportListsEachContractWithWhatTheWarehouseHolds) {
  Data().warehouseInventory.AddToInventory(41, 2.5);
  Data().contractData = {ContractData({{41, 3}, {40, 7}}, 2, 358), ContractData({}, 1, 0)};
  Data().contractData[1].SetCompleted();
  const nlohmann::json contracts = ReportState()["contracts"];
  const nlohmann::json expected = nlohmann::json::parse(R"([
    {"items": [{"id": 41, "asked": 3.0, "held": 2.5}, {"id": 40, "asked": 7.0, "held": 0.0}],
     "value": 358.0, "reward": 2.0, "completed": false},
    {"items": [], "value": 0.0, "reward": 1.0, "completed": true}])");
  EXPECT_EQ(contracts, expected);
}

// With no entries there is nothing to be short of, so an empty warehouse is enough. The reward of
// 3 is still paid, and the completed value grows by 0.
TEST_F(ContractCommands, AContractWithNothingToDeliverCanBeTurnedInAtOnce) {
  Data().contractData[2] = ContractData({}, 3, 0);
  EXPECT_TRUE(TurnInSlot(2));
  EXPECT_EQ(Data().contractStars, 3);
  EXPECT_EQ(Data().contractValueCompleted, 0);
}

}  // namespace
}  // namespace game
