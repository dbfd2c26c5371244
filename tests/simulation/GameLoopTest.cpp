/*
 * Starts whole games and checks what a launch makes of the stored state, then what frames do to
 * timers, counters and messages. StartGame goes through the sign-in step and loading, while
 * StartWith prepares a DataHandler by hand and builds the main scene directly. After that,
 * RunFrame moves time on, and results are read from the scene's nodes, the DataHandler and
 * FactoryManager. The last tests start a separate session on damaged assets and read the error it
 * returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "game/persistence/SavedData.h"
#include "game/scene/MainScene.h"
#include "game/editing/PutBuilding.h"
#include "game/simulation/StartNotice.h"
#include "game/services/MainUIHandler.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/scene/GameManager.h"
#include "game/simulation/GameLoop.h"
#include "game/animation/TickHandler.h"
#include "support/GameFixture.h"

namespace game {
namespace {

constexpr int kStarterConveyor = 4;  // a conveyor of the real content

// No game is started here, unlike in a fixture that opens one for its tests: each test picks its
// own way in, and the state must be ready before the scene is built.
class GameLoop : public testing_support::GameTest {
 protected:
  engine::Node* At(const char* path) { return session().scene.Root().FindPath(path); }
  // Starts the main scene on a game state prepared by `prepare`.
  template <typename Prepare>
  void StartWith(Prepare prepare) {
    // The state comes first because the scene reads it while being built. Going straight to
    // CreateMainScene skips the sign-in step, so logins stays exactly as the case set it.
    DataHandler& data = DataHandler::Create();
    prepare(data);
    ASSERT_EQ(CreateMainScene(session()), "");
  }
};

TEST_F(GameLoop, FirstLaunchCreatesActivatesAndOpensFactoryZero) {
  ASSERT_EQ(StartGame(session()), "");  // no save: the sign-in step counts launch 1
  DataHandler& data = *DataHandler::Instance();
  EXPECT_EQ(data.logins, 1);
  ASSERT_EQ(data.factories.size(), 1u);
  EXPECT_TRUE(data.factories.at(0).isActiveFactory);
  EXPECT_TRUE(data.canCloudSave);
  EXPECT_EQ(FactoryManager::GetActiveFactory(), 0);
  EXPECT_EQ(FactoryManager::GetAllActiveFactories(), (std::vector<int>{0}));
  EXPECT_EQ(At("Main/HUD/TopBar/FactoryName")->GetText(), "Factory: 1");
  EXPECT_EQ(At("Main/HUD/TopBar/FactoryPower")->GetText(), "<sprite=1>0");
}

TEST_F(GameLoop, LoginsDecideTheKindOfLaunch) {
  struct {
    std::int64_t logins;
    // Up to one login counts as a first launch, so 0 and 1 behave alike and 2 is the first normal
    // one.
    bool firstLaunch;
  } cases[] = {{0, true}, {1, true}, {2, false}, {7, false}};
  for (auto c : cases) {
    // Each case is a launch of its own, without the save the one before
    // wrote (the end of the last run finishes writing it).
    Restart();
    std::filesystem::remove_all(DataDir());
    std::filesystem::create_directories(DataDir());
    // The stored state points at factory 1, both active and last open. A normal launch follows it;
    // a first launch opens factory 0 and leaves it the sole active one.
    StartWith([&](DataHandler& data) {
      data.logins = c.logins;
      for (int id : {0, 1}) data.factories.emplace(id, FactoryData(id));
      data.factories.at(1).isActiveFactory = true;
      data.lastOpenFactory = 1;
    });
    DataHandler& data = *DataHandler::Instance();
    EXPECT_EQ(data.canCloudSave, c.firstLaunch) << "logins " << c.logins;
    if (c.firstLaunch) {
      EXPECT_EQ(FactoryManager::GetActiveFactory(), 0) << "logins " << c.logins;
      EXPECT_EQ(FactoryManager::GetAllActiveFactories(), (std::vector<int>{0})) << "logins " << c.logins;
    } else {
      EXPECT_EQ(FactoryManager::GetActiveFactory(), 1) << "logins " << c.logins;
      EXPECT_EQ(FactoryManager::GetAllActiveFactories(), (std::vector<int>{1})) << "logins " << c.logins;
      EXPECT_EQ(At("Main/HUD/TopBar/FactoryName")->GetText(), "Factory: 2");
    }
  }
}

TEST_F(GameLoop, FirstLaunchKeepsAnExistingFactoryZero) {
  StartWith([](DataHandler& data) {
    data.logins = 1;
    // This factory is stored as inactive, with a power figure of 12 that its empty graph does not
    // support, so both values have to change at launch while name and stock stay.
    FactoryData existing(0);
    existing.factoryName = "Copper works";
    existing.inventory.AddToInventory(2, 40);
    existing.power = 12;
    data.factories.emplace(0, std::move(existing));
  });
  const FactoryData& f = DataHandler::Instance()->factories.at(0);
  EXPECT_EQ(f.factoryName, "Copper works");
  EXPECT_EQ(f.inventory.GetAmount(2), 40);
  EXPECT_TRUE(f.isActiveFactory);
  EXPECT_EQ(At("Main/HUD/TopBar/FactoryName")->GetText(), "Copper works");
  // The stored figure gives way to the one of its graph, which has no
  // buildings, and the HUD shows that one.
  EXPECT_EQ(f.power, 0);
  EXPECT_EQ(At("Main/HUD/TopBar/FactoryPower")->GetText(), "<sprite=1>0");
}

TEST_F(GameLoop, ANormalLaunchWithNoFactoryToOpenIsMendedAndSaysSo) {
  // Two saves that leave a normal launch nothing to open: one has no factories, the other names a
  // factory that is not there. The launch must open factory 0, making it if needed, and tell the
  // player.
  const struct {
    const char* name;
    std::function<void(SavedData&)> save;
    std::vector<int> active;
    std::string notice;
  } cases[] = {
      {"no factories in the save", [](SavedData& s) { s.factories.present = false; }, {0},
       "Your save held no factory: Factory: 1 was made and opened."},
      {"the open factory is missing",
       [](SavedData& s) {
         s.factories.resize(2);
         for (int id : {0, 1}) {
           // Resizing gives blank entries, so key and id are set together; they have to agree for
           // the factory to be found.
           s.factories[id].key = s.factories[id].id = id;
           s.factories[id].factoryName = "Works " + std::to_string(id);
         }
         // Factory 1 is active but factory 0 gets opened. Opening does not activate, so the active
         // list is still just 1 afterwards.
         s.factories[1].isActiveFactory = true;
         // No factory has id 7.
         s.lastOpenFactory = 7;
       },
       {1}, "The factory that was open is missing from your save: Works 0 was opened."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    std::filesystem::remove_all(DataDir());
    std::filesystem::create_directories(DataDir());
    SavedData saved;
    saved.logins = 4;  // a normal launch once the sign-in step counts it
    c.save(saved);
    // Written to disk and followed by a second Restart, so the start below has to read the file
    // instead of finding this state in memory.
    ASSERT_TRUE(DataHandler::Create().NormalWriteToFile(saved));
    Restart();
    ASSERT_EQ(StartGame(session()), "");
    EXPECT_EQ(FactoryManager::GetActiveFactory(), 0);
    // The stored choice is mended along with the open factory, or the next launch would look for
    // the missing one again.
    EXPECT_EQ(DataHandler::Instance()->lastOpenFactory, 0);
    EXPECT_EQ(FactoryManager::GetAllActiveFactories(), c.active);
    EXPECT_EQ(session().Get<StartNotice>().Text(), c.notice);
    // The first edit lands on the open factory.
    EXPECT_EQ(PutBuilding(kStarterConveyor, {10, 10}, 0), "");
    EXPECT_EQ(DataHandler::Instance()->factories.at(0).buildingData.GetTileBuilding({10, 10}).first, kStarterConveyor);
  }
}

TEST_F(GameLoop, StarCounterShowsStarsEveryFrame) {
  ASSERT_EQ(StartGame(session()), "");
  DataHandler::Instance()->contractStars = 1549;
  // The stars were changed directly with no call to the counter, so one frame must be enough to
  // show them. 1549 is shortened to one decimal, 1.5K.
  session().RunFrame(1.0f / 60);
  EXPECT_EQ(At("Main/HUD/TopBar/StarCounter")->GetText(), "<sprite=0>1.5K");
}

TEST_F(GameLoop, LongFrameFiresEachTimerOncePerFrame) {
  ASSERT_EQ(StartGame(session()), "");
  // Each firing takes its period off the timer and keeps the rest: 130 less 60 leaves 70, then 10,
  // while the other timer goes 125, 120, 115. Setting them to zero would lose the time of a long
  // frame.
  const GameLoopTimers& gm = GameLoopTimers::Of(session());
  // 130 s in one frame: one save now (70 s left), one next frame (10 s),
  // none after; one background step a frame while 5 s or more remain.
  const struct {
    float dt, time, resourceLoop;
  } frames[] = {{130, 70, 125}, {0, 10, 120}, {0, 10, 115}};
  // The later frames last 0 seconds, so any change in the timers comes from the time left over.
  for (auto f : frames) {
    session().RunFrame(f.dt);
    EXPECT_FLOAT_EQ(gm.time, f.time);
    EXPECT_FLOAT_EQ(gm.resourceLoop, f.resourceLoop);
  }
}

TEST_F(GameLoop, FramesPerSecondText) {
  ASSERT_EQ(StartGame(session()), "");
  // Three quarters of a second pass without a result. A quarter is exact in binary, so the fourth
  // frame reaches exactly one second and four frames are counted.
  for (int i = 0; i < 3; ++i) session().RunFrame(0.25f);
  EXPECT_EQ(At("Main/HUD/FPS")->GetText(), "FPS: 0");  // not a full second yet
  session().RunFrame(0.25f);
  EXPECT_EQ(At("Main/HUD/FPS")->GetText(), "FPS: 4");
  // Both counters start again from zero, so the next second is measured on its own.
  EXPECT_EQ(session().Find<TickHandler>()->frameCount, 0);
  EXPECT_EQ(session().Find<TickHandler>()->fpsTimer, 0);
}

TEST_F(GameLoop, ErrorPopupHidesAfterFiveSecondsOfEachCall) {
  ASSERT_EQ(StartGame(session()), "");
  engine::Node* menu = At("Main/ErrorMenu");
  engine::Node* text = At("Main/ErrorMenu/ErrorText");
  EXPECT_FALSE(menu->IsActiveSelf());
  GameManager::ShowErrorMessage("Not Enough<sprite=0>");
  EXPECT_TRUE(menu->IsActiveSelf());
  EXPECT_EQ(text->GetText(), "Not Enough<sprite=0>");
  // The first message was shown at 0 and its timer is due at 5; the second, shown at 3, has a
  // timer due at 8. Showing a message does not cancel the timer already running.
  session().RunFrame(3);
  GameManager::ShowErrorMessage("Not Enough Items!");
  EXPECT_EQ(text->GetText(), "Not Enough Items!");
  // The first timer hides the second message before its own 5 s are over.
  session().RunFrame(2.5f);
  EXPECT_FALSE(menu->IsActiveSelf());
  GameManager::ShowErrorMessage("Max Active Slots Purchased");
  // The third message appears at 5.5 and this frame ends at 8.1, so it is hidden well before its
  // own time at 10.5.
  session().RunFrame(2.6f);  // the second timer (due at 8 s) fires now
  EXPECT_FALSE(menu->IsActiveSelf());
}

TEST_F(GameLoop, HudShowsTheEditingOutlineAndHidesItsButtons) {
  ASSERT_EQ(StartGame(session()), "");
  MainUIHandler& hud = *MainUIHandler::mainUIHandler();
  engine::Node* outline = At("Main/HUD/Outline");
  EXPECT_FALSE(outline->IsActiveSelf());
  hud.ShowOutline({255, 0, 0, 255});
  EXPECT_TRUE(outline->IsActiveSelf());
  // The outline is made of separate bars, and the colour has to reach each of them.
  for (const auto& bar : outline->Children()) EXPECT_EQ(bar->image->color, (engine::Color{255, 0, 0, 255}));
  hud.HideOutline();
  EXPECT_FALSE(outline->IsActiveSelf());
  hud.HideMainButtons();
  // Asked through the hierarchy because the button is also hidden when a node above it is switched
  // off.
  EXPECT_FALSE(At("Main/HUD/MainButtons/BuildButton")->IsActiveInHierarchy());
  hud.ShowMainButtons();
  EXPECT_TRUE(At("Main/HUD/MainButtons/BuildButton")->IsActiveInHierarchy());
}

TEST_F(GameLoop, EveryButtonClicks) {
  ASSERT_EQ(StartGame(session()), "");
  // The count is compared with the one before the press, so sounds from the start do not matter.
  auto before = session().audio.PlayedCount();
  EXPECT_TRUE(session().scene.Press(*At("Main/HUD/MainButtons/BuildButton")));
  EXPECT_EQ(session().audio.PlayedCount(), before + 1);
  EXPECT_EQ(session().audio.LastPlayed(), "Sounds/Click");
}

TEST_F(GameLoop, BrokenMainLayoutStopsTheStartWithItsName) {
  testing_support::TempDir assets;
  // The real assets are copied so that one layout can be broken while the rest stay valid and the
  // originals untouched.
  std::filesystem::copy(QS_ASSETS_DIR, assets.Path(), std::filesystem::copy_options::recursive);
  // A number stands where a child's name should be text, so the error has to lead to this file and
  // this field.
  std::ofstream(assets.Path() / "UI" / "Main.json") << "{\"name\": \"Main\", \"children\": [{\"name\": 3}]}";
  auto options = testing_support::TestOptions(DataDir());
  options.assetsDir = assets.Path();
  Session broken(options);
  std::string error = StartGame(broken);
  EXPECT_NE(error.find("Main.json"), std::string::npos) << error;
  EXPECT_NE(error.find("name"), std::string::npos) << error;
}

TEST_F(GameLoop, BrokenContentStopsTheStartWithTheFileAndField) {
  testing_support::TempDir assets;
  std::filesystem::copy(QS_ASSETS_DIR, assets.Path(), std::filesystem::copy_options::recursive);
  // The item has an id and a type but no value, which is the field the error must name.
  std::ofstream(assets.Path() / "Items" / "ItemSO" / "Iron Ore.json") << "{\"id\": 2, \"type\": \"Raw\"}";
  auto options = testing_support::TestOptions(DataDir());
  options.assetsDir = assets.Path();
  Session broken(options);
  std::string error = StartGame(broken);
  EXPECT_NE(error.find("Iron Ore.json"), std::string::npos) << error;
  EXPECT_NE(error.find("value"), std::string::npos) << error;
  // Content is read before any game state is made. The fixture has started no game of its own, so
  // a DataHandler here could only come from the failed start.
  EXPECT_EQ(DataHandler::Instance(), nullptr);  // nothing was loaded or made
}

}  // namespace
}  // namespace game
