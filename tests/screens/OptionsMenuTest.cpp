// The options menu through its controls: what it reads signed out and
// signed in on the play-testing platform, the cloud switch reaching the
// save, the save timer's whole seconds, the lists of the platform, the
// outside links and the player's switches kept across a restart.
#include <fstream>

#include "editing/EditFixture.h"
#include "game/scene/GameManager.h"
#include "game/scene/StateReport.h"
#include "game/screens/OptionsCommands.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/SaveTransferCommands.h"
#include "game/screens/TutorialMenu.h"
#include "game/services/GameServiceIds.h"
#include "game/services/GameServices.h"
#include "game/services/GameSettings.h"
#include "game/services/OutsideLinks.h"

namespace game {
namespace {

// Node paths from the scene root. kRows ends in a slash, so a test appends the row and control, as
// in "Cloud/Status".
constexpr const char* kOpen = "Main/HUD/MainButtons/OptionsButton";
constexpr const char* kRows = "Main/OptionsMenu/Menu/Rows/";

// Drives the menu as a player would, by pressing nodes found by path and reading their labels,
// then checks the game's data, settings and services behind them. A node renamed or moved in the
// scene shows up here as a "no node" failure.
class OptionsMenuTest : public EditTest {
 public:
  // The settings file before the start, then the start.
  void StartWith(const std::string& gameServices) {
    // The order matters: the file goes into the session's data folder after the new game is set up
    // and before the restart, which is the start that reads it.
    NewGame();
    // Overwrites the whole file, so gameServices is the one setting it names. The stream is a
    // temporary: it is flushed and closed at the semicolon, before Restart runs.
    std::ofstream(session().storage.PersistentDataPath() / GameSettings::kFileName)
        << R"({"gameServices": )" << gameServices << "}";
    Restart();
  }
  // The local backend counts as signed in once the settings name a player. The tests compare
  // against this id and name, so change them together.
  void StartSignedIn() { StartWith(R"({"backend": "local", "playerId": "p-17", "playerName": "Ada"})"); }
  // Gives a reference for any path. A missing node is recorded with ADD_FAILURE because the ASSERT
  // macros return without a value and cannot be used here; the root then stands in, so the test
  // runs on to its end but has already failed.
  engine::Node& At(const std::string& path) {
    engine::Node* node = session().scene.Root().FindPath(path);
    if (node == nullptr) ADD_FAILURE() << "no node " << path;
    return node ? *node : session().scene.Root();
  }
  // Passes on the scene's answer. Tests wrap it in ASSERT_TRUE, so a press that is not taken ends
  // the test before later checks can mislead.
  bool Press(const std::string& path) { return session().scene.Press(At(path)); }
  std::string Text(const std::string& path) { return At(path).GetText(); }
  // Runs game time in frames of a sixtieth of a second, with no real waiting. Adding 0.5 before
  // the cast rounds to the nearest frame, so a product that lands a hair under a whole number
  // loses none: 0.5 gives 30 frames and 42.7 gives 2562.
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) session().RunFrame(1 / 60.0f);
  }
  // Looked up again at each call, so a test need not carry a reference across a Restart.
  OptionsMenu& Menu() { return *session().Find<OptionsMenu>(); }
  DataHandler& Data() { return *DataHandler::Instance(); }
  struct Texts {
    std::string signInButton, cloudButton, signInStatus, cloudStatus;
  };
  // Filled by position, and the members are all strings, so the compiler would not notice a swap:
  // keep this order the same as in Texts. The result is a snapshot; call it again after a press.
  Texts Read() {
    return {Text(std::string(kRows) + "Account/SignedInButton/Label"), Text(std::string(kRows) + "Cloud/CloudSaveButton/Label"),
            Text(std::string(kRows) + "Account/Status"), Text(std::string(kRows) + "Cloud/Status")};
  }
};

// Both ways of having no player must look the same: no backend at all, and a backend without a
// player.
TEST_F(OptionsMenuTest, SignedOutItOffersTheSignInAndTheCloudButtonDoesNothing) {
  const char* backends[] = {R"({"backend": "none"})", R"({"backend": "local"})"};  // the second names no player
  for (const char* backend : backends) {
    SCOPED_TRACE(backend);
    StartWith(backend);
    ASSERT_FALSE(GameServices::SignedInPlayerId());
    ASSERT_TRUE(Press(kOpen));
    EXPECT_TRUE(Menu().menuOpen);
    EXPECT_TRUE(At("Main/OptionsMenu/Menu").IsActiveInHierarchy());
    const Texts texts = Read();
    EXPECT_EQ(texts.signInButton, "Sign In");
    EXPECT_EQ(texts.cloudButton, "Disabled");
    EXPECT_EQ(texts.signInStatus, "Restart the game to sign in");
    EXPECT_EQ(texts.cloudStatus, "Disabled");
    // The flag's own value is noted rather than assumed, since the label reads "Disabled" for lack
    // of a player whatever the flag says.
    const bool cloudBefore = Data().canCloudSave;
    ASSERT_TRUE(Press(std::string(kRows) + "Cloud/CloudSaveButton"));
    EXPECT_EQ(Data().canCloudSave, cloudBefore);
    EXPECT_EQ(Read().cloudButton, "Disabled");
    // Asks for the opposite of the present value, so the command would change something if it were
    // not refused. This checks the refusal behind the button too.
    EXPECT_EQ(Do("setCloudSave", {{"on", !cloudBefore}}).reason, "Not signed in!");
    EXPECT_EQ(Do("signOut").reason, "Not signed in!");
  }
}

// The seconds are cut down, not rounded: 42.7 reads 42 and 59.5 reads 59. At 61.5 the autosave at
// 60 leaves 1.5, which reads 1. The cases keep clear of whole seconds, where one frame more or
// less would change the text.
TEST_F(OptionsMenuTest, TheCloudStatusCountsTheWholeSecondsSinceTheLastPeriodicSave) {
  struct Case {
    double seconds;
    const char* reads;
  } cases[] = {{0.5, "Last saved 0 seconds ago"},
               {42.7, "Last saved 42 seconds ago"},
               {59.5, "Last saved 59 seconds ago"},
               {61.5, "Last saved 1 seconds ago"}};  // the autosave at 60 started the count again
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    // A new game and restart for each case, so the count starts from zero and the cases do not add
    // up.
    StartSignedIn();
    ASSERT_TRUE(Data().canCloudSave);
    ASSERT_TRUE(Press(kOpen));
    Seconds(c.seconds);  // refreshed every frame while open
    EXPECT_EQ(Read().cloudStatus, c.reads);
    // "Last saved " is 11 characters long, and stoi stops at the space after the digits, so "Last
    // saved 42 seconds ago" gives 42. The manager's count and the label must agree.
    EXPECT_EQ(GameManager::Instance()->GetSecondsSinceLastCloudSave(), std::stoi(std::string(c.reads).substr(11)));
  }
}

// Follows the switch from the button to the data, into the save and back out of it after a
// restart, then turns it on again.
TEST_F(OptionsMenuTest, SignedInItShowsThePlayerAndTheCloudSwitchReachesTheNextSave) {
  StartSignedIn();
  ASSERT_TRUE(Press(kOpen));
  EXPECT_EQ(Read().signInButton, "Sign Out");
  EXPECT_EQ(Read().signInStatus, "Ada");
  EXPECT_EQ(Read().cloudButton, "Disable");
  ASSERT_TRUE(Press(std::string(kRows) + "Cloud/CloudSaveButton"));
  EXPECT_FALSE(Data().canCloudSave);
  EXPECT_EQ(Read().cloudButton, "Enable");
  EXPECT_EQ(Read().cloudStatus, "Disabled");
  Data().Save(false);
  // The restart has to find the finished save; without this wait it could load an older one, where
  // the switch was still on.
  ASSERT_TRUE(Data().WaitForSaves());
  Restart();  // a normal launch keeps what the save says
  EXPECT_FALSE(Data().canCloudSave);
  ASSERT_TRUE(Press(kOpen));
  ASSERT_TRUE(Press(std::string(kRows) + "Cloud/CloudSaveButton"));
  EXPECT_TRUE(Data().canCloudSave);
  EXPECT_EQ(Read().cloudButton, "Disable");
}

// The same button goes both ways. The status text speaks of a restart, yet on the local backend a
// second press signs the same player in within the same run.
TEST_F(OptionsMenuTest, TheSignInButtonSignsOutAndInAgain) {
  StartSignedIn();
  ASSERT_TRUE(Press(kOpen));
  ASSERT_TRUE(Press(std::string(kRows) + "Account/SignedInButton"));
  EXPECT_FALSE(GameServices::SignedInPlayerId());
  EXPECT_EQ(Read().signInButton, "Sign In");
  EXPECT_EQ(Read().signInStatus, "Restart the game to sign in");
  ASSERT_TRUE(Press(std::string(kRows) + "Account/SignedInButton"));
  EXPECT_EQ(GameServices::SignedInPlayerId(), "p-17");
  EXPECT_EQ(Read().signInButton, "Sign Out");
  // The command is refused while a player is signed in, so a repeated sign-in is answered with a
  // reason.
  EXPECT_EQ(Do("signIn").reason, "Already signed in!");
}

// Reports go in through GameServices and are read back from the list panel, which the two buttons
// share.
TEST_F(OptionsMenuTest, TheListsShowWhatThePlayTestingPlatformKept) {
  StartSignedIn();
  GameServices::ReportAchievement(session(), GameServiceIds::achievement_first_shipment);
  GameServices::ReportAchievement(session(), GameServiceIds::achievement_new_technology);
  GameServices::ReportScore(session(), GameServiceIds::leaderboard_contracts_completed, 10);
  GameServices::ReportScore(session(), GameServiceIds::leaderboard_contracts_completed, 7);  // not a best
  ASSERT_TRUE(Press(kOpen));
  ASSERT_TRUE(Press(std::string(kRows) + "Services/AchievementsButton"));
  EXPECT_TRUE(At("Main/OptionsMenu/ListPanel").IsActiveInHierarchy());
  EXPECT_EQ(Text("Main/OptionsMenu/ListPanel/Box/Header/Title"), "Achievements");
  EXPECT_EQ(Text("Main/OptionsMenu/ListPanel/Box/Text"), "First Shipment\nNew Technology");
  // Closes the list alone. The menu under it stays open, so the next row can be pressed without
  // opening it again.
  ASSERT_TRUE(Press("Main/OptionsMenu/ListPanel/Box/Header/CloseButton"));
  ASSERT_TRUE(Press(std::string(kRows) + "Services/LeaderboardsButton"));
  // The best score stays 10: the later 7 does not replace it.
  EXPECT_EQ(Text("Main/OptionsMenu/ListPanel/Box/Text"), "Contracts completed\nYour best: 10");
  EXPECT_EQ(Menu().listShown, "leaderboard");
}

TEST_F(OptionsMenuTest, WithoutAPlayerTheListsSaySo) {
  StartWith(R"({"backend": "none"})");
  ASSERT_TRUE(Press(kOpen));
  for (const char* button : {"Services/AchievementsButton", "Services/LeaderboardsButton"}) {
    ASSERT_TRUE(Press(std::string(kRows) + button));
    EXPECT_EQ(Text("Main/OptionsMenu/ListPanel/Box/Text"), "Not signed in");
  }
}

// The expected links are taken from the settings and not spelled out, so the test holds whatever
// addresses they name.
TEST_F(OptionsMenuTest, TheLinksGoToTheBrowserAsTheSettingsNameThem) {
  std::vector<std::string> opened;
  // Puts a recorder in the browser's place, so pressing the buttons opens nothing on the machine
  // that runs the tests.
  session().Get<OutsideLinks>().openInBrowser = [&opened](const std::string& url) { opened.push_back(url); };
  const GameSettings& settings = session().Get<GameSettings>();
  struct Case {
    const char* button;
    std::string link;
  } cases[] = {{"Help/DiscordButton", settings.chatLink},
               {"Legal/PrivacyPolicyButton", settings.privacyLink},
               {"Legal/TermsAndConditionsButton", settings.termsLink}};
  ASSERT_TRUE(Press(kOpen));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(Press(std::string(kRows) + c.button));
    EXPECT_EQ(session().Get<OutsideLinks>().lastOpened, c.link);
    // Must stop the test here, because back() on an empty vector is undefined.
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), c.link);
  }
  // One opening for each of the three presses; a link opened twice would show here.
  EXPECT_EQ(opened.size(), 3u);
}

// The switches are pressed and the game restarted with no save in between, so they must reach the
// settings file by themselves.
TEST_F(OptionsMenuTest, TheSwitchesTakeEffectAndSurviveARestart) {
  ASSERT_TRUE(Press(kOpen));
  EXPECT_EQ(Text(std::string(kRows) + "Sound/SoundButton/Label"), "On");
  EXPECT_EQ(Text(std::string(kRows) + "FpsCounter/FpsCounterButton/Label"), "Off");
  // A few frames run first, so the check sees the counter after its per-frame code has had its
  // turn.
  Seconds(0.1);
  EXPECT_FALSE(At("Main/HUD/FPS").IsActiveSelf());  // off by default
  ASSERT_TRUE(Press(std::string(kRows) + "Sound/SoundButton"));
  ASSERT_TRUE(Press(std::string(kRows) + "FpsCounter/FpsCounterButton"));
  EXPECT_EQ(Text(std::string(kRows) + "Sound/SoundButton/Label"), "Off");
  EXPECT_EQ(Text(std::string(kRows) + "FpsCounter/FpsCounterButton/Label"), "On");
  Restart();
  EXPECT_FALSE(session().Get<GameSettings>().sound);
  EXPECT_TRUE(session().Get<GameSettings>().fpsCounter);
  Seconds(1.1);
  EXPECT_TRUE(At("Main/HUD/FPS").IsActiveSelf());
  // rfind from position 0 finds the text only at the very start, so this reads "begins with". The
  // number after it depends on the frames and is left open.
  EXPECT_EQ(Text("Main/HUD/FPS").rfind("FPS: ", 0), 0u);
  // Sound off: a press plays no click.
  const auto played = session().audio.PlayedCount();
  ASSERT_TRUE(Press(kOpen));
  EXPECT_EQ(session().audio.PlayedCount(), played);
  ASSERT_TRUE(Press(std::string(kRows) + "Sound/SoundButton"));
  ASSERT_TRUE(Press(std::string(kRows) + "FpsCounter/FpsCounterButton"));
  // Compares with "greater", not an exact count: the second press comes with the sound on again,
  // and whether the press that turns it on is heard itself is left open.
  EXPECT_GT(session().audio.PlayedCount(), played);
  Seconds(0.1);
  EXPECT_FALSE(At("Main/HUD/FPS").IsActiveSelf());
}

TEST_F(OptionsMenuTest, TheTutorialsButtonOpensWhatIsWiredAndTheCloseButtonCloses) {
  // The main scene wires it to the tutorial menu.
  ASSERT_TRUE(Press(kOpen));
  ASSERT_TRUE(Press(std::string(kRows) + "Help/TutorialsButton"));
  EXPECT_FALSE(Menu().menuOpen);
  EXPECT_TRUE(ReportState()["tutorialMenu"]["open"]);
  // The tutorial menu has to be closed, and given half a second, before the HUD's options button
  // is pressed again.
  session().Find<TutorialMenu>()->Close();
  Seconds(0.5);
  ASSERT_TRUE(Press(kOpen));
  int opened = 0;
  // Replaces the scene's wiring with a counter. This shows that the button calls the hook just
  // once and that the options menu closes by itself, whatever the hook does.
  Menu().openTutorials = [&opened] { ++opened; };
  ASSERT_TRUE(Press(std::string(kRows) + "Help/TutorialsButton"));
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(Menu().menuOpen);
  ASSERT_TRUE(Press(kOpen));
  EXPECT_FALSE(At("Main/HUD/MainButtons").IsActiveSelf());  // a full screen hides them
  ASSERT_TRUE(Press("Main/OptionsMenu/Menu/Header/CloseButton"));
  EXPECT_FALSE(Menu().menuOpen);
  EXPECT_TRUE(At("Main/HUD/MainButtons").IsActiveSelf());
}

TEST_F(OptionsMenuTest, TheHighContrastSwitchIsReportedKeptAndLeavesTheGameAsItIs) {
  ASSERT_TRUE(Press(kOpen));
  const std::string button = std::string(kRows) + "HighContrast/HighContrastButton";
  EXPECT_EQ(Text(button + "/Label"), "Off");
  EXPECT_EQ(ReportState()["options"]["highContrast"], false);
  // Taken before the switch changes, to compare with the hash after it. If the setting ever
  // entered the state hash, the comparison below would fail.
  const std::string hash = StateHash();
  // As the menu's button posts it: the palette is not the game, so the
  // pinned hash does not see it.
  ASSERT_TRUE(DoCommand(session(), SetSwitch{SetSwitch::Which::HighContrast, true}).done);
  EXPECT_EQ(StateHash(), hash);
  EXPECT_EQ(ReportState()["options"]["highContrast"], true);
  // The button flips the setting while the command sets it: from on, this press turns it off and
  // the next one turns it on again, which is the value the restart must keep.
  ASSERT_TRUE(Press(button));
  EXPECT_FALSE(session().Get<GameSettings>().highContrast);
  ASSERT_TRUE(Press(button));
  EXPECT_EQ(Text(button + "/Label"), "On");
  Restart();
  EXPECT_TRUE(session().Get<GameSettings>().highContrast);
  ASSERT_TRUE(Press(kOpen));
  EXPECT_EQ(Text(button + "/Label"), "On");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// One pair of buttons, two ways out: a file in the data folder by default, and a download once the
// platform offers one.
TEST_F(OptionsMenuTest, TheSaveRowExportsToTheDataFolderOrADownloadAndImportsFromTheDataFolder) {
  const std::string exportButton = std::string(kRows) + "SaveFile/ExportButton";
  const std::string importButton = std::string(kRows) + "SaveFile/ImportButton";
  const std::filesystem::path file = session().storage.PersistentDataPath() / kExportedSaveName;
  ASSERT_TRUE(Press(kOpen));
  // Nothing to bring in yet: refused on the pop-up, the game as it was.
  const double stars = Data().contractStars;
  ASSERT_TRUE(Press(importButton));
  EXPECT_EQ(Text("Main/ErrorMenu/ErrorText"), "That file could not be read!");

  // A value the game did not have, so it can be recognised when it comes back from the file.
  Data().contractStars = 1234;
  ASSERT_TRUE(Press(exportButton));
  EXPECT_EQ(Menu().listShown, "export");
  EXPECT_EQ(Text("Main/OptionsMenu/ListPanel/Box/Text"), "Your save is in\n" + file.string());
  ASSERT_TRUE(std::filesystem::exists(file));

  // The old count is put back before the import, so the 1234 checked afterwards can only have come
  // from the file.
  Data().contractStars = stars;
  ASSERT_TRUE(Press("Main/OptionsMenu/ListPanel/Box/Header/CloseButton"));
  ASSERT_TRUE(Press(importButton));
  EXPECT_EQ(Menu().listShown, "import");
  EXPECT_EQ(Data().contractStars, 1234);

  // Where the platform offers downloads (the browser), the export goes there.
  std::vector<std::pair<std::string, std::size_t>> offered;
  session().Get<SaveTransfer>().offerDownload = [&offered](const std::string& name, const std::vector<std::uint8_t>& bytes) {
    offered.emplace_back(name, bytes.size());
    return std::string();
  };
  ASSERT_TRUE(Press("Main/OptionsMenu/ListPanel/Box/Header/CloseButton"));
  ASSERT_TRUE(Press(exportButton));
  // Stops here unless exactly one download was offered, since the lines below read offered[0].
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].first, kExportedSaveName);
  EXPECT_GT(offered[0].second, 0u);
  EXPECT_EQ(Text("Main/OptionsMenu/ListPanel/Box/Text"), std::string("Your save is downloading as ") + kExportedSaveName);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The picker answers through a callback, at some later time or not at all. The three presses cover
// no answer, a file that is no save, and a real export.
TEST_F(OptionsMenuTest, WithAFilePickerImportReadsTheChosenFileAndACancelledPickChangesNothing) {
  const std::string importButton = std::string(kRows) + "SaveFile/ImportButton";
  const std::filesystem::path folder = session().storage.PersistentDataPath();
  const std::filesystem::path picked = folder / "picked.save", garbage = folder / "garbage.bin";
  Data().contractStars = 1234;
  ASSERT_TRUE(DoCommand(session(), ExportSave{picked.string()}));
  // The space after \x8b also ends the hex escape. As in StartWith, the temporary stream closes at
  // the semicolon, so the file is complete before it is chosen.
  std::ofstream(garbage, std::ios::binary) << "\x1f\x8b not a save at all";
  // Differs from the exported 1234, so each check below can tell a refused import from one that
  // took effect.
  Data().contractStars = 5;

  int pickersShown = 0;
  // Holds the menu's callback until the test plays the player's choice by calling it with a path.
  // Each new press overwrites it, so the cancelled pick's callback is dropped without being
  // called.
  SaveTransfer::FileChosen answer;
  session().Get<SaveTransfer>().chooseFile = [&](SaveTransfer::FileChosen chosen) {
    ++pickersShown;
    answer = std::move(chosen);
  };
  ASSERT_TRUE(Press(kOpen));
  // The player closes the picker without a file: no answer ever comes.
  ASSERT_TRUE(Press(importButton));
  EXPECT_EQ(pickersShown, 1);
  Seconds(0.5);
  // With no answer, the menu shows neither a result nor an error, even after half a second of
  // frames.
  EXPECT_EQ(Menu().listShown, "");
  EXPECT_FALSE(At("Main/ErrorMenu").IsActiveSelf());
  EXPECT_EQ(Data().contractStars, 5);

  // A file that is no save: refused on the pop-up, the game as it was.
  ASSERT_TRUE(Press(importButton));
  answer(garbage.string());
  // Another message than for a file that is not there: this one exists, but its contents are
  // refused.
  EXPECT_EQ(Text("Main/ErrorMenu/ErrorText"), "This save is damaged!");
  EXPECT_EQ(Menu().listShown, "");
  EXPECT_EQ(Data().contractStars, 5);

  // The export chosen: the game goes on from it. The data folder holds no
  // Quillspark.save, so it was the chosen file that was read.
  ASSERT_TRUE(Press(importButton));
  // Each press asked for a picker of its own; the two earlier outcomes did not block the third.
  EXPECT_EQ(pickersShown, 3);
  answer(picked.string());
  EXPECT_EQ(Menu().listShown, "import");
  EXPECT_EQ(Data().contractStars, 1234);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The path in the text field rules both buttons. It starts as the data folder's file, and what the
// player types takes its place.
TEST_F(OptionsMenuTest, TheSaveRowShowsItsPathAndExportsAndImportsWhereThePlayerTypes) {
  const std::string row = std::string(kRows) + "SavePath";
  const std::string field = row + "/TextField/Input";
  const std::filesystem::path folder = session().storage.PersistentDataPath();
  ASSERT_TRUE(Press(kOpen));
  EXPECT_TRUE(At(row).IsActiveSelf());
  EXPECT_EQ(Text(field), (folder / kExportedSaveName).string());

  // Another file typed in: the export goes there, the import reads it, and
  // the data folder's file is never made.
  const std::filesystem::path typed = folder / "elsewhere.save";
  // Stands for the player's typing. The buttons read the field when pressed, with no separate step
  // to confirm the path.
  At(field).SetText(typed.string());
  Data().contractStars = 77;
  ASSERT_TRUE(Press(std::string(kRows) + "SaveFile/ExportButton"));
  EXPECT_EQ(Text("Main/OptionsMenu/ListPanel/Box/Text"), "Your save is in\n" + typed.string());
  EXPECT_TRUE(std::filesystem::exists(typed));
  // Without this check, an export that wrote to both places would go unnoticed.
  EXPECT_FALSE(std::filesystem::exists(folder / kExportedSaveName));
  // Changed after the export, so the 77 below must come from the typed file.
  Data().contractStars = 3;
  ASSERT_TRUE(Press("Main/OptionsMenu/ListPanel/Box/Header/CloseButton"));
  ASSERT_TRUE(Press(std::string(kRows) + "SaveFile/ImportButton"));
  EXPECT_EQ(Menu().listShown, "import");
  EXPECT_EQ(Data().contractStars, 77);
  // What was typed stays over closing and opening the menu.
  ASSERT_TRUE(Press("Main/OptionsMenu/ListPanel/Box/Header/CloseButton"));
  ASSERT_TRUE(Press("Main/OptionsMenu/Menu/Header/CloseButton"));
  ASSERT_TRUE(Press(kOpen));
  EXPECT_EQ(Text(field), typed.string());

  // Where the file is a download, the path has no meaning: the row goes.
  session().Get<SaveTransfer>().offerDownload = [](const std::string&, const std::vector<std::uint8_t>&) { return std::string(); };
  // Closed and opened again after the download hook is set, so the check is about a menu opened
  // with downloads on offer.
  ASSERT_TRUE(Press("Main/OptionsMenu/Menu/Header/CloseButton"));
  ASSERT_TRUE(Press(kOpen));
  EXPECT_FALSE(At(row).IsActiveSelf());
}

}  // namespace
}  // namespace game
