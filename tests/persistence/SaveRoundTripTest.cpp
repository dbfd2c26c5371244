// A whole game state through the save file and back: every value, the
// objects the graph shares, and the live structures rebuilt from them.
#include <gtest/gtest.h>

#include "bench/FullFactoryState.h"
#include "game/persistence/SaveGraph.h"
#include "game/persistence/SaveSnapshot.h"
#include "game/persistence/nrbf/GraphView.h"
#include "game/services/GameServices.h"
#include "support/SaveFixture.h"

namespace game {
namespace {

using namespace nrbf;

// Fills the live state, saves it, restarts the game on the file and compares what comes back. Some
// tests look at the restored objects, others decode the file itself or load it into a SavedData
// without touching the live state. Data().Save(false) leaves the writing to a worker, so those
// tests call WaitForSaves before Restart. Pointers and references into the live state do not
// outlast a restart, so what is compared later is kept as plain values.
class SaveRoundTrip : public testing_support::SaveTest {
 protected:
  void FillFullState(int factories) {
    full_factory::DefineContent();
    full_factory::FillState(Data(), factories);
  }
};

TEST_F(SaveRoundTrip, AFullStateComesBackValueForValue) {
  FillFullState(3);
  SaveNow();
  const std::string before = Dump(SaveFile());
  ASSERT_FALSE(before.empty());
  const double power = Data().factories.at(1).power;
  Restart();

  EXPECT_TRUE(Data().alreadyLoaded);
  ASSERT_EQ(Data().factories.size(), 3u);
  EXPECT_EQ(Data().factories.at(1).power, power);  // restoring charges nothing
  EXPECT_EQ(*Data().userId, "player-7");
  EXPECT_EQ(Data().logOutTime, kNow);
  // This second save can match the first only if loading changed nothing, counters such as logins
  // included, and if the test clock still stands at kNow, because each save stamps logOutTime.
  SaveNow();
  EXPECT_EQ(Dump(SaveFile()), before);
}

TEST_F(SaveRoundTrip, RestoredGraphsPointAtTheirOwnNodesAndRecords) {
  FillFullState(1);
  UpdateData& old = *Data().factories.at(0).updateData;
  // Sizes are copied now because Restart replaces the live state, after which nothing may be read
  // through old.
  const std::size_t heads = old.heads.size(), tails = old.tails.size(), active = old.allActiveLinks.size();
  SaveNow();
  Restart();

  UpdateData& g = *Data().factories.at(0).updateData;
  // A full factory covers tiles 0 to 63 on both axes, and 64 * 64 = 4096 nodes.
  ASSERT_EQ(g.NodeCount(), 4096u);
  ASSERT_EQ(g.heads.size(), heads);
  ASSERT_EQ(g.tails.size(), tails);
  ASSERT_EQ(g.allActiveLinks.size(), active);
  for (const auto* list : {&g.heads, &g.tails, &g.allActiveLinks}) {
    // Compares addresses, not contents: a list holding a copy of a node would have the right
    // position and still fail.
    for (ChainTracker* node : *list) EXPECT_EQ(g.FindElement(node->GetPosition()), node);
  }
  for (const auto& node : g.AllLinks()) {
    EXPECT_EQ(node->GetGraph(), &g);
    // The back pointer is checked just for nodes with a building, as the others need not have a
    // record to follow.
    if (node->HasBuilding()) {
      EXPECT_EQ(node->GetData()->node, node.get());
    }
  }
  EXPECT_EQ(g.offlineVariables.data, &g);
  EXPECT_FALSE(g.offlineVariables.inputsToOutputs.empty());
}

TEST_F(SaveRoundTrip, TheFileSharesNodesBetweenItsListsAndTheModelPointsBack) {
  FillFullState(1);
  SaveNow();
  // Decodes only as far as the graph, because object identity in the file is the point here and
  // the loader would already have rebuilt the nodes.
  auto graph = persistence::DecodeCompressedGraph(*engine::Storage::ReadFile(SaveFile()));
  ASSERT_TRUE(graph) << graph.error();
  Value factory = DictionaryEntries(*MemberOf(Value::Ref(graph->root), "factories"))->at(0).second;
  Value g = *MemberOf(factory, "updateData");
  auto links = *DictionaryEntries(*MemberOf(g, "allLinks"));
  auto heads = *ListItems(*MemberOf(g, "heads"));
  ASSERT_FALSE(heads.empty());
  bool found = false;
  // AsObject gives the object itself, so a head written as a separate copy with equal values would
  // not be found among the links.
  for (const auto& [key, node] : links) found |= node.AsObject() == heads[0].AsObject();
  EXPECT_TRUE(found);
  // The model refers back to the graph that contains it, so the file holds a cycle and not a
  // second graph.
  EXPECT_EQ(MemberOf(*MemberOf(g, "offlineVariables"), "data")->AsObject(), g.AsObject());
}

TEST_F(SaveRoundTrip, ARecordHeldByTwoNodesStaysOneRecord) {
  FillFullState(1);
  UpdateData& old = *Data().factories.at(0).updateData;
  old.GetElement(TileKey{63, 63})->data = old.GetElement(TileKey{0, 0})->data;
  SaveNow();
  Restart();
  UpdateData& g = *Data().factories.at(0).updateData;
  EXPECT_EQ(g.FindElement({63, 63})->data, g.FindElement({0, 0})->data);
  // A record has one node pointer but two holders here. It must come back pointing at (0,0), the
  // node it belonged to before it was shared.
  EXPECT_EQ(g.FindElement({0, 0})->data->node, g.FindElement({0, 0}));
}

TEST_F(SaveRoundTrip, TheSnapshotIsTheStateWhenItWasTaken) {
  FillFullState(1);
  ChainTracker* belt = Data().factories.at(0).updateData->GetElement(TileKey{5, 4});
  const std::size_t links = belt->dependors.size();
  ASSERT_EQ(links, 1u);
  // The state has to be copied before this call returns. If the worker read the live objects
  // instead, the changes below could reach the file.
  Data().Save(false);
  // The game goes on at once, while the worker writes.
  Data().contractStars = -1;
  Data().factories.at(0).inventory.ClearInventory();
  // belt lives inside factory 0, so it has to be used before the erase; the count needed later is
  // already in links.
  belt->ClearDependors();
  Data().factories.erase(0);
  ASSERT_TRUE(Data().WaitForSaves());
  Restart();
  EXPECT_EQ(Data().contractStars, 12345.625);
  ASSERT_EQ(Data().factories.count(0), 1u);
  EXPECT_EQ(Data().factories.at(0).inventory.GetAmount(full_factory::kCoal), 1000);
  EXPECT_EQ(Data().factories.at(0).updateData->FindElement({5, 4})->dependors.size(), links);
}

TEST_F(SaveRoundTrip, TheNewestOfManyQuickSavesIsTheOneInTheFile) {
  FillFullState(1);
  // Nothing waits between the saves, so many may be pending at once. Whether each one reaches the
  // disk is left open; what matters is that no older one lands after the 40th.
  for (int i = 1; i <= 40; ++i) {
    Data().contractStars = i;
    Data().Save(false);
  }
  ASSERT_TRUE(Data().WaitForSaves());
  Restart();
  EXPECT_EQ(Data().contractStars, 40);
}

TEST_F(SaveRoundTrip, UserIdIsThePlayersWhileSignedInElseTheLoadedOne) {
  // The signed-in id wins and the live one is the fallback. With player-1 signed in and loaded-id
  // live, the file gets player-1 while Data() keeps loaded-id.
  const struct {
    const char* name;
    std::optional<std::string> signedIn, live, saved;
  } cases[] = {
      {"signed out, never signed in", std::nullopt, std::nullopt, std::nullopt},
      {"signed out, id loaded", std::nullopt, "loaded-id", "loaded-id"},
      {"signed in", "player-1", "loaded-id", "player-1"},
      {"signed in on a fresh save", "player-2", std::nullopt, "player-2"},
  };
  for (const auto& c : cases) {
    GameServices::SetSignedInPlayer(c.signedIn);
    Data().userId = c.live;
    SaveNow();
    EXPECT_EQ(Data().userId, c.live) << c.name << ": the live id is left alone";
    auto saved = DataHandler::GetDataFromSave(*engine::Storage::ReadFile(SaveFile()));
    ASSERT_TRUE(saved) << c.name;
    EXPECT_EQ(saved->userId, c.saved) << c.name;
  }
}

TEST_F(SaveRoundTrip, EverySaveStampsTheClockButNotTheLiveState) {
  Data().logOutTime = 5;
  SetNow(kNow + 42);
  SaveNow();
  // The stamp goes into the saved copy alone: the live value stays 5 while the file gets kNow +
  // 42.
  EXPECT_EQ(Data().logOutTime, 5);
  EXPECT_EQ(DataHandler::GetDataFromSave(*engine::Storage::ReadFile(SaveFile()))->logOutTime, kNow + 42);
}

TEST_F(SaveRoundTrip, ASaveWrittenDirectlyCountsALaunchAndBecomesTheLiveState) {
  FillFullState(2);
  SavedData fresh = TakeSnapshot(Data());
  fresh.contractStars = 7;
  // This queues the state with its old contractStars. Were it written after the direct save, the
  // restart below would not find 7.
  Data().Save(false);  // an older background save must not land after it
  auto written = Data().Save(std::move(fresh));
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(*written, SaveFile());
  EXPECT_EQ(Data().contractStars, 7);
  EXPECT_EQ(Data().logins, 6);
  ASSERT_TRUE(Data().WaitForSaves());
  Restart();
  EXPECT_EQ(Data().contractStars, 7);
  // Checked live and again after the restart, so the counted launch must be in the file too, and
  // loading must not count another.
  EXPECT_EQ(Data().logins, 6);
}

TEST_F(SaveRoundTrip, NullCollectionsLoadEmptyAndTheRestIsRestored) {
  FillFullState(1);
  // Factory 4 will not exist after the load, yet the number must come back as saved and not be
  // corrected.
  Data().lastOpenFactory = 4;
  SavedData saved = TakeSnapshot(Data());
  saved.factories.present = saved.contractData.present = saved.unlockedTechNodes.present = false;
  saved.factories.clear();
  saved.contractData.clear();
  saved.unlockedTechNodes.clear();
  auto bytes = persistence::EncodeCompressedGraph(persistence::BuildSaveGraph(saved));
  ASSERT_TRUE(bytes);
  // The three members really are null in the file.
  auto graph = persistence::DecodeCompressedGraph(*bytes);
  for (const char* member : {"factories", "contractData", "unlockedTechNodes"}) {
    EXPECT_TRUE(MemberOf(Value::Ref(graph->root), member)->IsNull()) << member;
  }
  auto loaded = DataHandler::GetDataFromSave(*bytes);
  ASSERT_TRUE(loaded);
  Data().SetLoaded(*loaded);
  // SetLoaded ran over a Data() that was still full, so empty collections here mean the old
  // entries were removed, not merely that nothing was added.
  EXPECT_TRUE(Data().factories.empty());
  EXPECT_TRUE(Data().contractData.empty());
  EXPECT_TRUE(Data().unlockedTechNodes.Empty());
  EXPECT_EQ(Data().lastOpenFactory, 4);
  EXPECT_EQ(Data().contractStars, 12345.625);
  EXPECT_EQ(Data().warehouseInventory.GetAmount(full_factory::kIngot), 77.25);
}

}  // namespace
}  // namespace game
