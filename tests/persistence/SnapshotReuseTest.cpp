// A snapshot taken into the save before keeps that save's copies of the
// factory layouts and chain graphs that did not change: after every kind of
// change a player or the running game makes, such a snapshot must hold
// exactly what a snapshot taken from nothing holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editing/EditFixture.h"
#include "game/persistence/SaveGraph.h"
#include "game/persistence/SaveSnapshot.h"
#include "game/persistence/nrbf/CanonicalJson.h"

namespace game {
namespace {

// Renders the whole save graph as text, so one string comparison covers all the values that would
// be written.
std::string Text(const SavedData& saved) { return nrbf::CanonicalJson(persistence::BuildSaveGraph(saved)); }

// Where two texts part, with a little of each around it.
std::string WhereTheyDiffer(const std::string& a, const std::string& b) {
  // Stops at the first differing character or at the end of the shorter text, so i is never past
  // the end of either.
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // The subtraction is unsigned and would wrap for a difference near the start. With i = 500 the
  // excerpt starts at 420 and covers up to 200 characters of each text; with i = 30 it starts at
  // 0.
  const std::size_t from = i < 80 ? 0 : i - 80;
  return "at " + std::to_string(i) + ":\n  " + a.substr(from, 200) + "\n  " + b.substr(from, 200);
}

class SnapshotReuse : public EditTest {
 protected:
  // Gives the game stars and stock before the steps run; the transfer step moves 5 of the same
  // item 2 that is stocked here.
  SnapshotReuse() {
    DataHandler& data = *DataHandler::Instance();
    data.contractStars = 1e7;
    data.warehouseInventory.AddToInventory(2, 50);
  }
};

TEST_F(SnapshotReuse, EveryChangeOfTheSavedStateReachesTheNextSnapshot) {
  // The steps build on each other and their order matters: redo needs the undo before it, the
  // second factory must be bought before it is opened, and the wiring steps use the machines
  // placed first.
  const struct {
    const char* what;
    std::function<void(SnapshotReuse&)> change;
  } steps[] = {
      {"place", [](auto& t) { t.Place(kDrill, 30, 30); }},
      {"place a crafter and belts",
       [](auto& t) {
         t.Place(kSmelter, 20, 20);
         // These belts are the ends of the later links: 19,20 and 17,21 feed the smelter, and
         // 22,20 takes its output.
         for (TileKey k : {TileKey{19, 20}, TileKey{22, 20}, TileKey{17, 21}}) t.Place(kConveyor, k.first, k.second, 1);
       }},
      {"wireInput", [](auto& t) { t.Done("wireInput", {{"x", 20}, {"y", 20}, {"fromX", 19}, {"fromY", 20}}); }},
      {"wireInput further out", [](auto& t) { t.Done("wireInput", {{"x", 21}, {"y", 21}, {"fromX", 17}, {"fromY", 21}}); }},
      {"wireOutput", [](auto& t) { t.Done("wireOutput", {{"x", 20}, {"y", 20}, {"toX", 22}, {"toY", 20}}); }},
      {"unwireInput", [](auto& t) { t.Done("unwireInput", {{"x", 20}, {"y", 20}, {"fromX", 17}, {"fromY", 21}}); }},
      {"unwireOutput", [](auto& t) { t.Done("unwireOutput", {{"x", 20}, {"y", 20}}); }},
      {"unwire", [](auto& t) { t.Done("unwire", {{"x", 20}, {"y", 20}}); }},
      {"wired again", [](auto& t) { t.Done("wireInput", {{"x", 20}, {"y", 20}, {"fromX", 19}, {"fromY", 20}}); }},
      {"setItem", [](auto& t) { t.Done("setItem", {{"x", 30}, {"y", 30}, {"item", 3}}); }},
      {"setRecipe", [](auto& t) { t.Done("setRecipe", {{"x", 20}, {"y", 20}, {"recipe", 3}}); }},
      {"copy",
       [](auto& t) {
         // Gives the copy a target. The same smelter is removed again once the game has gone to
         // the second factory and back.
         t.Place(kSmelter, 40, 40);
         t.Done("copy", {{"x", 20}, {"y", 20}, {"toX", 40}, {"toY", 40}, {"what", {"recipe", "inputs"}}});
       }},
      {"rotate", [](auto& t) { t.Done("rotate", {{"x", 17}, {"y", 21}, {"rotation", 2}}); }},
      {"move", [](auto& t) { t.Done("move", {{"x", 30}, {"y", 30}, {"toX", 33}, {"toY", 34}}); }},
      {"remove", [](auto& t) { t.Done("remove", {{"x", 22}, {"y", 20}}); }},
      {"undo", [](auto& t) { t.Done("undo"); }},
      {"redo", [](auto& t) { t.Done("redo"); }},
      {"transfer", [](auto& t) { t.Done("transfer", {{"item", 2}, {"amount", 5}}); }},
      {"renameFactory", [](auto& t) { t.Done("renameFactory", {{"factory", 0}, {"name", "Works"}}); }},
      {"setFactoryIcon",
       [](auto& t) { t.Done("setFactoryIcon", {{"factory", 0}, {"icon", "Items/ItemSprites/Final/Radio"}}); }},
      {"buyFactory", [](auto& t) { t.Done("buyFactory"); }},
      {"openFactory", [](auto& t) { t.Done("openFactory", {{"factory", 1}}); }},
      {"place in the second factory", [](auto& t) { t.Place(kConveyor, 5, 5, 0); }},
      {"activateFactory", [](auto& t) { t.Done("activateFactory", {{"factory", 1}}); }},
      {"deactivateFactory", [](auto& t) { t.Done("deactivateFactory", {{"factory", 1}}); }},
      {"openFactory back", [](auto& t) { t.Done("openFactory", {{"factory", 0}}); }},
      {"remove in the first factory again", [](auto& t) { t.Done("remove", {{"x", 40}, {"y", 40}}); }},
      {"research", [](auto& t) { t.Done("research", {{"node", 1}}); }},
      {"buyPower", [](auto& t) { t.Done("buyPower"); }},
      {"buySlot", [](auto& t) { t.Done("buySlot"); }},
      {"refreshContracts", [](auto& t) { t.Done("refreshContracts"); }},
  };
  const DataHandler& data = *DataHandler::Instance();
  // The one snapshot that is carried through all the steps, so a layout wrongly kept at one step
  // can still show at a later one.
  SavedData kept = TakeSnapshot(data);
  std::string before = Text(kept);
  for (const auto& step : steps) {
    step.change(*this);
    // A fatal assertion in a helper leaves only that helper, so the loop has to stop itself; later
    // steps would run on a state they do not expect.
    if (HasFatalFailure()) return;
    TakeSnapshot(data, kept);
    // Taken into a new object with no change since the line above, so it has no older copies to
    // keep and serves as the yardstick.
    const std::string whole = Text(TakeSnapshot(data));
    // Guards the test itself: if a step left the saved state alone, a stale copy would match too
    // and prove nothing.
    EXPECT_TRUE(whole != before) << step.what << " changed nothing that is saved";
    const std::string reused = Text(kept);
    // Compares with == inside EXPECT_TRUE so that a failure prints a short excerpt, not both whole
    // texts.
    EXPECT_TRUE(reused == whole) << step.what << ": " << WhereTheyDiffer(reused, whole);
    before = whole;
  }
}

// The copies are kept only for the state they came from: a save filled
// from one game and then from another, or from the same game loaded again
// in a new run, takes everything again.
TEST_F(SnapshotReuse, ACopyIsNeverKeptForAnotherState) {
  Place(kDrill, 30, 30);
  SavedData kept = TakeSnapshot(*DataHandler::Instance());
  const std::string first = Text(kept);

  NewGame();
  Place(kSmelter, 20, 20);
  // Goes into the object still holding the first game's copies; a drill layout kept by mistake
  // would show in the comparison below.
  TakeSnapshot(*DataHandler::Instance(), kept);
  const std::string second = Text(TakeSnapshot(*DataHandler::Instance()));
  // The two games must differ, or keeping the old copies would go unnoticed.
  EXPECT_TRUE(second != first);
  EXPECT_TRUE(Text(kept) == second) << WhereTheyDiffer(Text(kept), second);

  Restart();
  // Makes the loaded run differ from what kept holds, which the check against second confirms.
  Place(kConveyor, 5, 5, 0);
  const DataHandler& data = *DataHandler::Instance();
  TakeSnapshot(data, kept);
  const std::string loaded = Text(TakeSnapshot(data));
  EXPECT_TRUE(loaded != second);
  EXPECT_TRUE(Text(kept) == loaded) << WhereTheyDiffer(Text(kept), loaded);
}

}  // namespace
}  // namespace game
