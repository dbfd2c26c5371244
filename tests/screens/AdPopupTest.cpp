// The standing star offer and the play-testing video, through their
// controls: offered only while a video is there, the video's bar run to the
// end pays the offer, Skip pays nothing, and the stars are in the save
// before the message after the video is closed.
#include <fstream>

#include "editing/EditFixture.h"
#include "game/screens/AdPopupHandler.h"
#include "game/screens/AdVideoScreen.h"
#include "game/services/GameSettings.h"
#include "game/services/NumberHandler.h"
#include "game/simulation/BalanceVariables.h"

namespace game {
namespace {

constexpr const char* kButton = "Main/AdPopup/PopupButton";

class AdPopupTest : public EditTest {
 public:
  void UseBackend(const char* backend) {
    std::ofstream(session().storage.PersistentDataPath() / GameSettings::kFileName)
        << R"({"advertising": {"backend": ")" << backend << R"("}})";
    Restart();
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
};

TEST_F(AdPopupTest, WithoutAServiceTheOfferNeverShows) {
  UseBackend("none");
  Seconds(12);
  EXPECT_FALSE(Shown(kButton));
}

TEST_F(AdPopupTest, AVideoRunToTheEndPaysTheOfferAndOneSkippedNothing) {
  struct Case {
    bool watched;
  } cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watched ? "watched" : "skipped");
    NewGame();
    UseBackend("local");
    Data().allContractCompletionBonus = 8;
    Data().contractStars = 100;
    Seconds(11);  // the service asked twice, the button following within a second
    ASSERT_TRUE(Shown(kButton));
    ASSERT_TRUE(Press(kButton));
    const double offer = BalanceVariables::GetPopupAdReward(8);
    EXPECT_EQ(At("Main/AdPopup/Menu/Box/Text").GetText(),
              "Would you like to watch an Ad to earn " + NumberHandler::GetDisplay(offer, 1) + "<sprite=0>");
    ASSERT_TRUE(Press("Main/AdPopup/Menu/Box/WatchButton"));
    Seconds(0.5f);
    EXPECT_FALSE(Shown("Main/AdPopup/Menu"));
    EXPECT_TRUE(Shown("Main/AdVideo"));
    if (!c.watched) {
      ASSERT_TRUE(Press("Main/AdVideo/SkipButton"));
    }
    Seconds(AdVideoScreen::kSeconds + 0.5f);
    EXPECT_FALSE(Shown("Main/AdVideo"));
    EXPECT_EQ(Shown("Main/AdPopup/ClosureMenu"), c.watched);
    EXPECT_EQ(Data().contractStars, 100 + (c.watched ? offer : 0));
    Seconds(1.5f);
    EXPECT_FALSE(Shown(kButton)) << "gone until the service has another video";
    if (!c.watched) continue;
    // The page ends with the message still up: the stars were saved.
    ASSERT_TRUE(Data().WaitForSaves());
    Restart();
    EXPECT_EQ(Data().contractStars, 100 + offer);
  }
}

}  // namespace
}  // namespace game
