// Real saves both ways against Mono's BinaryFormatter, with the game's
// classes declared on the .NET side (tools/mono/GameState.cs): what one
// side wrote, the other reads with every value and shared object intact.
#include <gtest/gtest.h>

#include "bench/FullFactoryState.h"
#include "game/persistence/SaveGraph.h"
#include "game/persistence/SaveSnapshot.h"
#include "support/MonoHarness.h"
#include "support/SaveFixture.h"

namespace game {
namespace {

class GameSaveInterop : public testing_support::SaveTest {
 protected:
  void SetUp() override { ASSERT_TRUE(mono_.Found()) << "run through tools/mono/run_interop.sh (ctest -L interop)"; }
  testing_support::MonoHarness mono_;
};

TEST_F(GameSaveInterop, MonoReadsOurSaveOfAFullState) {
  full_factory::DefineContent();
  full_factory::FillState(Data(), 2);
  SaveNow();
  const auto check = mono_("check-game", SaveFile());
  EXPECT_EQ(check.output, "ok");
  const auto dump = mono_("dump-game", SaveFile());
  ASSERT_EQ(dump.exitCode, 0) << dump.output.substr(0, 2000);
  EXPECT_TRUE(dump.output == Dump(SaveFile()));  // megabytes: no diff printed
}

TEST_F(GameSaveInterop, OurGameLoadsMonosSaveAndWritesItBackUnchanged) {
  ASSERT_EQ(mono_("write-game", SaveFile()).exitCode, 0);
  const auto theirs = mono_("dump-game", SaveFile());
  ASSERT_EQ(theirs.exitCode, 0) << theirs.output;
  Restart();
  ASSERT_TRUE(Data().alreadyLoaded);
  ASSERT_EQ(Data().factories.size(), 2u);
  EXPECT_EQ(*Data().userId, "mono-player");
  UpdateData& g = *Data().factories.at(1).updateData;
  EXPECT_EQ(g.FindElement({0, 4}), g.heads.at(1));
  EXPECT_EQ(g.offlineVariables.data, &g);
  // Everything we took in is what we would write.
  EXPECT_EQ(nrbf::CanonicalJson(persistence::BuildSaveGraph(TakeSnapshot(Data()))), theirs.output);

  // Saved again by us (same moment), Mono reads the same values back.
  SetNow(Data().logOutTime);
  SaveNow();
  EXPECT_EQ(mono_("dump-game", SaveFile()).output, theirs.output);
  EXPECT_EQ(mono_("check-game", SaveFile()).output, "ok");
}

}  // namespace
}  // namespace game
