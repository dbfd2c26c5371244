// A new player's first loop, by touch through the driver: the contract
// menu read, a chain built and set up in the inspector for each of the
// four products the first contracts ask for, time let run until the main
// warehouse holds what a contract asks, the contract turned in by its
// reward (and refused the second time), then the cheapest research the
// stars buy, found unlocked in the build menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/content/TechNodeInfo.h"
#include "game/content/TechSO.h"
#include "support/DriverScenario.h"

namespace app {
namespace {

using nlohmann::json;
using namespace testing_support;

constexpr const char* kContractsButton = "Main/HUD/MainButtons/ContractsButton";
constexpr const char* kResearchButton = "Main/HUD/MainButtons/ResearchButton";
constexpr const char* kSlots = "Main/ContractMenu/Menu/Slots/Slot";
constexpr const char* kContractsClose = "Main/ContractMenu/Menu/Header/CloseButton";
constexpr const char* kNodes = "Main/TechTree/Screen/Map/Content/Nodes/Node";
constexpr const char* kUnlockMenu = "Main/TechTree/UnlockMenu/";
constexpr const char* kTreeClose = "Main/TechTree/Screen/HeaderBG/Header/CloseButton";
constexpr const char* kConveyorEntry = "Main/BuildMenu/Menu/Pages/Page0/Row0/Left/";

// The three chains beside the one to chairs, each a column going up from
// y = 30: a spawner, two crafters (the drill's chain one smelter, one
// workshop), one belt between each and the next, a warehouse on top.
struct Column {
  Setting spawner, first, second, warehouse;
  std::vector<At> belts;
};

Column FryingPans(int x) {
  return {{"pan drill", kDrill, {x, 30}, true, 0, kIronOre, {}, At{x, 31}},
          {"pan smelter", kSmelter, {x, 32}, false, 0, kIronIngotRecipe, {{x, 31}}, At{x, 34}},
          {"pan workshop", kWorkshop, {x, 35}, false, 4, kFryingPanRecipe, {{x, 34}}, At{x, 36}},
          {"pan warehouse", kWarehouse, {x, 37}, false, -1, -1, {{x, 36}}, std::nullopt},
          {{x, 31}, {x, 34}, {x, 36}}};
}

// Sawmills stand one wide and two high.
Column WoodenCrates(int x) {
  return {{"crate camp", kLumberCamp, {x, 30}, true, 0, kWood, {}, At{x, 31}},
          {"plank sawmill", kSawmill, {x, 32}, false, 0, kPlanksRecipe, {{x, 31}}, At{x, 34}},
          {"crate sawmill", kSawmill, {x, 35}, false, 1, kWoodenCrateRecipe, {{x, 34}}, At{x, 37}},
          {"crate warehouse", kWarehouse, {x, 38}, false, -1, -1, {{x, 37}}, std::nullopt},
          {{x, 31}, {x, 34}, {x, 37}}};
}

// The quarry and the kilns stand two by two.
Column FlowerPots(int x) {
  return {{"pot quarry", kQuarry, {x, 29}, true, 0, kStone, {}, At{x, 31}},
          {"brick kiln", kKiln, {x, 32}, false, 0, kBrickRecipe, {{x, 31}}, At{x, 34}},
          {"pot kiln", kKiln, {x, 35}, false, 2, kFlowerPotRecipe, {{x, 34}}, At{x, 37}},
          {"pot warehouse", kWarehouse, {x, 38}, false, -1, -1, {{x, 37}}, std::nullopt},
          {{x, 31}, {x, 34}, {x, 37}}};
}

class ContractScenario : public DriverScenario {
 protected:
  void BuildColumn(const Column& c) {
    for (const Setting* s : {&c.spawner, &c.first, &c.second, &c.warehouse}) Place(s->family, {s->at});
    Place(kConveyor, c.belts);
    for (const Setting* s : {&c.spawner, &c.first, &c.second, &c.warehouse}) SetUp(*s);
  }
  void BuildChairChain() {
    PlaceChairChain(0);
    Place(kWarehouse, {kChairWarehouse});
    for (const Setting& feeder : kFeeders) SetUp(feeder);
    SetUp({"assembler", kAssembler, kAssemblerAt, false, 0, kWoodenChairRecipe, kAssemblerInputs, kAssemblerOutput});
    SetUp({"chair warehouse", kWarehouse, kChairWarehouse, false, -1, -1, {{34, 26}}, std::nullopt});
  }

  double GameTime() { return State()["gameTime"]; }
  double Stars() { return State()["stars"]; }
  // The first contract not yet turned in whose every item the main
  // warehouse holds (unrounded), or -1.
  int FilledContract() {
    const json contracts = State()["contracts"];
    for (std::size_t i = 0; i < contracts.size(); ++i) {
      if (contracts[i]["completed"] == true) continue;
      bool enough = true;
      for (const json& item : contracts[i]["items"]) enough = enough && item["held"] >= item["asked"];
      if (enough) return static_cast<int>(i);
    }
    return -1;
  }
  // Lets the factory run, five seconds at a time, until a contract is
  // filled; -1 if none is within `limit` seconds.
  int RunUntilFilled(double limit) {
    for (double run = 0; run <= limit; run += 5) {
      if (int filled = FilledContract(); filled >= 0) return filled;
      Advance(5);
    }
    return -1;
  }
  std::string Slot(int index) { return kSlots + std::to_string(index) + "/"; }
  // Turns a filled contract in from the menu and checks what it paid.
  void TurnIn(int index) {
    SCOPED_TRACE("contract " + std::to_string(index));
    const json before = State();
    const json contract = before["contracts"][index];
    TapOn(kContractsButton);
    EXPECT_FALSE(Shown(Slot(index) + "CompletedMask"));
    EXPECT_EQ(Text(Slot(index) + "RewardBG/Amount"), "<sprite=0>x" + std::to_string(contract["reward"].get<int>()));
    TapOn(Slot(index) + "RewardBG");
    const json after = State();
    EXPECT_EQ(after["contracts"][index]["completed"], true);
    EXPECT_EQ(after["stars"], before["stars"].get<double>() + contract["reward"].get<double>());
    EXPECT_TRUE(Shown(Slot(index) + "CompletedMask"));
    for (const json& item : contract["items"]) {
      EXPECT_DOUBLE_EQ(InWarehouse(item["id"]), item["held"].get<double>() - item["asked"].get<double>())
          << "item " << item["id"] << " handed over";
    }
    // The bonus menu opens only once the whole set is in.
    if (Shown("Main/ContractMenu/BonusMenu")) TapOn("Main/ContractMenu/BonusMenu/Box/CollectButton");
    TapOn(kContractsClose);
  }
};

TEST_F(ContractScenario, ANewPlayerFillsAContractAndBuysTheFirstResearch) {
  // ---- The contract menu: what the first set asks, none of it held yet.
  TapOn(kContractsButton);
  ASSERT_TRUE(Shown("Main/ContractMenu/Menu"));
  const json first = State()["contracts"];
  ASSERT_EQ(first.size(), 4u) << "a set is as many contracts as the menu has slots";
  for (std::size_t i = 0; i < first.size(); ++i) {
    const json& items = first[i]["items"];
    ASSERT_FALSE(items.empty());
    const std::string entry = Slot(static_cast<int>(i)) + "Scroller/Content/Items/Item";
    for (std::size_t j = 0; j < items.size(); ++j) {
      EXPECT_EQ(items[j]["held"], 0);
      EXPECT_EQ(Text(entry + std::to_string(j) + "/Text"), "0 / " + std::to_string(items[j]["asked"].get<int>()));
    }
    EXPECT_FALSE(Shown(entry + std::to_string(items.size())));
    for (const json& item : items) {
      const int id = item["id"];
      EXPECT_TRUE(id == kWoodenCrate || id == kFryingPan || id == kFlowerPot || id == kWoodenChair)
          << "only the four products open at the start are asked for, not " << id;
    }
  }
  TapOn(kContractsClose);
  EXPECT_TRUE(Shown(kBuild));

  // ---- A chain for each product open at the start: every contract of
  // the set asks for two to four of them.
  BuildChairChain();
  const double chairsRunning = GameTime();
  BuildColumn(FryingPans(25));
  BuildColumn(WoodenCrates(29));
  BuildColumn(FlowerPots(33));
  ASSERT_TRUE(State()["power"]["enough"]) << State()["power"];
  EXPECT_EQ(State()["power"]["consumed"], 72) << "the four chains draw 72 of the 100 at the start";
  const double built = GameTime();

  // ---- The factory runs until the main warehouse holds a contract.
  const int filled = RunUntilFilled(600);
  ASSERT_GE(filled, 0) << "no contract filled within ten minutes of production: " << State()["contracts"];
  const double firstContract = GameTime();
  RecordProperty("firstContractSeconds", std::to_string(firstContract));
  RecordProperty("firstContractProductionSeconds", std::to_string(firstContract - built));
  std::printf("first contract (slot %d) filled at %.1f s of play: chairs from %.1f s, all four chains from %.1f s\n",
              filled, firstContract, chairsRunning, built);
  EXPECT_LE(firstContract, 5 * 60) << "a first contract in about five minutes of play";

  TurnIn(filled);

  // Once in, the mask covers the slot and takes its taps: a tap on the
  // reward presses nothing,
  // and a press of the button itself is refused with its reason. Either
  // way nothing changes.
  TapOn(kContractsButton);
  const json before = State();
  engine::Rect reward = session().scene.RectOf(*session().scene.Root().FindPath(Slot(filled) + "RewardBG"));
  EXPECT_EQ(Ask({{"cmd", "tap"}, {"x", reward.x + reward.w / 2}, {"y", reward.y + reward.h / 2}})["pressed"],
            nullptr);
  EXPECT_FALSE(Shown("Main/ErrorMenu"));
  const json pressed = Ask({{"cmd", "press"}, {"path", Slot(filled) + "RewardBG"}});
  EXPECT_EQ(pressed["ok"], true) << pressed;
  EXPECT_TRUE(Shown("Main/ErrorMenu"));
  EXPECT_EQ(Text("Main/ErrorMenu/ErrorText"), "Contract already completed!");
  const json after = State();
  for (const char* field : {"stars", "contracts", "warehouse"}) {
    EXPECT_EQ(after[field], before[field]) << field;
  }
  TapOn(kContractsClose);

  // ---- Contracts until the stars buy a node of the tree.
  const game::TechSO* cheapest = nullptr;
  for (int round = 0; cheapest == nullptr && round < 4; ++round) {
    const double stars = Stars();
    const json unlocked = State()["unlockedTechNodes"];
    const auto has = [&unlocked](int id) {
      for (const json& u : unlocked) {
        if (u == id) return true;
      }
      return false;
    };
    double cost = std::numeric_limits<double>::infinity();
    for (const game::TechSO* node : game::TechNodeInfo::GetAllNodes()) {
      bool open = !has(node->GetId()) && node->GetCost() <= stars;
      for (int needed : node->GetDependencies()) open = open && has(needed);
      if (open && node->GetCost() < cost) {
        cheapest = node;
        cost = node->GetCost();
      }
    }
    if (cheapest != nullptr) break;
    const int next = RunUntilFilled(600);
    ASSERT_GE(next, 0) << "no further contract filled: " << State()["contracts"];
    std::printf("contract (slot %d) filled at %.1f s of play, %.0f stars before it\n", next, GameTime(), stars);
    TurnIn(next);
  }
  ASSERT_NE(cheapest, nullptr) << "no research affordable after the whole set";
  const double starsBefore = Stars();
  std::printf("research \"%s\" (%.0f stars) bought at %.1f s of play\n", cheapest->GetTechName().c_str(),
              cheapest->GetCost(), GameTime());
  RecordProperty("firstResearchSeconds", std::to_string(GameTime()));

  // ---- The research screen: the node, its panel, its unlock.
  TapOn(kResearchButton);
  ASSERT_TRUE(Shown("Main/TechTree/Screen"));
  TapOn(kNodes + std::to_string(cheapest->GetId()));
  EXPECT_EQ(Text(std::string(kUnlockMenu) + "Title"), cheapest->GetTechName());
  EXPECT_EQ(Text(std::string(kUnlockMenu) + "UnlockButton/Label"), "Unlock");
  TapOn(std::string(kUnlockMenu) + "UnlockButton");
  const json researched = State();
  EXPECT_EQ(researched["stars"], starsBefore - cheapest->GetCost());
  bool listed = false;
  for (const json& u : researched["unlockedTechNodes"]) listed = listed || u == cheapest->GetId();
  EXPECT_TRUE(listed) << researched["unlockedTechNodes"];
  TapOn(kTreeClose);
  EXPECT_TRUE(Shown(kBuild));

  // ---- Its building in the build menu: the cheapest node opens the
  // second conveyor tier, no longer covered.
  ASSERT_EQ(cheapest->GetId(), 1) << "Faster Belts";
  TapOn(kBuild);
  TapOn(std::string(kCategories) + kConveyor.category + "/Button");
  TapOn(std::string(kConveyorEntry) + "CycleTierButton");
  EXPECT_EQ(Text(std::string(kConveyorEntry) + "TierIndicator"), "T2");
  EXPECT_FALSE(Shown(std::string(kConveyorEntry) + "LockedImage"));
  TapOn(std::string(kConveyorEntry) + "Button");
  EXPECT_EQ(State()["pickedBuilding"], 5) << "Conveyor 2";
  EXPECT_EQ(Mode(), "placing");
  EXPECT_EQ(Text("Main/PlacingPanel/Title"), "Placing Conveyor");
  TapOn("Main/PlacingPanel/ConfirmButton");
}

}  // namespace
}  // namespace app
