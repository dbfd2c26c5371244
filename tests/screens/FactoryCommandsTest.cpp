/*
 * Drives the factory commands by name and JSON fields against a running session, then reads the
 * results from the model report, the shared DataHandler and the power budget. Accepted commands go
 * through Done, while Refused compares the whole state before and after, so a refusal with a side
 * effect fails. Stars are set just before a purchase, because prices rise with each one and a test
 * must know its balance. Tests on background production also run frames, since commands alone make
 * no items.
 */
#include <string>
#include <vector>

#include "../editing/EditFixture.h"
#include "game/screens/FactoryCommands.h"
#include "game/simulation/PowerBudget.h"

namespace game {
namespace {

using json = nlohmann::json;
using namespace FactoryRefusal;

// Asks for the instance on every call and keeps no reference, so it can be used across NewGame and
// Restart.
DataHandler& Data() { return *DataHandler::Instance(); }

class FactoryCommandsTest : public EditTest {
 public:
  // Sets the balance and does not add to it, so what an earlier purchase left over has no effect.
  void Stars(double stars) { Data().contractStars = stars; }
  // Buys factories 1 .. count with stars to spare.
  void BuyFactories(int count) {
    // The balance is filled up before every purchase, so the rising price never matters. What is
    // left afterwards is large, and a test that needs a certain balance must call Stars after
    // this.
    for (int i = 0; i < count; ++i) {
      Stars(1e12);
      Done("buyFactory");
    }
  }
  double Consumed() { return PowerBudget::Of(session()).totalPowerConsumed; }
  // An unknown id throws here and fails the test, where an indexing lookup could add an empty
  // factory.
  const FactoryData& Factory(int id) { return Data().factories.at(id); }
  // Posts a command that must be refused with `reason` and change nothing.
  void Refused(const std::string& name, const json& fields, const std::string& reason) {
    // The state is captured before the command is posted and compared after it, so even a change
    // unrelated to the reason is caught.
    const json before = Everything();
    EXPECT_EQ(Do(name, fields).reason, reason) << name << " " << fields.dump();
    EXPECT_EQ(Everything(), before) << name << " " << fields.dump();
  }
};

TEST_F(FactoryCommandsTest, AFactoryCostsItsPriceUnroundedAndLeavesExactlyNothing) {
  // Each price is one and a half times the one before: 1000, 1500, 2250, 3375.
  const double prices[] = {1000, 1500, 2250, 3375};
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    ASSERT_EQ(Data().factoriesBought, n);
    // A quarter star short must be refused. If the balance were rounded first, 999.75 would count
    // as 1000 and the purchase would go through.
    Stars(prices[n] - 0.25);
    Refused("buyFactory", json::object(), kNotEnoughStars);
    Stars(prices[n]);
    Done("buyFactory");
    EXPECT_EQ(Data().contractStars, 0);
    EXPECT_EQ(Data().factoriesBought, n + 1);
  }
}

TEST_F(FactoryCommandsTest, ANewFactoryTakesTheNextIdAfterTheLargestAndTheDefaults) {
  BuyFactories(2);
  // The game starts with factory 0, so two purchases give ids 1 and 2. The default name counts
  // from one, which makes id 2 "Factory: 3", and a bought factory stays out of the active list
  // until it is switched on.
  const json factories = Model()["factories"];
  ASSERT_EQ(factories.size(), 3u);
  EXPECT_EQ(factories[2]["id"], 2);
  EXPECT_EQ(factories[2]["name"], "Factory: 3");
  EXPECT_EQ(factories[2]["icon"], FactoryData::kDefaultIconPath);
  EXPECT_EQ(factories[2]["active"], false);
  EXPECT_EQ(Model()["activeFactories"], json::array({0}));
}

TEST_F(FactoryCommandsTest, SlotsRunFromSixToTenAndTheLimitIsAskedBeforeTheStars) {
  struct Row {
    int bought;
    int slots;
    double price;
  };
  // There are six slots plus those bought, and each price is three times the last: 2500, 7500,
  // 22500, 67500. After four purchases the limit of ten is reached.
  const Row rows[] = {{0, 6, 2500}, {1, 7, 7500}, {2, 8, 22500}, {3, 9, 67500}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bought);
    ASSERT_EQ(Data().activeSlotsBought, row.bought);
    EXPECT_EQ(Model()["activeSlots"], row.slots);
    Stars(row.price - 1);
    Refused("buySlot", json::object(), kNotEnoughStars);
    Stars(row.price);
    Done("buySlot");
    EXPECT_EQ(Data().contractStars, 0);
  }
  EXPECT_EQ(Model()["activeSlots"], 10);
  Stars(0);  // short of stars too: the limit is what it says
  Refused("buySlot", json::object(), kMaxSlots);
  // With stars to spare the limit is the only possible reason, so the two refusals together show
  // that it does not depend on the balance.
  Stars(1e12);
  Refused("buySlot", json::object(), kMaxSlots);
}

TEST_F(FactoryCommandsTest, SwitchingAFactoryOnAndOffMovesItsPowerInTheBudget) {
  BuyFactories(1);
  Done("openFactory", {{"factory", 1}});
  Place(kDrill, 40, 40);  // 4 power, in a factory that is not active
  // The baseline is taken after the drill is placed, so the difference measured below comes from
  // activation alone.
  const double idle = Consumed();
  ASSERT_EQ(Factory(1).power, 4);
  // Factory 1 has to be in the background when it is switched on. The case of the open factory is
  // tested separately further down.
  Done("openFactory", {{"factory", 0}});
  Done("activateFactory", {{"factory", 1}});
  EXPECT_EQ(Consumed(), idle + 4);
  EXPECT_EQ(Model()["activeFactories"], json::array({0, 1}));
  Done("deactivateFactory", {{"factory", 1}});
  EXPECT_EQ(Consumed(), idle);
  EXPECT_EQ(Model()["activeFactories"], json::array({0}));
  // The open factory, too, hands its power back and takes it again.
  Place(kDrill, 40, 40);
  const double withDrill = Consumed();
  Done("deactivateFactory", {{"factory", 0}});
  EXPECT_EQ(Consumed(), withDrill - 4);
  Done("activateFactory", {{"factory", 0}});
  EXPECT_EQ(Consumed(), withDrill);
}

TEST_F(FactoryCommandsTest, OnlyAsManyFactoriesAreActiveAsThereAreSlots) {
  BuyFactories(6);
  // Factory 0 is active from the start and uses one of the six slots, so five more fill them.
  for (int id = 1; id <= 5; ++id) Done("activateFactory", {{"factory", id}});
  Refused("activateFactory", {{"factory", 6}}, kNoFreeSlot);
  Done("deactivateFactory", {{"factory", 3}});
  Done("activateFactory", {{"factory", 6}});
  // Factory 6 was switched on after the others, and 3 was switched off before it; the list still
  // reads in order of id.
  EXPECT_EQ(Model()["activeFactories"], json::array({0, 1, 2, 4, 5, 6}));
  Stars(1e12);
  Done("buySlot");
  Done("activateFactory", {{"factory", 3}});
}

TEST_F(FactoryCommandsTest, OpeningAnotherFactoryReturnsTheOldBuildingsItemsToTheOldStock) {
  // The smelter's three held items come from this animation, as the test runs no frames to produce
  // any. It is installed before the smelter is placed and the factory is left.
  TileAnimation::Install(session(), std::make_unique<HoldingAnimation>());
  BuyFactories(1);
  Place(kSmelter, 10, 10);  // holds three of item 2
  Done("openFactory", {{"factory", 1}});
  EXPECT_EQ(Factory(0).inventory.GetAmount(2), 3);
  EXPECT_EQ(Factory(1).inventory.GetAmount(2), 0);
  EXPECT_EQ(Model()["openFactory"], 1);
  EXPECT_EQ(Model()["lastOpenFactory"], 1);
  EXPECT_EQ(Model()["buildings"], json::array());
  // Coming back shows the smelter again; the empty factory returns nothing.
  Done("openFactory", {{"factory", 0}});
  EXPECT_EQ(Model()["buildings"].size(), 1u);
  // Still 3 and not 6: the items were handed back once, on leaving, and returning to the factory
  // does not credit them again.
  EXPECT_EQ(Factory(0).inventory.GetAmount(2), 3);
  EXPECT_EQ(Factory(1).inventory.GetAmount(2), 0);
}

// A drill sending iron ore along three belts into a warehouse, which
// hands it to the main warehouse, in the open factory.
void BuildOreLine(FactoryCommandsTest& t) {
  // The line runs from x 20 to x 24 at y 20. The drill is told what to mine and is wired to the
  // first belt, and the warehouse is wired to the last belt at 23. The belts between them get no
  // wiring command.
  t.Place(kDrill, 20, 20);
  for (int x : {21, 22, 23}) t.Place(kConveyor, x, 20, 1);
  t.Place(kWarehouse, 24, 20);
  t.Done("setItem", {{"x", 20}, {"y", 20}, {"item", 2}});
  t.Done("wireOutput", {{"x", 20}, {"y", 20}, {"toX", 21}, {"toY", 20}});
  t.Done("wireInput", {{"x", 24}, {"y", 20}, {"fromX", 23}, {"fromY", 20}});
}

// A factory that produces in the background does so by a rate model of its
// buildings as they stand, whether it was just left on the grid or just
// switched on while another is open: a stale model would make nothing.
TEST_F(FactoryCommandsTest, LeavingOrSwitchingOnAFactoryBringsItsRateModelUpToDate) {
  struct Case {
    const char* how;
    bool switchedOn;  // built while inactive, then activated from the other one
  } cases[] = {{"left on the grid", false}, {"switched on", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Each case starts from a new game, so ore delivered in one cannot count in the other.
    NewGame();
    BuyFactories(1);
    // The line is built in factory 1 when it is to be switched on later, otherwise in factory 0.
    // Opening factory 1 - built then always shows the other one and puts the line in the
    // background.
    const int built = c.switchedOn ? 1 : 0;
    if (c.switchedOn) Done("openFactory", {{"factory", 1}});
    BuildOreLine(*this);
    Done("openFactory", {{"factory", 1 - built}});
    // Runs the given seconds at sixty frames each and returns the ore in the main warehouse, where
    // the line's output ends up.
    auto run = [this](int seconds) {
      for (int i = 0; i < seconds * 60; ++i) session().RunFrame(1.0f / 60);
      return Data().warehouseInventory.GetAmount(2);
    };
    if (c.switchedOn) {
      EXPECT_EQ(run(20), 0) << "an inactive factory makes nothing";
      Done("activateFactory", {{"factory", 1}});
    }
    // Read before the second run, so only ore delivered during those 30 seconds counts. More than
    // 5 is a loose bound that shows steady production without fixing the exact rate.
    const double before = Data().warehouseInventory.GetAmount(2);
    EXPECT_GT(run(30), before + 5);
  }
}

TEST_F(FactoryCommandsTest, EveryRefusalSaysWhyAndChangesNothing) {
  BuyFactories(1);
  // Ten stars are too few for the second factory at 1500 and for the first slot at 2500, so both
  // purchases in the table fail for lack of stars.
  Stars(10);
  const std::string tooLong(kMaxFactoryNameLength + 1, 'a');
  struct Row {
    const char* name;
    json fields;
    std::string reason;
  };
  // Factories 0 and 1 exist, the first active and the second not, so ids 2, 7 and -1 are unknown.
  // A missing or wrongly typed field is refused too, with a message naming the field. The rows can
  // share one setup because none of them may change it.
  const std::vector<Row> rows = {
      {"buyFactory", json::object(), kNotEnoughStars},
      {"buySlot", json::object(), kNotEnoughStars},
      {"renameFactory", {{"factory", 7}, {"name", "Mill"}}, kUnknownFactory},
      {"renameFactory", {{"factory", 1}, {"name", ""}}, kEmptyName},
      {"renameFactory", {{"factory", 1}, {"name", tooLong}}, kLongName},
      {"renameFactory", {{"factory", 1}}, "\"name\" must be a text"},
      {"setFactoryIcon", {{"factory", 7}, {"icon", "Items/ItemSprites/Final/Radio"}}, kUnknownFactory},
      {"setFactoryIcon", {{"factory", 1}, {"icon", "Items/ItemSprites/Final/Nothing"}}, kUnknownIcon},
      {"setFactoryIcon", {{"factory", 1}, {"icon", "Items/ItemSprites/Final"}}, kUnknownIcon},
      {"activateFactory", {{"factory", -1}}, kUnknownFactory},
      {"activateFactory", {{"factory", 0}}, kActiveAlready},
      {"deactivateFactory", {{"factory", 2}}, kUnknownFactory},
      {"deactivateFactory", {{"factory", 1}}, kInactiveAlready},
      {"openFactory", {{"factory", 2}}, kUnknownFactory},
      {"openFactory", {{"factory", "1"}}, "\"factory\" must be a whole number"},
  };
  for (const Row& row : rows) Refused(row.name, row.fields, row.reason);
  // Names are counted in letters, not bytes.
  RenameFactory bad{1, "\xC3"};
  // This byte opens a two-byte UTF-8 letter that never ends. The command is checked directly
  // because Refused would write the fields out as JSON text, and the JSON library throws on
  // invalid UTF-8.
  EXPECT_EQ(CheckCommand(session(), bad).reason, kBadName);
}

TEST_F(FactoryCommandsTest, ANameOfTwentyLettersAndAPickerIconAreTaken) {
  std::string accented;
  // Twenty letters take forty bytes here, so a limit counted in bytes would refuse this name.
  for (int i = 0; i < kMaxFactoryNameLength; ++i) accented += "\xC3\xA9";  // é, two bytes each
  Done("renameFactory", {{"factory", 0}, {"name", accented}});
  EXPECT_EQ(Model()["factories"][0]["name"], accented);
  const std::vector<std::string> icons = GetFactoryIconPaths(session());
  ASSERT_FALSE(icons.empty());
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  // Item icons come first in the list and building pictures last.
  EXPECT_EQ(icons.front().rfind("Items/ItemSprites/Final/", 0), 0u);
  EXPECT_EQ(icons.back().rfind("Buildings/EntireBuildingSprites/", 0), 0u);
  Done("setFactoryIcon", {{"factory", 0}, {"icon", icons.back()}});
  EXPECT_EQ(Model()["factories"][0]["icon"], icons.back());
}

TEST_F(FactoryCommandsTest, ABoughtRenamedFactorySurvivesARestart) {
  BuyFactories(1);
  Done("renameFactory", {{"factory", 1}, {"name", "Copper works"}});
  Done("setFactoryIcon", {{"factory", 1}, {"icon", "Items/ItemSprites/Final/Radio"}});
  Done("activateFactory", {{"factory", 1}});
  Done("openFactory", {{"factory", 1}});
  Data().Save(false);
  // The restart must not begin before the save is finished, or the session could load an older
  // state.
  ASSERT_TRUE(Data().WaitForSaves(nullptr));
  const json factories = Model()["factories"];
  Restart();
  EXPECT_EQ(Model()["factories"], factories);
  EXPECT_EQ(Model()["counters"]["factoriesBought"], 1);
  EXPECT_EQ(Model()["activeFactories"], json::array({0, 1}));
  EXPECT_EQ(Model()["openFactory"], 1);
}

}  // namespace
}  // namespace game
