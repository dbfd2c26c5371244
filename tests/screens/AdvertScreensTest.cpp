// The screens that offer rewarded adverts, through their controls on the
// play-testing backend: the standing star offer, shown only while a video
// is there; the contract menu's turn-in without items and the bonus of a
// set being replaced. A video run to the end pays, Skip pays nothing, and
// what it paid is in the save before the message after it is closed.
#include <fstream>

#include "editing/EditFixture.h"
#include "game/screens/AdPopupHandler.h"
#include "game/screens/AdVideoScreen.h"
#include "game/services/RewardedAds.h"
#include "game/services/GameSettings.h"
#include "game/services/NumberHandler.h"
#include "game/simulation/BalanceVariables.h"

namespace game {
namespace {

constexpr const char* kButton = "Main/AdPopup/PopupButton";

constexpr int kPan = 41;  // a frying pan

class AdvertScreensTest : public EditTest {
 public:
  void UseBackend(const char* backend) {
    std::ofstream(session().storage.PersistentDataPath() / GameSettings::kFileName)
        << R"({"advertising": {"backend": ")" << backend << R"("}})";
    Restart();
  }
  void NewLocalGame() {
    NewGame();
    UseBackend("local");
  }
  engine::Node& At(const std::string& path) {
    engine::Node* node = session().scene.Root().FindPath(path);
    if (node == nullptr) ADD_FAILURE() << "no node " << path;
    return node ? *node : session().scene.Root();
  }
  bool Shown(const std::string& path) { return At(path).IsActiveInHierarchy(); }
  bool Press(const std::string& path) { return session().scene.Press(At(path)); }
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) session().RunFrame(1 / 60.0f);
  }
  DataHandler& Data() { return *DataHandler::Instance(); }
  // Asks twice, so that a video is in after the last one.
  void WaitForAVideo() {
    Seconds(11);
    ASSERT_TRUE(RewardedAdsButton::IsAdAvailable());
  }
  void Watch(bool toTheEnd) {
    ASSERT_TRUE(Shown("Main/AdVideo"));
    if (!toTheEnd) {
      ASSERT_TRUE(Press("Main/AdVideo/SkipButton"));
    }
    Seconds(AdVideoScreen::kSeconds + 0.5f);
    EXPECT_FALSE(Shown("Main/AdVideo"));
  }
};

TEST_F(AdvertScreensTest, WithoutAServiceTheOfferNeverShows) {
  UseBackend("none");
  Seconds(12);
  EXPECT_FALSE(Shown(kButton));
}

TEST_F(AdvertScreensTest, AVideoRunToTheEndPaysTheOfferAndOneSkippedNothing) {
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "watched" : "skipped");
    NewLocalGame();
    Data().allContractCompletionBonus = 8;
    Data().contractStars = 100;
    WaitForAVideo();
    Seconds(1);  // the button follows within a second
    ASSERT_TRUE(Shown(kButton));
    ASSERT_TRUE(Press(kButton));
    const double offer = BalanceVariables::GetPopupAdReward(8);
    EXPECT_EQ(At("Main/AdPopup/Menu/Box/Text").GetText(),
              "Would you like to watch an Ad to earn " + NumberHandler::GetDisplay(offer, 1) + "<sprite=0>");
    ASSERT_TRUE(Press("Main/AdPopup/Menu/Box/WatchButton"));
    Seconds(0.5f);
    EXPECT_FALSE(Shown("Main/AdPopup/Menu"));
    EXPECT_TRUE(Shown("Main/AdVideo"));
    Watch(watched);
    EXPECT_EQ(Shown("Main/AdPopup/ClosureMenu"), watched);
    EXPECT_EQ(Data().contractStars, 100 + (watched ? offer : 0));
    Seconds(1.5f);
    EXPECT_FALSE(Shown(kButton)) << "gone until the service has another video";
    if (!watched) continue;
    // The page ends with the message still up: the stars were saved.
    ASSERT_TRUE(Data().WaitForSaves());
    Restart();
    EXPECT_EQ(Data().contractStars, 100 + offer);
  }
}

// Short of items, an advert stands in for them: the contract pays its
// reward and counts as a completion, and no items go and the value
// completed (which sizes later contracts) stays.
TEST_F(AdvertScreensTest, AnAdvertTurnsAContractInWithoutItsItems) {
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "watched" : "skipped");
    NewLocalGame();
    Data().contractData = {ContractData({{kPan, 10}}, 3, 100), ContractData({{kPan, 1}}, 1, 10)};
    Data().warehouseInventory.AddToInventory(kPan, 4);
    const double stars = Data().contractStars, valueDone = Data().contractValueCompleted;
    const std::int64_t completions = Data().completedContracts;
    WaitForAVideo();
    ASSERT_TRUE(Press("Main/HUD/MainButtons/ContractsButton"));
    ASSERT_TRUE(Press("Main/ContractMenu/Menu/Slots/Slot0/RewardBG"));
    Seconds(0.3f);
    EXPECT_TRUE(Shown("Main/ContractMenu/TurnInMenu")) << "offered in place of the refusal";
    EXPECT_FALSE(Shown("Main/ErrorMenu"));
    ASSERT_TRUE(Press("Main/ContractMenu/TurnInMenu/Box/WatchButton"));
    Seconds(0.3f);
    EXPECT_FALSE(Shown("Main/ContractMenu/TurnInMenu"));
    Watch(watched);
    EXPECT_EQ(Data().contractData[0].IsCompleted(), watched);
    EXPECT_EQ(Data().contractStars, stars + (watched ? 3 : 0));
    EXPECT_EQ(Data().completedContracts, completions + (watched ? 1 : 0));
    EXPECT_EQ(Data().contractValueCompleted, valueDone);
    EXPECT_EQ(Data().warehouseInventory.GetAmount(kPan), 4) << "no items taken";
    EXPECT_EQ(Shown("Main/ContractMenu/Menu/Slots/Slot0/CompletedMask"), watched);
  }
}

// Replacing an unfinished set, an advert may pay its bonus first: paid and
// replaced when the video pays, so the save after it holds both even if
// the page ends with the message up; declined, the set goes without it.
TEST_F(AdvertScreensTest, AnAdvertPaysTheBonusOfASetBeingReplaced) {
  struct Case {
    const char* how;
    const char* press;  // on the offer
    bool paid;
  } cases[] = {{"declined", "NoButton", false}, {"skipped", "WatchButton", false}, {"watched", "WatchButton", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    NewLocalGame();
    Data().contractData = {ContractData({{kPan, 10}}, 3, 100), ContractData({{kPan, 1}}, 1, 10)};
    Data().allContractCompletionBonus = 7;
    const double stars = Data().contractStars;
    WaitForAVideo();
    ASSERT_TRUE(Press("Main/HUD/MainButtons/ContractsButton"));
    ASSERT_TRUE(Press("Main/ContractMenu/Menu/NewContractsButton"));
    ASSERT_TRUE(Press("Main/ContractMenu/NewContractMenu/Box/YesButton"));
    Seconds(0.3f);
    ASSERT_TRUE(Shown("Main/ContractMenu/BonusAdMenu"));
    ASSERT_TRUE(Press(std::string("Main/ContractMenu/BonusAdMenu/Box/") + c.press));
    Seconds(0.3f);
    EXPECT_FALSE(Shown("Main/ContractMenu/BonusAdMenu"));
    EXPECT_FALSE(Shown("Main/ContractMenu/NewContractMenu"));
    if (std::string(c.press) == "WatchButton") Watch(std::string(c.how) == "watched");
    EXPECT_EQ(Data().contractStars, stars + (c.paid ? 7 : 0));
    const bool replaced = Data().contractData.size() != 2 || Data().contractData[0].GetReward() != 3;
    EXPECT_EQ(replaced, std::string(c.how) != "skipped") << "a video closed early leaves the screen as it was";
    EXPECT_EQ(Shown("Main/ContractMenu/BonusAdClosureMenu"), c.paid);
    if (!c.paid) continue;
    EXPECT_EQ(At("Main/ContractMenu/BonusAdClosureMenu/Box/Text").GetText(), "Received bonus of 7<sprite=0>");
    ASSERT_TRUE(Data().WaitForSaves());
    Restart();
    EXPECT_EQ(Data().contractStars, stars + 7);
    EXPECT_NE(Data().contractData[0].GetReward(), 3) << "the new set was saved";
  }
}

}  // namespace
}  // namespace game
