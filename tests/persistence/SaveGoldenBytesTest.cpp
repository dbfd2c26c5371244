// The save format pinned byte for byte: the records and the gzip file
// written for a few fixed states must keep their SHA-256. A change here
// means every save on every phone changes shape; if it is meant, check
// the Mono interop (ctest -L interop) and write down why in the commit.
//
// QS_SAVE_GOLDEN_DUMP=<folder> also writes each file there, to compare
// two builds with cmp.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "bench/FullFactoryState.h"
#include "engine/Storage.h"
#include "game/persistence/SaveGraph.h"
#include "game/persistence/SaveSnapshot.h"
#include "game/persistence/SaveWriter.h"
#include "game/persistence/nrbf/Reader.h"
#include "game/persistence/nrbf/Writer.h"
#include "support/SaveFixture.h"
#include "support/Sha256.h"
#include "support/SmallSave.h"

namespace game {
namespace {

using testing_support::Sha256Hex;
using testing_support::SmallSave;

class SaveGoldenBytes : public testing_support::SaveTest {
 protected:
  // Fills the fixture's live Data(), not a copy, so it needs a fresh session behind it. The
  // snapshot comes last so that it holds the factories just filled in.
  SavedData FullState(int factories) {
    full_factory::DefineContent();
    full_factory::FillState(Data(), factories);
    return TakeSnapshot(Data());
  }
};

TEST_F(SaveGoldenBytes, FixedStatesWriteTheSameBytes) {
  const struct {
    const char* name;
    // A function, not a ready value: the states that use Data() must be built after the Restart()
    // in the loop, one case at a time.
    std::function<SavedData()> state;
    const char* recordsSha;
    // Kept apart from recordsSha so a failure tells where the bytes moved: if this hash alone
    // changes, the records are the same and only the compression differs.
    const char* fileSha;
  } cases[] = {
      {"new-game", [] { return SavedData{}; },
       "f8e324b703d8d14c53acd88a388ea4e99d6477378bb516dd58649e0b5c4fa6f6",
       "7b0ece69d9989cee9b0f0a260afc0f89ea4ac577233eba737584cc91c11612a2"},
      {"small", [] { return SmallSave(); },
       "f6bbfc8bd39ea279326ff1628182e33314301a4bd098b42bc23f5b06b61c776c",
       "2ab557d6603d094ba89995779ffbe1164f7efc2545a82646a1b4b32da17c2e2a"},
      {"small-null-collections",
       [] {
         SavedData s = SmallSave();
         // The present flag tells a null collection from an empty one, so it is cleared as well as
         // the contents.
         s.factories.present = s.contractData.present = s.unlockedTechNodes.present = false;
         s.factories.clear();
         s.contractData.clear();
         s.unlockedTechNodes.clear();
         s.userId = "someone";
         return s;
       },
       "ee3404718de31be00c6dec5aa5777bd6248a831b27269d6315eb6ee77887d8b7",
       "5ce27c2cddcd08ff35912769466e02019f45ddab0a8246824da90e27446c9695"},
      {"small-null-graph",
       [] {
         SavedData s = SmallSave();
         s.factories[0].updateData = {};
         // Must follow the assignment above, which replaces the whole graph, flag included.
         s.factories[0].updateData.present = false;
         return s;
       },
       "d0edc44c2b779a0a77380fe640b59d5ce30a9a7593ba771ac3777d9d1bdfc31a",
       "850954d7285cfc499dd70f859bc19158c320642d47c1e9cef86f0be944d542a8"},
      {"one-full-factory-shared-record",
       [this] {
         // Called for what it leaves in Data(); the snapshot it returns is dropped because the
         // factory and the sharing below come later.
         FullState(0);
         FactoryData& f = full_factory::AddFullFactory(Data(), 0, true);
         // One record is now reached from two tiles, so these hashes also pin how a shared object
         // is written.
         f.updateData->GetElement(TileKey{63, 63})->data = f.updateData->GetElement(TileKey{0, 0})->data;
         return TakeSnapshot(Data());
       },
       "f00ff628eba78199e0c459920db367c59ded4831f7c4ed8b20a7fd1a047eabb8",
       "e655cfa11f7557bfc8c428a5538be3192dd0959f1be8d50e6623d17dcc7f8673"},
      {"three-full-factories", [this] { return FullState(3); },
       "5ab06cd32f7a609c2d0ca50693861143798881d1c05ad176f9b47125a0231c4d",
       "d6b05eb7bf6adba400a422aacafe81f82ebf7f6b78cc16b189c94f802613096f"},
  };
  const char* dump = std::getenv("QS_SAVE_GOLDEN_DUMP");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a fresh session, the factory that the shared-record case put in Data() would still
    // be there when the three-factory case fills it.
    Restart();
    const SavedData saved = c.state();
    auto records = nrbf::Write(persistence::BuildSaveGraph(saved));
    ASSERT_TRUE(records) << records.error();
    persistence::EncodedSave file = persistence::EncodeSave(saved);
    ASSERT_TRUE(file.error.empty()) << file.error;
    if (dump) {
      const std::filesystem::path base = std::filesystem::path(dump) / c.name;
      std::filesystem::create_directories(dump);
      // Written before the hashes are compared, and those are EXPECTs, so a mismatch still leaves
      // files to compare. The case "small" gives small.records and small.gz.
      ASSERT_TRUE(engine::Storage::WriteFileAtomic(base.string() + ".records", *records));
      ASSERT_TRUE(engine::Storage::WriteFileAtomic(base.string() + ".gz", file.bytes));
    }
    EXPECT_EQ(Sha256Hex(*records), c.recordsSha);
    EXPECT_EQ(Sha256Hex(file.bytes), c.fileSha);
    // Read back and written again, the file is the same file.
    auto graph = nrbf::Read(*records);
    ASSERT_TRUE(graph) << graph.error();
    auto reread = persistence::ReadSaveGraph(*graph);
    ASSERT_TRUE(reread) << reread.error();
    // Held against the pinned hash, so a value that reading drops or alters shows up here even
    // when the first write was right.
    EXPECT_EQ(Sha256Hex(*nrbf::Write(persistence::BuildSaveGraph(*reread))), c.recordsSha);
  }
}

}  // namespace
}  // namespace game
