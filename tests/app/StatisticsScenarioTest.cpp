// A player's production figures through the driver: the starter factory
// runs on the grid and in the background, the figures match what its
// buildings and its rate model did, they come back after a restart, time
// away is added to them, and an unusable statistics file starts them
// afresh without a word to the player.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Options.h"
#include "game/animation/ItemTally.h"
#include "game/content/ItemInfo.h"
#include "game/content/RecipeInfo.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/UpdateData.h"
#include "game/statistics/StatisticsFile.h"
#include "support/DriverScenario.h"

namespace app {
namespace {

using nlohmann::json;
using namespace testing_support;


using Figures = std::map<int, double>;

class StatisticsScenario : public DriverScenario {
 protected:
  void StartStarter() {
    Options options;  // as --layout tests/data/layouts/starter.json
    options.layout = std::string(QS_SOURCE_DIR) + "/tests/data/layouts/starter.json";
    ASSERT_EQ(ApplyStartOptions(options), "");
  }
  // One figure of a source ("main" or a factory id) over a window, by item.
  static Figures Of(const json& statistics, const json& source, const char* window, const char* figure) {
    Figures out;
    for (const json& s : statistics["sources"]) {
      if (s["source"] != source) continue;
      for (const json& item : s["windows"][window]) {
        if (item[figure] != 0) out[item["id"].get<int>()] = item[figure].get<double>();
      }
    }
    return out;
  }
  static Figures Minus(Figures a, const Figures& b) {
    for (const auto& [id, v] : b) a[id] -= v;
    std::erase_if(a, [](const auto& e) { return e.second == 0; });
    return a;
  }
  static void ExpectNear(const Figures& got, const Figures& want, double relative = 1e-6) {
    EXPECT_EQ(got.size(), want.size());
    for (const auto& [id, v] : want) {
      SCOPED_TRACE(testing::Message() << "item " << id);
      ASSERT_TRUE(got.count(id));
      EXPECT_NEAR(got.at(id), v, std::max(1e-9, std::abs(v) * relative));
    }
  }
};

TEST_F(StatisticsScenario, TheOpenFactoryCountsWhatItsBuildingsMadeAndUsed) {
  StartStarter();
  const Figures before = Warehouse();
  Advance(90);
  const json statistics = State()["statistics"];
  const Figures made = Of(statistics, 0, "5m", "made");
  const Figures used = Of(statistics, 0, "5m", "used");
  // The drills' ore and the smelter's ingots, item by item, add up to what
  // the buildings' own tally counted.
  const game::RecipeSO& smelting = *game::RecipeInfo::GetRecipeInfo(kIronIngotRecipe);
  const int ingot = smelting.GetOutputItemIds().at(0);
  const game::ItemTally& tally = game::ItemTally::Of(session());
  ASSERT_GT(tally.crafted, 0);
  EXPECT_EQ(made.at(kIronOre) + made.at(kCopperOre), tally.mined);
  EXPECT_EQ(made.at(ingot), tally.crafted);
  EXPECT_EQ(used.at(kIronOre), tally.usedUp);
  EXPECT_EQ(used.size(), 1u);
  EXPECT_EQ(used.at(kIronOre) / made.at(ingot),
            smelting.GetInputItemAmounts().at(0) / static_cast<double>(smelting.GetOutputItemAmounts().at(0)));
  // Every window holds the same so soon.
  for (const char* window : {"1h", "10h", "48h"}) EXPECT_EQ(Of(statistics, 0, window, "made"), made) << window;
  // The main warehouse's gain is what its buildings delivered.
  ExpectNear(Of(statistics, "main", "5m", "made"), Minus(Warehouse(), before), 0);
  EXPECT_TRUE(Of(statistics, "main", "5m", "used").empty());
  for (const json& s : statistics["sources"]) {
    for (const json& item : s["windows"]["5m"]) {
      EXPECT_DOUBLE_EQ(item["value"].get<double>(),
                       game::ItemInfo::GetItemInfo(item["id"])->GetValue() * item["made"].get<double>());
    }
  }
}

TEST_F(StatisticsScenario, AFactoryInTheBackgroundMakesWhatItsRateModelSays) {
  StartStarter();
  Advance(30);
  game::DataHandler::Instance()->contractStars = 1000;
  ASSERT_EQ(Ask({{"cmd", "do"}, {"action", "buyFactory"}})["ok"], true);
  ASSERT_EQ(Ask({{"cmd", "do"}, {"action", "openFactory"}, {"factory", 1}})["ok"], true);
  // Factory 0 stays active and now runs on its rate model.
  Figures perSecond, drawn;
  const game::FactoryChainData& model = game::DataHandler::Instance()->factories.at(0).updateData->GetOfflineVariables();
  for (const game::Flow& flow : model.inputsToOutputs) perSecond[flow.itemId] += flow.amount;
  model.pooledInputs.ForEach([&](int id, double amount) {
    if (amount != 0) drawn[id] += amount;
  });
  ASSERT_FALSE(perSecond.empty());
  const json start = State()["statistics"];
  const Figures warehouseBefore = Warehouse();
  Advance(60);  // twelve background steps of 5 s
  const json end = State()["statistics"];
  Figures expected;
  for (const auto& [id, rate] : perSecond) expected[id] = rate * 60;
  ExpectNear(Minus(Of(end, 0, "1h", "made"), Of(start, 0, "1h", "made")), expected);
  ExpectNear(Minus(Of(end, "main", "1h", "made"), Of(start, "main", "1h", "made")), expected);
  ExpectNear(Minus(Warehouse(), warehouseBefore), expected);
  Figures expectedUse;
  for (const auto& [id, rate] : drawn) expectedUse[id] = rate * 60;
  ExpectNear(Minus(Of(end, 0, "1h", "used"), Of(start, 0, "1h", "used")), expectedUse);
  // The empty factory on the grid makes nothing.
  EXPECT_TRUE(Of(end, 1, "1h", "made").empty());
}

TEST_F(StatisticsScenario, FiguresComeBackAfterARestartWithTheTimeAwayAdded) {
  StartStarter();
  Advance(60);
  Ask({{"cmd", "clock"}, {"ticks", kEvening}});
  const json before = State()["statistics"];
  ASSERT_FALSE(before["sources"].empty());

  QuitAndStartAt(kEvening + 2 * 3600 * kTicksPerSecond);
  const json after = State()["statistics"];
  EXPECT_DOUBLE_EQ(after["clock"].get<double>(), before["clock"].get<double>() + 7200);
  const json shown = State()["welcomeBack"];
  ASSERT_TRUE(shown.is_object()) << shown;
  Figures credited;
  for (const json& item : shown["factories"][0]["items"]) credited[item["id"].get<int>()] = item["amount"].get<double>();
  ASSERT_FALSE(credited.empty());
  // Both hours lie inside the longer windows, with what came before.
  for (const char* window : {"10h", "48h"}) {
    SCOPED_TRACE(window);
    ExpectNear(Minus(Of(after, 0, window, "made"), Of(before, 0, window, "made")), credited, 1e-5);
    ExpectNear(Minus(Of(after, "main", window, "made"), Of(before, "main", window, "made")), credited, 1e-5);
  }
  // The last five minutes hold their share of the even spread: the whole
  // buckets behind the one now filling, and that one's part.
  const double clock = after["clock"].get<double>();
  const double share = (290 + std::fmod(clock, 10)) / 7200;
  Figures expected5m;
  for (const auto& [id, amount] : credited) expected5m[id] = amount * share;
  ExpectNear(Of(after, 0, "5m", "made"), expected5m, 1e-4);

  // The next save keeps them, and a start straight after finds the same.
  QuitAndStartAt(kEvening + 2 * 3600 * kTicksPerSecond);
  EXPECT_EQ(State()["statistics"], after);
}

TEST_F(StatisticsScenario, TheMainWarehouseCountsTransfersAndContracts) {
  StartStarter();
  Advance(60);
  game::DataHandler& data = *game::DataHandler::Instance();
  const json contract = State()["contracts"][0];
  for (const json& item : contract["items"]) data.warehouseInventory.AddToInventory(item["id"], item["asked"].get<double>());
  ASSERT_GT(InWarehouse(kCopperOre), 4);
  const json start = State()["statistics"];
  ASSERT_EQ(Ask({{"cmd", "do"}, {"action", "transfer"}, {"item", kCopperOre}, {"amount", 4}})["ok"], true);
  ASSERT_EQ(Ask({{"cmd", "do"}, {"action", "transfer"}, {"item", kCopperOre}, {"amount", -1.5}})["ok"], true);
  ASSERT_EQ(Ask({{"cmd", "do"}, {"action", "turnIn"}, {"contract", 0}})["ok"], true);
  const json end = State()["statistics"];
  Figures out{{kCopperOre, 4}};
  for (const json& item : contract["items"]) out[item["id"].get<int>()] += item["asked"].get<double>();
  ExpectNear(Minus(Of(end, "main", "5m", "used"), Of(start, "main", "5m", "used")), out, 1e-6);
  const Figures in = Minus(Of(end, "main", "5m", "made"), Of(start, "main", "5m", "made"));
  EXPECT_NEAR(in.at(kCopperOre), 1.5, 1e-6);
}

// An imported save is another game: what this one made is not its history.
TEST_F(StatisticsScenario, AnImportedSaveStartsTheFiguresAfresh) {
  StartStarter();
  Advance(30);
  const std::filesystem::path exported = DataDir() / "exported.save";
  ASSERT_EQ(Ask({{"cmd", "do"}, {"action", "exportSave"}, {"path", exported.string()}})["ok"], true);
  Advance(30);
  const json before = State()["statistics"];
  ASSERT_FALSE(before["sources"].empty());
  ASSERT_EQ(Ask({{"cmd", "do"}, {"action", "importSave"}, {"path", exported.string()}})["ok"], true);
  const json after = State()["statistics"];
  EXPECT_TRUE(after["sources"].empty());
  EXPECT_EQ(after["clock"], before["clock"]);
  Advance(20);
  EXPECT_FALSE(State()["statistics"]["sources"].empty());
}

TEST_F(StatisticsScenario, AnUnusableFileStartsTheFiguresAfreshAndSaysNothing) {
  StartStarter();
  Advance(30);
  ASSERT_EQ(Ask({{"cmd", "save"}})["ok"], true);
  const std::filesystem::path file = game::StatisticsFilePath(DataDir());
  std::ifstream in(file, std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(good.size(), 16u);
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // none: no file at all
  };
  std::string newer = good;
  newer[4] = static_cast<char>(game::kStatisticsFileVersion + 1);
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x20;
  const Case cases[] = {
      {"missing", std::nullopt},
      {"empty", std::string()},
      {"cut short", good.substr(0, good.size() - 5)},
      {"damaged", flipped},
      {"from a newer game", newer},
      {"not ours at all", std::string("{\"hello\": 1}")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ask({{"cmd", "clock"}, {"ticks", kEvening}});
    ASSERT_EQ(Ask({{"cmd", "quit"}})["saved"], true);
    std::filesystem::remove(file);
    if (c.bytes) std::ofstream(file, std::ios::binary) << *c.bytes;
    driver.reset();
    Restart();
    session().utcNowTicks = [] { return kEvening; };  // no time away
    ASSERT_EQ(game::StartGame(session()), "");
    driver = std::make_unique<HeadlessDriver>(session());
    const json state = State();
    EXPECT_EQ(state["startNotice"], nullptr);
    EXPECT_EQ(state["statistics"]["clock"], 0);
    EXPECT_TRUE(state["statistics"]["sources"].empty());
    // The game goes on counting and its next save writes a good file.
    Advance(20);
    EXPECT_FALSE(State()["statistics"]["sources"].empty());
    ASSERT_EQ(Ask({{"cmd", "save"}})["ok"], true);
    std::ifstream again(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(game::DecodeStatistics(std::vector<std::uint8_t>(bytes.begin(), bytes.end())).has_value());
  }
}

}  // namespace
}  // namespace app
