// The factory screen through its controls: the lists and their title,
// buying factories and active slots, switching a factory on and off within
// the slots, renaming it by typing into the field, picking its icon, and
// opening it on the grid or in the warehouse.
#include "editing/EditFixture.h"
#include "game/screens/FactoryCommands.h"
#include "game/screens/FactorySelectionUI.h"

namespace game {
namespace {

constexpr const char* kScreen = "Main/FactoryMenu/";
// The error text lies outside the factory screen, so it is looked up with At and not with Part,
// which puts the screen's path in front.
constexpr const char* kError = "Main/ErrorMenu/ErrorText";

// Most tests press a node directly and then read the texts and flags without running a frame,
// which requires the screen to update within the press. Only typing and tapping go through frame
// input.
class FactoryScreenTest : public EditTest {
 public:
  // The screen opens once per fixture. A test that calls NewGame must open it again before
  // pressing anything.
  FactoryScreenTest() { Screen().Open(); }
  DataHandler& Data() { return *DataHandler::Instance(); }
  FactorySelectionUI& Screen() { return *session().Find<FactorySelectionUI>(); }
  engine::Node& At(const std::string& path) { return *session().scene.Root().FindPath(path); }
  engine::Node& Part(const std::string& path) { return At(kScreen + path); }
  std::string Text(const std::string& path) { return Part(path).GetText(); }
  // Sends the press straight to the node, without a touch position. True means the press was
  // taken, even if the command behind it was refused.
  bool Press(const std::string& path) { return session().scene.Press(Part(path)); }
  // Entries are found by factory id, whichever list is on show. One that belongs to the other list
  // is hidden but still exists, so its visibility can be checked.
  engine::Node& Entry(int id) { return *Screen().factorySections.at(id); }
  // Opens the sub-menu of a factory by its entry, as a finger does.
  void OpenSubMenu(int id) {
    // The entry's list must be on show, since a hidden entry takes no press. A failed ASSERT
    // leaves only this helper, and the calling test carries on with its next line.
    ASSERT_TRUE(session().scene.Press(Entry(id))) << "the entry of factory " << id << " is not shown";
    ASSERT_TRUE(Screen().subMenuOpen);
  }
  // Factories bought through the model, with the stars they cost.
  void BuyFactories(int count) {
    for (int i = 0; i < count; ++i) {
      // Adds to the balance instead of setting it, so a surplus stays. Tests about prices set
      // contractStars themselves.
      Data().contractStars += 1e6;
      Done("buyFactory");
    }
  }
  // Steps the session by one frame that carries exactly these touches and text edits.
  void Frame(const std::vector<engine::Touch>& touches, const std::vector<engine::TextEdit>& edits = {}) {
    FrameInput input;
    input.touches = touches;
    input.textEdits = edits;
    session().Step(input);
  }
  // A finger down and up on the middle of a node.
  void Tap(const engine::Node& node) {
    const engine::Rect r = session().scene.RectOf(node);
    const float x = r.x + r.w / 2, y = r.y + r.h / 2;
    // Press and release go in separate frames, as from a real finger, and at the same point, so
    // there is no movement between them.
    Frame({{0, engine::TouchPhase::Began, x, y, 0, 0, 0}});
    Frame({{0, engine::TouchPhase::Ended, x, y, 0, 0, 0}});
  }
  // The text carries no target, so a field must have the focus first, which Tap gives it.
  void Type(const std::string& text) { Frame({}, {{engine::TextEdit::Kind::Type, text}}); }
  std::string HudName() { return At("Main/HUD/TopBar/FactoryName").GetText(); }
};

TEST_F(FactoryScreenTest, TheTitleCountsTheActiveFactoriesAgainstTheSlots) {
  EXPECT_TRUE(At("Main/FactoryMenu/Menu").IsActiveSelf());
  EXPECT_FALSE(At("Main/HUD/MainButtons").IsActiveSelf()) << "the screen takes the main buttons' place";
  // Factory 0 is active and six slots are free to a new game, hence 1/6. The inactive title
  // further down has no count, as slots limit only active factories.
  EXPECT_EQ(Text("Menu/Header/Title"), "Active Factories\n1/6");
  EXPECT_TRUE(Entry(0).IsActiveSelf());
  EXPECT_EQ(Entry(0).FindChild("Name")->GetText(), "Factory: 1");
  EXPECT_TRUE(Press("Menu/InactiveButton"));
  EXPECT_EQ(Text("Menu/Header/Title"), "Inactive Factories");
  EXPECT_FALSE(Entry(0).IsActiveSelf());
  // Closed and opened again: the list shown last comes back.
  EXPECT_TRUE(Press("Menu/Header/CloseButton"));
  EXPECT_TRUE(At("Main/HUD/MainButtons").IsActiveSelf());
  EXPECT_TRUE(session().scene.Press(At("Main/HUD/MainButtons/FactoriesButton")));
  EXPECT_EQ(Text("Menu/Header/Title"), "Inactive Factories");
}

TEST_F(FactoryScreenTest, TheFactoryButtonBuysWithExactlyItsCostAndRefusesHalfAStarLess) {
  const struct {
    double stars;
    const char* refusal;  // null: bought
  } cases[] = {{1000, nullptr}, {999.5, FactoryRefusal::kNotEnoughStars}};
  // The balance that is exactly the price must buy and leave 0. With 999.5 the purchase must fail,
  // although it would round to 1000.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stars);
    NewGame();
    Screen().Open();
    Data().contractStars = c.stars;
    EXPECT_TRUE(Press("Menu/AddFactoryButton"));
    EXPECT_TRUE(Screen().buyMenuOpen);
    EXPECT_EQ(Text("BuyMenu/Box/BuyFactoryButton/Text"), "Buy:\n-1000<sprite=0>");
    Press("BuyMenu/Box/BuyFactoryButton");
    if (c.refusal) {
      EXPECT_EQ(At(kError).GetText(), c.refusal);
      EXPECT_EQ(Data().contractStars, c.stars);
      EXPECT_EQ(Data().factories.size(), 1u);
      EXPECT_EQ(Text("BuyMenu/Box/BuyFactoryButton/Text"), "Buy:\n-1000<sprite=0>");
    } else {
      EXPECT_EQ(Data().contractStars, 0);
      ASSERT_EQ(Data().factories.count(1), 1u);
      EXPECT_EQ(Data().factories.at(1).factoryName, "Factory: 2");
      // The button moves on to the next price at once. 1500 is shortened to 1.5K, while 1000 was
      // written out in full.
      EXPECT_EQ(Text("BuyMenu/Box/BuyFactoryButton/Text"), "Buy:\n-1.5K<sprite=0>");
    }
  }
}

TEST_F(FactoryScreenTest, ABoughtFactoryJoinsTheInactiveListAtOnce) {
  const struct {
    const char* list;
    bool shown;
  } cases[] = {{"Menu/InactiveButton", true}, {"Menu/ActiveButton", false}};
  // A bought factory is inactive, so its entry is made in both cases but is visible only when the
  // inactive list is on show.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    NewGame();
    Screen().Open();
    EXPECT_TRUE(Press(c.list));
    Data().contractStars = 1000;
    Press("Menu/AddFactoryButton");
    Press("BuyMenu/Box/BuyFactoryButton");
    ASSERT_EQ(Screen().factorySections.count(1), 1u);
    EXPECT_EQ(Entry(1).IsActiveSelf(), c.shown);
    EXPECT_EQ(Entry(1).FindChild("Name")->GetText(), "Factory: 2");
    // The id is shown as it is, while the default name counts from one: factory 1 is called
    // "Factory: 2".
    EXPECT_EQ(Entry(1).FindChild("Id")->GetText(), "1");
  }
}

TEST_F(FactoryScreenTest, TheStateReportShowsTheListTheMenusAndTheEntriesAsTheyRead) {
  BuyFactories(1);
  EXPECT_TRUE(Press("Menu/InactiveButton"));
  OpenSubMenu(1);
  EXPECT_TRUE(Press("SubMenu/Box/RenameButton"));
  // The rename menu opens on top of the sub-menu without closing it, so both are reported as open.
  const nlohmann::json report = ReportState()["factoryScreen"];
  EXPECT_EQ(report["open"], true);
  EXPECT_EQ(report["list"], "inactive");
  EXPECT_EQ(report["title"], "Inactive Factories");
  EXPECT_EQ(report["openedId"], 1);
  EXPECT_EQ(report["subMenu"], true);
  EXPECT_EQ(report["renameMenu"], true);
  EXPECT_EQ(report["buyMenu"], false);
  EXPECT_EQ(report["iconMenu"], false);
  // Entries of both lists are reported, and the shown flag tells them apart. Factory 0 is active,
  // so it is hidden while the inactive list is up.
  EXPECT_EQ(report["entries"], (nlohmann::json{{{"id", 0}, {"name", "Factory: 1"}, {"shown", false}},
                                                {{"id", 1}, {"name", "Factory: 2"}, {"shown", true}}}));
}

TEST_F(FactoryScreenTest, SwitchingOnNeedsAFreeSlotAndMovesTheEntryToTheOtherList) {
  BuyFactories(6);  // factories 1 to 6, inactive
  EXPECT_TRUE(Press("Menu/InactiveButton"));
  // With factory 0 already active, these five use up the six slots.
  for (int id = 1; id <= 5; ++id) {
    OpenSubMenu(id);
    EXPECT_EQ(Text("SubMenu/Box/StatusText"), "(Inactive)");
    EXPECT_EQ(Text("SubMenu/Box/ActivateButton/Text"), "Set Active");
    EXPECT_TRUE(Press("SubMenu/Box/ActivateButton"));
    EXPECT_EQ(Text("SubMenu/Box/StatusText"), "(Active)");
    EXPECT_EQ(Text("SubMenu/Box/ActivateButton/Text"), "Set Inactive");
    // The entry leaves the list while the sub-menu stays open on the same factory, so the status
    // and button texts above can still be read.
    EXPECT_FALSE(Entry(id).IsActiveSelf()) << "it left the inactive list";
    EXPECT_TRUE(Press("SubMenu/Box/Header/CloseButton"));
  }
  // Every slot is used: the sixth is refused and nothing changes.
  OpenSubMenu(6);
  // Taken just before the refused press, so the comparison below covers all the factories and not
  // only the sixth.
  const nlohmann::json before = Model();
  // The press itself succeeds. The refusal appears in the error text and in the state that stays
  // as it was.
  EXPECT_TRUE(Press("SubMenu/Box/ActivateButton"));
  EXPECT_EQ(At(kError).GetText(), FactoryRefusal::kNoFreeSlot);
  EXPECT_FALSE(Data().factories.at(6).isActiveFactory);
  EXPECT_EQ(Text("SubMenu/Box/StatusText"), "(Inactive)");
  EXPECT_TRUE(Entry(6).IsActiveSelf());
  EXPECT_EQ(Model()["factories"], before["factories"]);
  EXPECT_TRUE(Press("SubMenu/Box/Header/CloseButton"));

  // One switched off frees its slot for the other.
  EXPECT_TRUE(Press("Menu/ActiveButton"));
  EXPECT_EQ(Text("Menu/Header/Title"), "Active Factories\n6/6");
  OpenSubMenu(3);
  EXPECT_TRUE(Press("SubMenu/Box/ActivateButton"));
  EXPECT_FALSE(Data().factories.at(3).isActiveFactory);
  EXPECT_FALSE(Entry(3).IsActiveSelf());
  // The title is counted again as soon as the factory is switched off, before the sub-menu is
  // closed.
  EXPECT_EQ(Text("Menu/Header/Title"), "Active Factories\n5/6");
  EXPECT_TRUE(Press("SubMenu/Box/Header/CloseButton"));
  // Factory 6 is still inactive, so its entry can be pressed only after going back to this list.
  EXPECT_TRUE(Press("Menu/InactiveButton"));
  OpenSubMenu(6);
  EXPECT_TRUE(Press("SubMenu/Box/ActivateButton"));
  EXPECT_TRUE(Data().factories.at(6).isActiveFactory);
}

TEST_F(FactoryScreenTest, TheSlotButtonShowsEachPriceThenMaxBoughtAndRefuses) {
  // This is the sum of the four slot prices, 2500 + 7500 + 22500 + 67500, so the last purchase
  // leaves exactly 0.
  Data().contractStars = 100000;
  Press("Menu/AddFactoryButton");
  const struct {
    const char* before;  // the button's text before the press
    const char* title;   // the list's title after it
  } steps[] = {
      {"Buy:\n-2.5K<sprite=0>", "Active Factories\n1/7"},
      {"Buy:\n-7.5K<sprite=0>", "Active Factories\n1/8"},
      {"Buy:\n-22.5K<sprite=0>", "Active Factories\n1/9"},
      {"Buy:\n-67.5K<sprite=0>", "Active Factories\n1/10"},
  };
  // Each step reads the price before the press and the title after it. The count of active
  // factories stays at 1 while the slots go from 7 to 10.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.title);
    EXPECT_EQ(Text("BuyMenu/Box/BuyFactorySlotButton/Text"), s.before);
    EXPECT_TRUE(Press("BuyMenu/Box/BuyFactorySlotButton"));
    EXPECT_EQ(Text("Menu/Header/Title"), s.title);
  }
  EXPECT_EQ(Data().contractStars, 0);
  EXPECT_EQ(Text("BuyMenu/Box/BuyFactorySlotButton/Text"), "Max\nBought");
  // With this many stars only the limit can refuse the purchase, and the balance must come through
  // untouched.
  Data().contractStars = 1e9;
  Press("BuyMenu/Box/BuyFactorySlotButton");
  EXPECT_EQ(At(kError).GetText(), FactoryRefusal::kMaxSlots);
  EXPECT_EQ(Data().activeSlotsBought, 4);
  EXPECT_EQ(Data().contractStars, 1e9);
  EXPECT_TRUE(Press("BuyMenu/Box/Header/CloseButton"));
  EXPECT_FALSE(Screen().buyMenuOpen);
}

TEST_F(FactoryScreenTest, ANameTypedIntoTheFieldShowsInTheSubMenuTheEntryAndTheHud) {
  OpenSubMenu(0);
  EXPECT_TRUE(Press("SubMenu/Box/RenameButton"));
  engine::Node& field = Part("RenameMenu/Box/NameField/NameInput");
  // A real tap is needed here, because the focus is held by the touch handling, which sees only
  // frame input.
  Tap(field);
  ASSERT_EQ(session().uiTouch.Focused(), &field);
  // The first twenty letters, spaces included, end after "and", so the field drops the rest while
  // typing. The shortened name is therefore accepted, not refused as too long.
  Type("North Mill Works and Foundry");  // the field takes 20 letters
  EXPECT_EQ(field.GetText(), "North Mill Works and");
  EXPECT_TRUE(Press("RenameMenu/Box/ConfirmButton"));
  EXPECT_EQ(Data().factories.at(0).factoryName, "North Mill Works and");
  EXPECT_EQ(Text("SubMenu/Box/Header/Title"), "North Mill Works and");
  EXPECT_EQ(Entry(0).FindChild("Name")->GetText(), "North Mill Works and");
  // Renaming the open factory reaches the HUD within the press, with no frame run in between.
  EXPECT_EQ(HudName(), "North Mill Works and");
  EXPECT_FALSE(Screen().renameMenuOpen);
  EXPECT_EQ(field.GetText(), "") << "the field is cleared for the next name";
  EXPECT_EQ(session().uiTouch.Focused(), nullptr) << "typing ends with the menu";
}

TEST_F(FactoryScreenTest, ARefusedNameChangesNothingAndStaysInTheField) {
  const struct {
    const char* name;
    const char* refusal;
  } cases[] = {
      {"", FactoryRefusal::kEmptyName},
      {"abcdefghijklmnopqrstu", FactoryRefusal::kLongName},  // set past the field's own limit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    NewGame();
    Screen().Open();
    OpenSubMenu(0);
    Press("SubMenu/Box/RenameButton");
    // Setting the text directly gets past the limit that typing obeys. The second name has 21
    // letters, one more than allowed, so the refusal has to come from the confirm button's
    // command.
    Part("RenameMenu/Box/NameField/NameInput").SetText(c.name);
    const nlohmann::json before = Model();
    EXPECT_TRUE(Press("RenameMenu/Box/ConfirmButton"));
    EXPECT_EQ(At(kError).GetText(), c.refusal);
    EXPECT_EQ(Model()["factories"], before["factories"]);
    // The menu stays open with the refused text in it, so the player can correct the name instead
    // of typing it again.
    EXPECT_TRUE(Screen().renameMenuOpen);
    EXPECT_EQ(Text("RenameMenu/Box/NameField/NameInput"), c.name);
    EXPECT_EQ(Text("SubMenu/Box/Header/Title"), "Factory: 1");
    EXPECT_EQ(HudName(), "Factory: 1");
  }
}

TEST_F(FactoryScreenTest, OpeningAFactoryFromItsSubMenuPutsItOnTheGridAndClosesTheScreen) {
  BuyFactories(1);
  EXPECT_TRUE(Press("Menu/InactiveButton"));
  OpenSubMenu(1);
  EXPECT_TRUE(Press("SubMenu/Box/OpenButton"));
  // The factory on the grid and the remembered last one must both change, or a later session could
  // open a different factory from the one left on screen.
  EXPECT_EQ(FactoryManager::GetActiveFactory(), 1);
  EXPECT_EQ(Data().lastOpenFactory, 1);
  EXPECT_FALSE(Screen().menuOpen);
  EXPECT_FALSE(Screen().subMenuOpen);
  EXPECT_FALSE(At("Main/FactoryMenu/Menu").IsActiveSelf());
  EXPECT_FALSE(At("Main/FactoryMenu/SubMenu").IsActiveSelf());
  EXPECT_TRUE(At("Main/HUD/MainButtons").IsActiveSelf());
  // The menus are checked right after the press, but the HUD's name is read only after one frame
  // has run.
  session().RunFrame(1 / 60.0f);
  EXPECT_EQ(HudName(), "Factory: 2");
}

TEST_F(FactoryScreenTest, TheWarehouseButtonsOpenTheFactoryFirstThenHandOver) {
  BuyFactories(1);
  std::vector<std::string> calls;
  // The hook notes which factory is active at the moment it is called. "factory 1" therefore
  // proves the order: had the hand-over come first, it would have noted "factory 0".
  Screen().openWarehouse = [&] { calls.push_back("factory " + std::to_string(FactoryManager::GetActiveFactory())); };
  Screen().openMainWarehouse = [&] { calls.push_back("main"); };
  EXPECT_TRUE(Press("Menu/InactiveButton"));
  OpenSubMenu(1);
  EXPECT_TRUE(Press("SubMenu/Box/WarehouseButton"));
  EXPECT_EQ(calls, std::vector<std::string>{"factory 1"});
  EXPECT_FALSE(Screen().menuOpen);

  // The first hand-over closed the screen, so it is opened again for the second button.
  Screen().Open();
  EXPECT_TRUE(Press("Menu/MainWarehouseButton"));
  EXPECT_EQ(calls, (std::vector<std::string>{"factory 1", "main"}));
  EXPECT_FALSE(At("Main/FactoryMenu/Menu").IsActiveSelf());
  EXPECT_EQ(At("Main/FactoryMenu/Menu").fade, 0) << "gone at once, not faded";
  // Closing the screen normally brings the main buttons back. After a hand-over they must stay
  // hidden, or they would show along with the warehouse.
  EXPECT_FALSE(At("Main/HUD/MainButtons").IsActiveSelf()) << "the warehouse screen has the screen now";
}

TEST_F(FactoryScreenTest, TheIconPickerSetsTheIconOfTheFactory) {
  OpenSubMenu(0);
  EXPECT_TRUE(Press("SubMenu/Box/IconButton"));
  EXPECT_TRUE(Screen().iconMenuOpen);
  const std::vector<std::string> icons = GetFactoryIconPaths(session());
  // The picker has one child per icon path, in the same order, so a single index serves both the
  // list and the nodes.
  ASSERT_EQ(Screen().editIconScroller->ChildCount(), icons.size());
  const std::size_t pick = icons.size() - 1;  // a building's picture, the last folder's
  engine::Node& entry = *Screen().editIconScroller->Child(pick);
  EXPECT_EQ(entry.FindChild("Path")->GetText(), icons[pick]);
  // One press sets the icon in the data, in the sub-menu and in the factory's list entry, then
  // closes the picker without a separate confirmation.
  EXPECT_TRUE(session().scene.Press(entry));
  EXPECT_EQ(Data().factories.at(0).iconPath, icons[pick]);
  EXPECT_EQ(Part("SubMenu/Box/Icon").image->sprite, icons[pick]);
  EXPECT_EQ(Entry(0).FindChild("Icon")->image->sprite, icons[pick]);
  EXPECT_FALSE(Screen().iconMenuOpen);
}

}  // namespace
}  // namespace game
