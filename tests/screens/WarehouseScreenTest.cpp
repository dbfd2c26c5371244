// The warehouse screen through its controls: the slider's figures and the
// transfer it posts (read against what each side holds at the press), the
// amounts listed and shown, where closing goes, the group pages, the
// recipe book's way through items and back, and the get-more offer.
#include <algorithm>
#include <fstream>

#include "editing/EditFixture.h"
#include "game/content/ItemInfo.h"
#include "game/content/ItemSO.h"
#include "game/screens/WarehouseUI.h"
#include "game/services/GameSettings.h"
#include "game/services/RewardedAds.h"
#include "game/services/MainUIHandler.h"
#include "game/services/NumberHandler.h"

namespace game {
namespace {

constexpr int kOre = 2;                // raw, value 6, mined by the drill
constexpr int kConcrete = 15;          // refined
constexpr int kReinforced = 29;        // a component made of concrete and steel beams in a mixer
constexpr int kFinished = 40;          // a final product
constexpr const char* kScreen = "Main/Warehouse/";
constexpr const char* kSub = "Main/Warehouse/SubMenu/Box/";
constexpr const char* kMainSub = "Main/Warehouse/MWSubMenu/Box/";

class WarehouseScreenTest : public EditTest {
 public:
  WarehouseUI& Screen() { return *session().Find<WarehouseUI>(); }
  DataHandler& Data() { return *DataHandler::Instance(); }
  Inventory& Factory() { return FactoryManager::GetOpenFactoryData()->inventory; }
  Inventory& Main() { return Data().warehouseInventory; }
  engine::Node& At(const std::string& path) {
    engine::Node* node = session().scene.Root().FindPath(path);
    if (node == nullptr) ADD_FAILURE() << "no node " << path;
    return node ? *node : session().scene.Root();
  }
  bool Press(const std::string& path) { return session().scene.Press(At(path)); }
  static void Hold(Inventory& stock, int item, double amount) {
    stock.RemoveFromInventory(item, stock.GetAmount(item));
    if (amount != 0) stock.AddToInventory(item, amount);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) session().RunFrame(1 / 60.0f);
  }
  // The factory's warehouse from the HUD, then an item's entry on its page.
  void OpenItem(const char* page, int item) {
    ASSERT_TRUE(Press("Main/HUD/MainButtons/WarehouseButton"));
    OpenEntry(page, item);
  }
  void OpenEntry(const char* page, int item) {
    ASSERT_TRUE(Press(std::string(kScreen) + "Menu/Groups/" + page));
    ASSERT_TRUE(Press(std::string(kScreen) + "Menu/Pages/" + page + "Page/Scroller/Item" + std::to_string(item) +
                      "/Button"));
  }
  // Where a finger lets the slider go, then the frame that reads it.
  void Slide(float value) {
    At(std::string(kSub) + "Slider").slider->value = value;
    Frames(1);
  }
  const std::string& Text(const std::string& path) { return At(path).GetText(); }
  engine::Color Colour(const std::string& path) { return At(path).text->color; }
  // A slot of a tier row of the book's first recipe section.
  std::string Slot(int tier, int slot) {
    return std::string(kSub) + "BookArea/RecipeBook/Holder/" + Screen().currentSections.at(0)->Name() +
           "/RecipeSectionT" + std::to_string(tier) + "/Frame/Slots/Slot" + std::to_string(slot);
  }
  bool BackShown() { return At(std::string(kSub) + "BookArea/RecipeBook/Header/BackButton").IsActiveSelf(); }
};

TEST_F(WarehouseScreenTest, TheSliderShowsAShareOfEachSideAndTransferMovesIt) {
  const struct {
    float slider;
    const char* factoryChange;
    const char* warehouseChange;
    bool intoFactory;
    double factoryAfter, mainAfter;
  } cases[] = {
      {0.25f, "+10", "-10", true, 20, 30},  // a quarter of the main warehouse's 40 in
      {-0.5f, "-5", "+5", false, 5, 45},    // half the factory's 10 out
      {1, "+40", "-40", true, 50, 0},
      {-1, "-10", "+10", false, 0, 50},
  };
  OpenItem("Raw", kOre);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slider);
    Hold(Factory(), kOre, 10);
    Hold(Main(), kOre, 40);
    Screen().SetupSubMenu(false);
    Slide(c.slider);
    EXPECT_EQ(Text(std::string(kSub) + "Amounts/Factory/Change"), c.factoryChange);
    EXPECT_EQ(Text(std::string(kSub) + "Amounts/Warehouse/Change"), c.warehouseChange);
    EXPECT_EQ(Colour(std::string(kSub) + "Amounts/Factory/Change"), c.intoFactory ? WarehouseUI::green : WarehouseUI::red);
    EXPECT_EQ(Colour(std::string(kSub) + "Amounts/Warehouse/Change"), c.intoFactory ? WarehouseUI::red : WarehouseUI::green);
    EXPECT_TRUE(Press(std::string(kSub) + "Actions/TransferButton"));
    EXPECT_EQ(Factory().GetAmount(kOre), c.factoryAfter);
    EXPECT_EQ(Main().GetAmount(kOre), c.mainAfter);
    // Built again on the new amounts, the slider back in the middle.
    EXPECT_EQ(At(std::string(kSub) + "Slider").slider->value, 0);
    EXPECT_EQ(Text(std::string(kSub) + "Amounts/Factory/Change"), "+0");
    EXPECT_EQ(Text(std::string(kSub) + "Amounts/Warehouse/Change"), "-0");
    EXPECT_EQ(Text(std::string(kSub) + "Amounts/Factory/Amount"), NumberHandler::GetDisplay(c.factoryAfter, 1));
    EXPECT_EQ(Text(std::string(kScreen) + "Menu/Pages/RawPage/Scroller/Item2/AmountText"),
              NumberHandler::GetDisplay(c.factoryAfter, 1));
  }
}

TEST_F(WarehouseScreenTest, TransferWithTheSliderInTheMiddleMovesNothingButSaves) {
  Hold(Factory(), kOre, 10);
  Hold(Main(), kOre, 40);
  OpenItem("Raw", kOre);
  Slide(0.5f);
  Slide(0);
  ASSERT_TRUE(Data().WaitForSaves());
  const std::uint64_t saves = Data().SavesWritten();
  EXPECT_TRUE(Press(std::string(kSub) + "Actions/TransferButton"));
  ASSERT_TRUE(Data().WaitForSaves());
  EXPECT_GT(Data().SavesWritten(), saves);
  EXPECT_EQ(Factory().GetAmount(kOre), 10);
  EXPECT_EQ(Main().GetAmount(kOre), 40);
  EXPECT_FALSE(At("Main/ErrorMenu").IsActiveSelf()) << "nothing to move is no refusal";
}

TEST_F(WarehouseScreenTest, ATransferMovesAShareOfWhatTheSourceHoldsAtThePress) {
  // The source loses items after the sub-menu was built (a contract turned
  // in, a crafter fed): the figures shown are stale, the move is not.
  const struct {
    float slider;
    double factoryThen, mainThen;  // when the sub-menu was built
    double factoryNow, mainNow;    // at the press
    double factoryAfter, mainAfter;
  } cases[] = {
      {0.5f, 10, 40, 10, 10, 15, 5},   // shows +20, the main warehouse holds only 10 now
      {-1, 10, 40, 4, 40, 0, 44},      // shows -10, the factory holds only 4 now
      {1, 10, 40, 10, 0, 10, 0},       // the main warehouse emptied: nothing to move
  };
  OpenItem("Raw", kOre);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slider);
    Hold(Factory(), kOre, c.factoryThen);
    Hold(Main(), kOre, c.mainThen);
    Screen().SetupSubMenu(false);
    Slide(c.slider);
    Hold(Factory(), kOre, c.factoryNow);
    Hold(Main(), kOre, c.mainNow);
    EXPECT_TRUE(Press(std::string(kSub) + "Actions/TransferButton"));
    EXPECT_EQ(Factory().GetAmount(kOre), c.factoryAfter);
    EXPECT_EQ(Main().GetAmount(kOre), c.mainAfter);
    EXPECT_EQ(Factory().GetAmount(kOre) + Main().GetAmount(kOre), c.factoryNow + c.mainNow) << "nothing made from nothing";
  }
}

TEST_F(WarehouseScreenTest, AmountsAreListedWholeAndShownExactly) {
  Hold(Factory(), kOre, 3.7);
  Hold(Main(), kOre, 12.25);
  OpenItem("Raw", kOre);
  EXPECT_EQ(Text(std::string(kScreen) + "Menu/Pages/RawPage/Scroller/Item2/AmountText"), "3");
  EXPECT_EQ(Text(std::string(kSub) + "Amounts/Factory/Amount"), "3.7");
  EXPECT_EQ(Text(std::string(kSub) + "Amounts/Warehouse/Amount"), "12.3");
  EXPECT_EQ(Text(std::string(kSub) + "Amounts/Factory/Name"), "Factory: " + std::to_string(FactoryManager::GetActiveFactory()));
  EXPECT_EQ(Text(std::string(kSub) + "Header/Title"), ItemInfo::GetItemInfo(kOre)->GetName());

  // The list follows the stock every second while open.
  Hold(Factory(), kOre, 8.9);
  Frames(70);
  EXPECT_EQ(Text(std::string(kScreen) + "Menu/Pages/RawPage/Scroller/Item2/AmountText"), "8");
}

TEST_F(WarehouseScreenTest, EachWarehouseHasItsTitleTintAndStock) {
  Hold(Factory(), kOre, 5);
  Hold(Main(), kOre, 70);
  const struct {
    bool main;
    std::string title;
    engine::Color titleColour, tint;
    const char* listed;
  } cases[] = {
      {false, FactoryManager::GetOpenFactoryData()->factoryName, WarehouseUI::white, WarehouseUI::factoryWarehouseColor, "5"},
      {true, "Main Warehouse", WarehouseUI::black, WarehouseUI::mainWarehouseColor, "70"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    if (c.main) {
      Screen().OpenMainWarehouse();
    } else {
      ASSERT_TRUE(Press("Main/HUD/MainButtons/WarehouseButton"));
    }
    EXPECT_TRUE(At(std::string(kScreen) + "Menu").IsActiveSelf());
    EXPECT_FALSE(At("Main/HUD/MainButtons").IsActiveSelf());
    EXPECT_EQ(Text(std::string(kScreen) + "Menu/Header/Title"), c.title);
    EXPECT_EQ(Colour(std::string(kScreen) + "Menu/Header/Title"), c.titleColour);
    EXPECT_EQ(At(std::string(kScreen) + "Menu").image->color, c.tint);
    EXPECT_EQ(At(std::string(kScreen) + "Menu/Pages/FinishedPage/Scroller").image->color, c.tint);
    EXPECT_EQ(Text(std::string(kScreen) + "Menu/Pages/RawPage/Scroller/Item2/AmountText"), c.listed);
    Screen().Close();
  }
}

TEST_F(WarehouseScreenTest, ClosingTheMainWarehouseGoesBackToTheFactoriesAndAFactorysToTheHud) {
  int backToFactories = 0;
  const struct {
    bool main;
    bool hook;
    int calls;
    bool mainButtons;
  } cases[] = {
      {true, true, 1, false},   // the factory screen takes over
      {true, false, 0, true},   // no factory screen yet: the HUD comes back
      {false, true, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.main << c.hook);
    backToFactories = 0;
    Screen().toFactoryManagement = c.hook ? std::function<void()>([&] { ++backToFactories; }) : nullptr;
    if (c.main) {
      Screen().OpenMainWarehouse();
    } else {
      ASSERT_TRUE(Press("Main/HUD/MainButtons/WarehouseButton"));
    }
    EXPECT_TRUE(Press(std::string(kScreen) + "Menu/Header/CloseButton"));
    EXPECT_FALSE(At(std::string(kScreen) + "Menu").IsActiveSelf());
    EXPECT_FALSE(Screen().menuOpen);
    EXPECT_EQ(backToFactories, c.calls);
    EXPECT_EQ(At("Main/HUD/MainButtons").IsActiveSelf(), c.mainButtons);
    MainUIHandler::mainUIHandler()->ShowMainButtons();
  }
  // Closed with an item's sub-menu still up (the driver presses what a
  // finger could not reach): the sub-menu goes too.
  ASSERT_TRUE(Press("Main/HUD/MainButtons/WarehouseButton"));
  OpenEntry("Raw", kOre);
  EXPECT_TRUE(Press(std::string(kScreen) + "Menu/Header/CloseButton"));
  EXPECT_FALSE(At("Main/Warehouse/SubMenu").IsActiveSelf());
  EXPECT_FALSE(Screen().subMenuOpen);
  EXPECT_TRUE(Screen().recipeBookStack.Items().empty());
}

TEST_F(WarehouseScreenTest, EachGroupButtonShowsItsOwnPageOfItemsByType) {
  ASSERT_TRUE(Press("Main/HUD/MainButtons/WarehouseButton"));
  const struct {
    const char* group;
    int item;  // one item of the type the group lists
  } cases[] = {{"Raw", kOre}, {"Refined", kConcrete}, {"Components", kReinforced}, {"Finished", kFinished}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    EXPECT_TRUE(Press(std::string(kScreen) + "Menu/Groups/" + c.group));
    for (const auto& other : cases) {
      const std::string page = std::string(kScreen) + "Menu/Pages/" + other.group + "Page";
      EXPECT_EQ(At(page).IsActiveSelf(), other.group == c.group) << other.group;
      const bool listed = session().scene.Root().FindPath(page + "/Scroller/Item" + std::to_string(c.item)) != nullptr;
      EXPECT_EQ(listed, other.group == c.group) << other.group;
    }
  }
}

TEST_F(WarehouseScreenTest, TheRecipeBookFollowsAnInputAndComesBack) {
  OpenItem("Components", kReinforced);
  EXPECT_EQ(Screen().recipeBookStack.Items(), std::vector<int>{kReinforced});
  EXPECT_FALSE(BackShown());
  // The first tier: concrete and steel beams, the arrow, the product.
  EXPECT_EQ(Text(Slot(1, 0) + "/NameBG/Text"), ItemInfo::GetItemInfo(kConcrete)->GetName());
  EXPECT_EQ(Text(Slot(1, 2) + "/TimeBG/Text"), "5s");
  EXPECT_TRUE(At(Slot(3, 3)).IsActiveSelf()) << "all three tiers";

  // The arrow and the item shown already do nothing.
  for (int slot : {2, 3}) {
    SCOPED_TRACE(slot);
    EXPECT_TRUE(Press(Slot(1, slot)));
    EXPECT_EQ(Screen().recipeBookStack.Items(), std::vector<int>{kReinforced});
    EXPECT_FALSE(BackShown());
  }
  const std::string concrete = Slot(1, 0);
  EXPECT_TRUE(Press(concrete));
  EXPECT_EQ(Screen().recipeBookStack.Items(), (std::vector<int>{kReinforced, kConcrete}));
  EXPECT_EQ(Screen().selectedItem, kConcrete);
  EXPECT_TRUE(BackShown());
  EXPECT_EQ(Text(std::string(kSub) + "Header/Title"), ItemInfo::GetItemInfo(kConcrete)->GetName());

  EXPECT_TRUE(Press(std::string(kSub) + "BookArea/RecipeBook/Header/BackButton"));
  EXPECT_EQ(Screen().recipeBookStack.Items(), std::vector<int>{kReinforced});
  EXPECT_EQ(Screen().selectedItem, kReinforced);
  EXPECT_FALSE(BackShown());
  EXPECT_EQ(Text(std::string(kSub) + "Header/Title"), ItemInfo::GetItemInfo(kReinforced)->GetName());
  EXPECT_EQ(Text(Slot(1, 1) + "/NameBG/Text"), "Steel Beam");

  // Done clears the way; the next item starts a new one.
  EXPECT_TRUE(Press(std::string(kSub) + "Actions/ConfirmButton"));
  EXPECT_FALSE(At("Main/Warehouse/SubMenu").IsActiveSelf());
  EXPECT_TRUE(Screen().recipeBookStack.Items().empty());
}

// Three tiers share one line where the book is wide enough for three rows
// of finger-sized slots, and stand one under the other on a phone.
TEST_F(WarehouseScreenTest, TheTiersStandSideBySideInAWideBookAndStackedOnAPhone) {
  struct Case {
    float w, h;
    bool sideBySide;
  } cases[] = {{390, 844, false}, {320, 568, false}, {1280, 720, true}, {1920, 1080, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    session().scene.SetScreenSize(c.w, c.h);
    OpenItem("Components", kReinforced);
    std::vector<engine::Rect> rows;
    for (int tier = 1; tier <= 3; ++tier) {
      rows.push_back(session().scene.RectOf(*At(Slot(tier, 0)).Parent()->Parent()->Parent()));  // the tier row
    }
    const engine::Rect section = session().scene.RectOf(*Screen().currentSections.at(0));
    for (std::size_t i = 1; i < rows.size(); ++i) {
      if (c.sideBySide) {
        EXPECT_EQ(rows[i].y, rows[0].y);
        EXPECT_GE(rows[i].x, rows[i - 1].x + rows[i - 1].w);
      } else {
        EXPECT_EQ(rows[i].x, rows[0].x);
        EXPECT_GE(rows[i].y, rows[i - 1].y + rows[i - 1].h);
      }
    }
    // The section holds its rows, and the next one starts under it.
    EXPECT_GE(section.y + section.h, rows.back().y + rows.back().h);
    EXPECT_GE(session().scene.RectOf(At(Slot(1, 0))).w, 44) << "a finger's size";
    ASSERT_TRUE(Press(std::string(kSub) + "Actions/ConfirmButton"));
    ASSERT_TRUE(Press(std::string(kScreen) + "Menu/Header/CloseButton"));
  }
}

TEST_F(WarehouseScreenTest, TheBookShowsMinersOfARawItemAndReusesItsSections) {
  OpenItem("Raw", kOre);
  ASSERT_FALSE(Screen().currentSpawners.empty());
  const engine::Node& miner = *Screen().currentSpawners[0];
  EXPECT_TRUE(miner.IsActiveSelf());
  EXPECT_EQ(miner.Parent(), Screen().recipeBookHolder);
  EXPECT_EQ(miner.FindChild("Name")->GetText(), "Drill");
  const bool ingotsToo = std::any_of(Screen().currentSections.begin(), Screen().currentSections.end(),
                                     [](const engine::Node* s) { return s->IsActiveSelf(); });
  EXPECT_FALSE(ingotsToo) << "ore is mined, not crafted";

  // To and fro between items: the pools hold no more sections than one
  // item ever showed at once, and only the shown item's are up.
  EXPECT_TRUE(Press(std::string(kSub) + "Actions/ConfirmButton"));
  OpenEntry("Components", kReinforced);
  EXPECT_TRUE(Press(Slot(1, 0)));  // on to concrete
  const std::size_t sections = Screen().currentSections.size();
  EXPECT_TRUE(Press(std::string(kSub) + "BookArea/RecipeBook/Header/BackButton"));
  EXPECT_TRUE(Press(std::string(kSub) + "Actions/ConfirmButton"));
  OpenEntry("Components", kReinforced);
  EXPECT_TRUE(Press(Slot(1, 0)));
  EXPECT_EQ(Screen().currentSections.size(), sections);
  EXPECT_FALSE(Screen().currentSpawners[0]->IsActiveSelf());
  // Each shown section stands below the one before it.
  float bottom = -1;
  for (const auto& child : Screen().recipeBookHolder->Children()) {
    if (!child->IsActiveSelf()) continue;
    const engine::Rect r = session().scene.RectOf(*child);
    EXPECT_GE(r.y, bottom);
    bottom = r.y + r.h;
  }
}

TEST_F(WarehouseScreenTest, TheMainWarehousesSubMenuShowsItsAmountAndItsOwnBook) {
  Hold(Main(), kConcrete, 7.5);
  Screen().OpenMainWarehouse();
  OpenEntry("Refined", kConcrete);
  EXPECT_TRUE(At("Main/Warehouse/MWSubMenu").IsActiveSelf());
  EXPECT_FALSE(At("Main/Warehouse/SubMenu").IsActiveSelf());
  EXPECT_EQ(Text(std::string(kMainSub) + "Header/Title"), ItemInfo::GetItemInfo(kConcrete)->GetName());
  EXPECT_EQ(Text(std::string(kMainSub) + "Held/Amount"), "7.5");
  ASSERT_FALSE(Screen().currentSections.empty());
  EXPECT_EQ(Screen().currentSections[0]->Parent(), Screen().secondaryRecipeBookHolder);
  EXPECT_TRUE(Press(std::string(kMainSub) + "Actions/ConfirmButton"));
  EXPECT_FALSE(At("Main/Warehouse/MWSubMenu").IsActiveSelf());
  EXPECT_TRUE(Screen().recipeBookStack.Items().empty());
}

TEST_F(WarehouseScreenTest, TheGetMoreOfferSaysWhatItWouldPayAndPaysNothingWithoutAnAd) {
  // Contracts worth 600, one of them delivered, and ore worth 6: a fifth
  // of 600 in ore is 20, and the single-precision fifth tips it to 21.
  Data().contractData = {ContractData({{kOre, 10}}, 3, 400), ContractData({{kOre, 5}}, 1, 200)};
  Data().contractData[1].SetCompleted();
  Hold(Factory(), kOre, 10);
  OpenItem("Raw", kOre);
  EXPECT_TRUE(Press(std::string(kSub) + "Actions/GetMoreButton"));
  EXPECT_TRUE(At("Main/Warehouse/GetMoreMenu").IsActiveSelf());
  EXPECT_EQ(Text("Main/Warehouse/GetMoreMenu/Box/Text"), "Would you like to watch an Ad to earn 21 Iron Ore?");

  EXPECT_TRUE(Press("Main/Warehouse/GetMoreMenu/Box/WatchButton"));
  EXPECT_FALSE(At("Main/Warehouse/GetMoreMenu").IsActiveSelf());
  EXPECT_TRUE(At("Main/Warehouse/GetMoreClosureMenu").IsActiveSelf());
  EXPECT_EQ(Text("Main/Warehouse/GetMoreClosureMenu/Box/Text"), "No ad available. You did not receive a reward.");
  EXPECT_EQ(Factory().GetAmount(kOre), 10);
  EXPECT_TRUE(Press("Main/Warehouse/GetMoreClosureMenu/Box/OkButton"));
  EXPECT_FALSE(At("Main/Warehouse/GetMoreClosureMenu").IsActiveSelf());

  // Once an advert pays, the offer goes into the stock shown.
  Screen().AfterAdReward();
  EXPECT_EQ(Factory().GetAmount(kOre), 31);
  EXPECT_EQ(Main().GetAmount(kOre), 0);
  EXPECT_EQ(Text("Main/Warehouse/GetMoreClosureMenu/Box/Text"), "You received a reward of 21 Iron Ore");
  EXPECT_EQ(Text(std::string(kSub) + "Amounts/Factory/Amount"), "31");
  EXPECT_TRUE(At("Main/Warehouse/GetMoreClosureMenu").IsActiveSelf());
}

// On the play-testing backend the offer shows a simulated video: watched
// to the end it pays the offer into the stock shown, skipped it pays
// nothing and the screen stays as it was.
TEST_F(WarehouseScreenTest, AGetMoreVideoWatchedToTheEndPaysTheOfferAndOneSkippedNothing) {
  std::ofstream(session().storage.PersistentDataPath() / GameSettings::kFileName)
      << R"({"advertising": {"backend": "local"}})";
  Restart();
  Data().contractData = {ContractData({{kOre, 10}}, 3, 400), ContractData({{kOre, 5}}, 1, 200)};
  struct Case {
    bool watched;
    double held;
  } cases[] = {{false, 10}, {true, 31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watched ? "watched" : "skipped");
    Hold(Factory(), kOre, 10);
    Frames(60 * 11);  // two questions of the service: the video after the last one is in
    ASSERT_TRUE(RewardedAdsButton::IsAdAvailable());
    OpenItem("Raw", kOre);
    EXPECT_TRUE(Press(std::string(kSub) + "Actions/GetMoreButton"));
    EXPECT_TRUE(Press("Main/Warehouse/GetMoreMenu/Box/WatchButton"));
    auto& video = static_cast<LocalAdvertising&>(session().Find<RewardedAdsButton>()->Service());
    ASSERT_TRUE(video.Playing());
    EXPECT_FALSE(At("Main/Warehouse/GetMoreClosureMenu").IsActiveSelf()) << "nothing said while it plays";
    if (c.watched) video.WatchToEnd();
    else video.Skip();
    EXPECT_EQ(Factory().GetAmount(kOre), c.held);
    EXPECT_EQ(At("Main/Warehouse/GetMoreClosureMenu").IsActiveSelf(), c.watched);
    if (c.watched) {
      EXPECT_EQ(Text("Main/Warehouse/GetMoreClosureMenu/Box/Text"), "You received a reward of 21 Iron Ore");
      EXPECT_TRUE(Press("Main/Warehouse/GetMoreClosureMenu/Box/OkButton"));
    }
    EXPECT_TRUE(Press(std::string(kSub) + "Actions/ConfirmButton"));
    EXPECT_TRUE(Press(std::string(kScreen) + "Menu/Header/CloseButton"));
  }
}

}  // namespace
}  // namespace game
