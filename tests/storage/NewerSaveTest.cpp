// A save written by a newer build, with members this build does not know:
// the game plays on from it without them, tells the player, and keeps the
// newer file before its first save replaces it.
#include <gtest/gtest.h>

#include "PlayedGame.h"
#include "engine/Storage.h"
#include "game/persistence/CompressedGraph.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/SaveGraph.h"
#include "game/persistence/SavedData.h"
#include "support/TempDir.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;
using namespace game::nrbf;

// The save with one more member on its root, as a newer build would add one.
std::vector<std::uint8_t> WithANewerMember(const std::vector<std::uint8_t>& file) {
  auto saved = game::DataHandler::GetDataFromSave(file);
  EXPECT_TRUE(saved.has_value());
  Graph graph = game::persistence::BuildSaveGraph(*saved);
  const ClassObject* root = AsClass(Value::Ref(graph.root));
  ClassInfo info = *root->info;
  info.memberNames.push_back("prestigeLevel");
  info.memberTypes.push_back(MemberType::Primitive(PrimitiveType::Int32));
  ClassObject* newer = graph.NewObject(graph.AddClass(std::move(info)));
  std::vector<Value> values(root->values.begin(), root->values.end());
  values.push_back(Value::Int32(7));
  newer->values.assign(values.begin(), values.end());
  graph.root = newer;
  return *game::persistence::EncodeCompressedGraph(graph);
}

TEST(NewerSave, PlaysOnWithoutWhatItDoesNotKnowTellsThePlayerAndKeepsTheNewerFile) {
  TempDir folder;
  const fs::path save = game::persistence::SaveFilePath(folder.Path());
  {
    PlayedGame newer(folder.Path());
    EXPECT_EQ(newer.Do("renameFactory", {{"factory", 0}, {"name", "Newer"}})["ok"], true);
    ASSERT_TRUE(newer.SavesLanded());
  }
  const std::vector<std::uint8_t> newerFile = WithANewerMember(*engine::Storage::ReadFile(save));
  ASSERT_TRUE(engine::Storage::WriteFileAtomic(save, newerFile));

  PlayedGame older(folder.Path());
  EXPECT_EQ(older.StartError(), "");
  EXPECT_EQ(older.FirstFactoryName(), "Newer");
  EXPECT_EQ(older.StartNotice(),
            "Your save came from a newer version of the game: what this version does not know was left out. "
            "The save was kept beside it as saveFile.Quillspark.newer-1.");
  // More saves than there are backups: the newer file outlives them all.
  for (int i = 1; i <= game::persistence::kBackupCount + 1; ++i) {
    EXPECT_EQ(older.Do("renameFactory", {{"factory", 0}, {"name", "Older " + std::to_string(i)}})["ok"], true);
    ASSERT_TRUE(older.SavesLanded());
  }
  EXPECT_EQ(engine::Storage::ReadFile(folder.Path() / "saveFile.Quillspark.newer-1"), newerFile);
  // What this build writes has nothing it does not know: no second copy.
  PlayedGame again(folder.Path());
  EXPECT_EQ(again.StartNotice(), "");
  EXPECT_FALSE(fs::exists(folder.Path() / "saveFile.Quillspark.newer-2"));
}

}  // namespace
}  // namespace testing_support
