// The welcome back: a launch after time away shows what each active
// factory made while the game was closed, from the figures the start's
// catch-up credited; closed, it stays closed for the run.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/HeadlessDriver.h"
#include "app/Options.h"
#include "game/content/ItemInfo.h"
#include "game/scene/MainScene.h"
#include "game/screens/WelcomeBackPanel.h"
#include "game/services/NumberHandler.h"
#include "game/simulation/DataHandler.h"
#include "support/GameFixture.h"

namespace game {
namespace {

using nlohmann::json;

constexpr std::int64_t kStart = 639000000000000000LL;
constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr const char* kPanel = "Main/WelcomeBack/Menu";
constexpr const char* kBox = "Main/WelcomeBack/Menu/Box/";
constexpr int kIronIngot = 10, kCopperOre = 3;

class WelcomeBack : public testing_support::GameTest {
 protected:
  WelcomeBack() { Launch(kStart); }

  // Starts the game with the UTC clock standing at `ticks`, as the
  // driver's --utc-ticks does, on what the last run saved.
  void Launch(std::int64_t ticks) {
    if (driver) {
      ASSERT_EQ(Ask({{"cmd", "save"}})["ok"], true);
      driver.reset();
      Restart();
    }
    now = ticks;
    session().utcNowTicks = [ticks] { return ticks; };
    ASSERT_EQ(StartGame(session()), "");
    driver = std::make_unique<app::HeadlessDriver>(session());
  }
  void LaunchAfter(double seconds) { Launch(now + static_cast<std::int64_t>(seconds * kTicksPerSecond)); }

  json Ask(const json& line) {
    bool quit = false;
    return json::parse(driver->HandleLine(line.dump(), quit));
  }
  json State() { return Ask({{"cmd", "state"}})["state"]; }
  void Do(json command) {
    command["cmd"] = "do";
    const json answer = Ask(command);
    ASSERT_EQ(answer["ok"], true) << command << ": " << answer;
  }
  bool Shown(const std::string& path) { return Ask({{"cmd", "text"}, {"path", path}})["shown"] == true; }
  std::string Text(const std::string& path) { return Ask({{"cmd", "text"}, {"path", path}})["text"]; }

  // The small iron and copper factory on the open factory's empty grid.
  static void PutStarter() {
    app::Options options;
    options.layout = std::string(QS_SOURCE_DIR) + "/tests/data/layouts/starter.json";
    ASSERT_EQ(app::ApplyStartOptions(options), "");
  }
  // Buys the next factory and builds the starter factory in it, leaving it
  // switched on or off; factory 0 is open again afterwards.
  void AddStarterFactory(int id, bool active) {
    DataHandler::Instance()->contractStars += 1e6;
    Do({{"action", "buyFactory"}});
    if (active) Do({{"action", "activateFactory"}, {"factory", id}});
    Do({{"action", "openFactory"}, {"factory", id}});
    PutStarter();
    Do({{"action", "openFactory"}, {"factory", 0}});
  }

  std::map<int, double> Warehouse() {
    std::map<int, double> held;
    const json state = State();
    for (const json& entry : state["warehouse"]) held[entry["id"].get<int>()] = entry["amount"].get<double>();
    return held;
  }

  std::int64_t now = 0;
  std::unique_ptr<app::HeadlessDriver> driver;
};

std::string ItemName(int id) { return ItemInfo::GetItemInfo(id)->GetName(); }

TEST_F(WelcomeBack, EachLaunchListsWhatTheActiveFactoriesMadeWhileAway) {
  // A first launch greets no one back.
  EXPECT_EQ(State()["welcomeBack"], nullptr);
  EXPECT_FALSE(Shown(kPanel));
  PutStarter();
  AddStarterFactory(1, true);
  AddStarterFactory(2, false);  // built, but switched off: never credited
  const struct {
    const char* name;
    double away;
    bool shown;
    double seconds;
    bool capped;
    const char* awayText;
  } cases[] = {
      {"three hours", 3 * 3600, true, 10800, false, "You were away for 3 h 0 min"},
      {"fifty hours", 50 * 3600, true, 172800, true,
       "You were away for 50 h 0 min\n48 h 0 min counted (the 48-hour limit)"},
      {"exactly two days", 48 * 3600, true, 172800, false, "You were away for 48 h 0 min"},
      {"twenty minutes", 20 * 60, true, 1200, false, "You were away for 20 min"},
      {"seconds later", 20, false, 0, false, ""},
      {"the clock set back", -3600, false, 0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::map<int, double> before = Warehouse();
    LaunchAfter(c.away);
    const std::map<int, double> after = Warehouse();
    const json shown = State()["welcomeBack"];
    Ask({{"cmd", "advance"}, {"seconds", 0.5}});
    EXPECT_EQ(Shown(kPanel), c.shown);
    if (!c.shown) {
      EXPECT_EQ(shown, nullptr);
      continue;
    }
    ASSERT_TRUE(shown.is_object()) << shown;
    EXPECT_EQ(shown["seconds"], c.seconds);
    EXPECT_EQ(Text(std::string(kBox) + "AwayText"), c.awayText);
    ASSERT_EQ(shown["factories"].size(), 2u);  // the active ones, in the active list's order
    std::map<int, double> listed;
    for (int k : {0, 1}) {
      const json& f = shown["factories"][k];
      EXPECT_EQ(f["id"], k);
      EXPECT_EQ(f["name"], "Factory: " + std::to_string(k + 1));
      EXPECT_EQ(f["seconds"], c.seconds);
      EXPECT_EQ(f["capped"], c.capped);
      double value = 0;
      for (const json& item : f["items"]) {
        listed[item["id"]] += item["amount"].get<double>();
        value += ItemInfo::GetItemInfo(item["id"])->GetValue() * item["amount"].get<double>();
      }
      EXPECT_NEAR(f["value"].get<double>(), value, value * 1e-12);
      // Ingots at one per two seconds, and copper split between two warehouses.
      EXPECT_EQ(f["items"].size(), 2u);
      const std::string row = std::string(kBox) + "List/Factory" + std::to_string(k) + "/";
      EXPECT_EQ(Text(row + "Name"), f["name"]);
      EXPECT_EQ(Text(row + "Value"), "Worth " + NumberHandler::GetDisplay(f["value"], 1) + "<sprite=0>");
      EXPECT_NE(Text(row + "Items").find(ItemName(kIronIngot) + " " + NumberHandler::GetDisplay(c.seconds / 2, 1)),
                std::string::npos);
    }
    // Every amount listed is what the main warehouse gained.
    for (int item : {kIronIngot, kCopperOre}) {
      const double gained = after.at(item) - (before.count(item) ? before.at(item) : 0);
      EXPECT_NEAR(listed[item], gained, gained * 1e-12) << "item " << item;
      EXPECT_NEAR(listed[item], c.seconds, 1e-6) << "item " << item;  // 0.5 a second from each factory
    }
  }
}

TEST_F(WelcomeBack, AFactoryThatMadeNothingIsListedOnlyBesideOneThatDid) {
  // Both active but empty: three hours of nothing earn no greeting.
  DataHandler::Instance()->contractStars += 1e6;
  Do({{"action", "buyFactory"}});
  Do({{"action", "activateFactory"}, {"factory", 1}});
  LaunchAfter(3 * 3600);
  EXPECT_EQ(State()["welcomeBack"], nullptr);
  Ask({{"cmd", "advance"}, {"seconds", 0.5}});
  EXPECT_FALSE(Shown(kPanel));

  // The first builds; the second, still empty, has its row too.
  PutStarter();
  LaunchAfter(3 * 3600);
  const json shown = State()["welcomeBack"];
  ASSERT_TRUE(shown.is_object());
  ASSERT_EQ(shown["factories"].size(), 2u);
  EXPECT_EQ(shown["factories"][1]["items"], json::array());
  EXPECT_EQ(shown["factories"][1]["value"], 0);
  EXPECT_EQ(Text(std::string(kBox) + "List/Factory1/Items"), "Made nothing");
}

TEST_F(WelcomeBack, ClosingHidesItForTheRestOfTheRun) {
  PutStarter();
  for (const char* control : {"OkButton", "Header/CloseButton"}) {
    SCOPED_TRACE(control);
    LaunchAfter(3 * 3600);
    Ask({{"cmd", "advance"}, {"seconds", 0.5}});
    ASSERT_TRUE(State()["welcomeBack"].is_object());
    const json before = Warehouse();
    EXPECT_EQ(Ask({{"cmd", "press"}, {"path", std::string(kBox) + control}})["pressed"], true);
    EXPECT_EQ(State()["welcomeBack"], nullptr);
    Ask({{"cmd", "advance"}, {"seconds", 0.5}});
    EXPECT_FALSE(Shown(kPanel));
    // The items were in the warehouse before: closing adds nothing.
    EXPECT_EQ(Warehouse(), before);
    // Nothing brings it back in the same run.
    session().Find<WelcomeBackPanel>()->OpenIfWorthShowing();
    EXPECT_EQ(State()["welcomeBack"], nullptr);
  }
}

TEST_F(WelcomeBack, ALongListScrollsInsideABoxThatFits) {
  PutStarter();
  for (int id = 1; id <= 4; ++id) AddStarterFactory(id, true);
  for (auto [w, h] : {std::pair{390, 844}, std::pair{320, 568}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    LaunchAfter(3 * 3600);
    session().scene.SetScreenSize(static_cast<float>(w), static_cast<float>(h));
    Ask({{"cmd", "advance"}, {"seconds", 0.5}});
    ASSERT_EQ(State()["welcomeBack"]["factories"].size(), 5u);
    const json list = Ask({{"cmd", "text"}, {"path", std::string(kBox) + "List"}})["rect"];
    const json box = Ask({{"cmd", "text"}, {"path", std::string(kPanel) + "/Box"}})["rect"];
    EXPECT_GE(box["y"].get<double>(), 0);
    EXPECT_LE(box["y"].get<double>() + box["h"].get<double>(), h);
    // The last row starts below the list's end; a drag up brings it in.
    const std::string last = std::string(kBox) + "List/Factory4";
    const double listEnd = list["y"].get<double>() + list["h"].get<double>();
    EXPECT_GT(Ask({{"cmd", "text"}, {"path", last}})["rect"]["y"].get<double>(), listEnd);
    const double x = list["x"].get<double>() + list["w"].get<double>() / 2;
    const double y = listEnd - 10;
    Ask({{"cmd", "touch"}, {"touches", {{{"finger", 1}, {"phase", "began"}, {"x", x}, {"y", y}}}}});
    for (int step = 1; step <= 8; ++step) {
      Ask({{"cmd", "touch"}, {"touches", {{{"finger", 1}, {"phase", "moved"}, {"x", x}, {"y", y - 40 * step}}}}});
    }
    Ask({{"cmd", "touch"}, {"touches", {{{"finger", 1}, {"phase", "ended"}, {"x", x}, {"y", y - 320}}}}});
    const json lastRow = Ask({{"cmd", "text"}, {"path", last}})["rect"];
    EXPECT_LE(lastRow["y"].get<double>() + lastRow["h"].get<double>(), listEnd + 0.5);
  }
}

TEST(WelcomeBackDuration, ReadsInWholeHoursMinutesOrSeconds) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{0, "0 s"},          {59.9, "59 s"},           {60, "1 min"},
               {3599, "59 min"},    {3600, "1 h 0 min"},      {10859, "3 h 0 min"},
               {172800, "48 h 0 min"}, {-5, "0 s"}};
  for (const auto& c : cases) EXPECT_EQ(WelcomeBackPanel::DurationText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace game
