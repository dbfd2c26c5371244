// What the player is told of storage trouble stands inside its pop-up on
// the largest and the smallest phone: the error pop-up's texts and the
// start notice's longest.
#include <gtest/gtest.h>

#include "PlayedGame.h"
#include "game/content/ContentLoader.h"
#include "game/persistence/LoadNotice.h"
#include "game/scene/GameManager.h"
#include "game/services/ErrorPopup.h"
#include "game/services/SaveTroubleNotice.h"
#include "support/TempDir.h"
#include "support/ButtonsFit.h"
#include "support/TextsFit.h"

namespace testing_support {
namespace {

using game::SaveTroubleNotice;

void ExpectFits(game::Session& session, const char* path, TextMeasure& measure) {
  for (auto s : {ScreenSize{390, 844}, ScreenSize{320, 568}}) {
    SCOPED_TRACE(testing::Message() << path << " at " << s.w << " x " << s.h);
    session.scene.SetScreenSize(s.w, s.h);
    EXPECT_GT(ExpectTextsFit(session.scene, *session.scene.Root().FindPath(path), measure), 0);
  }
  session.scene.SetScreenSize(390, 844);
}

TEST(StorageTextsFit, TheTroubleMessagesStandInsideTheirPopUps) {
  TextMeasure measure;
  ASSERT_TRUE(measure.Load());
  TempDir folder;
  PlayedGame game(folder.Path());
  for (const std::string& text :
       {SaveTroubleNotice::MessageFor(ENOSPC), SaveTroubleNotice::MessageFor(EROFS), SaveTroubleNotice::MessageFor(EIO),
        SaveTroubleNotice::BrowserMessage(true), SaveTroubleNotice::BrowserMessage(false)}) {
    SCOPED_TRACE(text);
    game::ErrorPopup::Show(game.session(), text);
    ExpectFits(game.session(), "Main/ErrorMenu", measure);
  }
  const std::string newer =
      game::persistence::DescribeNewerSave(folder.Path() / "saveFile.Quillspark.newer-12");
  // Missing pictures, the first of a record with a long name.
  const std::string pictures = game::content::PicturesNotice(
      {{"Items/ItemSO/Industrial Sewing Machine.json", "", "missing"}, {"Tiles/Tile1.png", "", "missing"}});
  for (const std::string& text : {newer, pictures}) {
    SCOPED_TRACE(text);
    game::GameManager::Instance()->ShowStartNotice(text);
    ExpectFits(game.session(), "Main/StartNotice", measure);
  }
}

}  // namespace
}  // namespace testing_support
