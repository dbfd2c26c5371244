#include <gtest/gtest.h>

#include "../editing/EditFixture.h"
#include "game/screens/TransferCommand.h"

namespace game {
namespace {

constexpr int kIronOre = 2;
constexpr int kCopperOre = 3;

// A new game whose main warehouse holds 40 iron ore and whose open factory
// holds 10.
class TransferTest : public EditTest {
 public:
  TransferTest() { Stock(); }
  void Stock() {
    Data().warehouseInventory.AddToInventory(kIronOre, 40);
    Factory().inventory.AddToInventory(kIronOre, 10);
  }
  DataHandler& Data() { return *DataHandler::Instance(); }
  FactoryData& Factory() { return *FactoryManager::GetOpenFactoryData(); }
  double InWarehouse(int item = kIronOre) { return Data().warehouseInventory.GetAmount(item); }
  double InFactory(int item = kIronOre) { return Factory().inventory.GetAmount(item); }
  CommandResult Move(double amount, int item = kIronOre) { return Do("transfer", {{"item", item}, {"amount", amount}}); }
};

TEST_F(TransferTest, MovesTheAmountEitherWay) {
  struct Case {
    double amount;
    double factoryAfter;
    double warehouseAfter;
  };
  const Case cases[] = {
      {10, 20, 30},      // into the factory
      {-5, 5, 45},       // back into the main warehouse
      {40, 50, 0},       // everything the warehouse holds
      {-10, 0, 50},      // everything the factory holds
      {2.5, 12.5, 37.5}, // fractions move as they are
  };
  for (const Case& c : cases) {
    NewGame();
    Stock();
    Done("transfer", {{"item", kIronOre}, {"amount", c.amount}});
    EXPECT_DOUBLE_EQ(InFactory(), c.factoryAfter) << c.amount;
    EXPECT_DOUBLE_EQ(InWarehouse(), c.warehouseAfter) << c.amount;
  }
}

TEST_F(TransferTest, MovingEverythingOutEmptiesTheSourceEntry) {
  Done("transfer", {{"item", kIronOre}, {"amount", -10}});
  EXPECT_FALSE(Factory().inventory.HasEnough(kIronOre, 0));
  EXPECT_TRUE(Factory().inventory.GetAllItems().empty());
}

TEST_F(TransferTest, RefusalsChangeNothing) {
  struct Case {
    nlohmann::json fields;
    const char* reason;
  };
  const Case cases[] = {
      {{{"item", 9999}, {"amount", 1}}, TransferRefusal::kUnknownItem},
      {{{"item", -1}, {"amount", 1}}, TransferRefusal::kUnknownItem},
      {{{"item", kIronOre}, {"amount", 0}}, TransferRefusal::kNothingToMove},
      // More than the source holds now: the warehouse 40, the factory 10.
      {{{"item", kIronOre}, {"amount", 40.5}}, TransferRefusal::kNotEnoughItems},
      {{{"item", kIronOre}, {"amount", -10.01}}, TransferRefusal::kNotEnoughItems},
      // An item the source does not hold at all.
      {{{"item", kCopperOre}, {"amount", 1}}, TransferRefusal::kNotEnoughItems},
      {{{"item", kCopperOre}, {"amount", -1}}, TransferRefusal::kNotEnoughItems},
      {{{"item", kIronOre}}, "missing \"amount\""},
      {{{"item", kIronOre}, {"amount", "5"}}, "\"amount\" must be a number"},
      {{{"amount", 5}}, "missing \"item\""},
  };
  for (const Case& c : cases) {
    const nlohmann::json before = Everything();
    const CommandResult result = Do("transfer", c.fields);
    EXPECT_FALSE(result.done) << c.fields.dump();
    EXPECT_EQ(result.reason, c.reason) << c.fields.dump();
    EXPECT_EQ(Everything(), before) << c.fields.dump();
  }
}

TEST_F(TransferTest, RefusedWithNoFactoryOpen) {
  FactoryManager::SetActiveFactory(7);  // no such factory
  const double warehouse = InWarehouse();
  const CommandResult result = Move(5);
  EXPECT_EQ(result.reason, TransferRefusal::kNoOpenFactory);
  EXPECT_DOUBLE_EQ(InWarehouse(), warehouse);
  FactoryManager::SetActiveFactory(0);
  EXPECT_DOUBLE_EQ(InFactory(), 10);
}

// The slider's amount is read when the sub-menu is built; by the time it
// is confirmed the source may hold less. Nothing may be made from nothing.
TEST_F(TransferTest, AnAmountReadEarlierIsRefusedOnceTheSourceHoldsLess) {
  const double sliderAmount = GetTransferAmount(1.0, InFactory(), InWarehouse());  // all 40
  Data().warehouseInventory.RemoveFromInventory(kIronOre, 15);  // a contract took some meanwhile
  const double total = InWarehouse() + InFactory();

  EXPECT_EQ(Move(sliderAmount).reason, TransferRefusal::kNotEnoughItems);
  EXPECT_DOUBLE_EQ(InWarehouse() + InFactory(), total);

  // Read at the moment of confirming, the same slider moves what is there.
  Done("transfer", {{"item", kIronOre}, {"amount", GetTransferAmount(1.0, InFactory(), InWarehouse())}});
  EXPECT_DOUBLE_EQ(InWarehouse(), 0);
  EXPECT_DOUBLE_EQ(InFactory(), total);
}

TEST(TransferAmount, IsASignedShareOfTheSource) {
  struct Case {
    double slider, factory, warehouse, amount;
  };
  const Case cases[] = {
      {0.25, 10, 40, 10},   // towards the factory: a share of the warehouse
      {-0.5, 10, 40, -5},   // towards the warehouse: a share of the factory
      {0, 10, 40, 0},
      {1, 10, 40, 40},
      {-1, 10, 40, -10},
      {0.5, 10, 0, 0},      // an empty source gives nothing
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(GetTransferAmount(c.slider, c.factory, c.warehouse), c.amount) << c.slider;
  }
}

}  // namespace
}  // namespace game
