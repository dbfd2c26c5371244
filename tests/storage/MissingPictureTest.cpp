// Content that lacks a picture: the game starts all the same, tells the
// player, and draws a stand-in where the picture should be.
#include <gtest/gtest.h>

#include "PlayedGame.h"
#include "game/content/ItemInfo.h"
#include "game/content/TileSpriteLoader.h"
#include "support/TempDir.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

TEST(MissingPicture, TheGameStartsTellsThePlayerAndDrawsAStandIn) {
  TempDir assets, data;
  fs::copy(QS_ASSETS_DIR, assets.Path(), fs::copy_options::recursive);
  const std::string wood = "Items/ItemSprites/Raw/Wood";  // item 5
  ASSERT_TRUE(fs::remove(assets.Path() / (wood + ".png")));

  PlayedGame game(data.Path(), nullptr, assets.Path());
  ASSERT_EQ(game.StartError(), "");
  const std::string notice = game.StartNotice();
  EXPECT_EQ(notice, "Pictures are missing from the game's files: stand-ins are shown (for Wood.json).");
  // A handle for the missing picture, which the renderer draws as its
  // stand-in; the item itself is all there.
  engine::SpriteRef standIn = game::TileSpriteLoader::GetItemSprite(5);
  ASSERT_NE(standIn, nullptr);
  EXPECT_EQ(standIn->path, wood);
  EXPECT_EQ(game::ItemInfo::GetItemInfo(5)->GetSprite(), standIn);
  EXPECT_EQ(game.Do("renameFactory", {{"factory", 0}, {"name", "Plays on"}})["ok"], true);
  EXPECT_TRUE(game.SavesLanded());
}

}  // namespace
}  // namespace testing_support
