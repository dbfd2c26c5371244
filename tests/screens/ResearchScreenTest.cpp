// Research: the research command's checks in their order, what a node's
// research unlocks, and the research screen: node backgrounds, the lines a
// pressed node lights, and the unlock panel's button.
#include "editing/EditFixture.h"
#include "game/research/TechTreeEffects.h"
#include "game/screens/LineDrawer.h"
#include "game/screens/ResearchCommands.h"
#include "game/screens/TechTreeUI.h"

namespace game {
namespace {

using nlohmann::json;

// Nodes of the real tree: Foundations (researched from the start), Faster
// Belts (3 stars, after Foundations: opens Conveyor T2), Express Belts (25
// stars, after Faster Belts), Better Drills (5 stars, after Foundations).
constexpr int kFoundations = 0, kFasterBelts = 1, kExpressBelts = 2, kBetterDrills = 3;
constexpr int kConveyorT2 = 5;

class ResearchTest : public EditTest {
 public:
  DataHandler& Data() { return *DataHandler::Instance(); }
  TechTreeUI& Tree() { return *session().Find<TechTreeUI>(); }
  std::vector<int> Researched() { return Data().unlockedTechNodes.Values(); }
  engine::Node& At(const std::string& path) { return *session().scene.Root().FindPath(path); }
  std::string Background(int node) { return Tree().nodes.at(node)->image->sprite; }
  // The nodes whose lines are lit, as (from, to) pairs.
  std::set<std::pair<int, int>> LitLines() {
    std::set<std::pair<int, int>> lit;
    for (auto& [from, drawer] : Tree().lineDrawers) {
      for (auto& [to, pieces] : drawer.lineSegments) {
        for (engine::Node* piece : pieces) {
          if (piece->image->color == LineDrawer::highlightedColor) lit.insert({from, to});
        }
      }
    }
    return lit;
  }
  bool Press(const std::string& path) { return session().scene.Press(At(path)); }
};

TEST_F(ResearchTest, TheResearchCommandChecksStarsBeforePrerequisites) {
  using namespace ResearchRefusal;
  const struct {
    const char* what;
    double stars;
    int node;
    const char* refusal;  // null: done
  } cases[] = {
      {"exactly its cost", 3, kFasterBelts, nullptr},
      {"half a star short", 2.5, kFasterBelts, kNotEnoughStars},
      {"too dear and out of order: the stars are named", 0, kExpressBelts, kNotEnoughStars},
      {"affordable but out of order", 100, kExpressBelts, kMissingDependency},
      {"researched from the start", 100, kFoundations, kResearched},
      {"no such node", 100, 999, kUnknownNode},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewGame();
    Data().contractStars = c.stars;
    const json before = Everything();
    const std::vector<int> researched = Researched();
    const CommandResult r = Do("research", {{"node", c.node}});
    if (c.refusal) {
      EXPECT_EQ(r.reason, c.refusal);
      EXPECT_EQ(Everything(), before);
      EXPECT_EQ(Researched(), researched);
      EXPECT_EQ(Data().contractStars, c.stars);
    } else {
      EXPECT_TRUE(r.done) << r.reason;
      EXPECT_EQ(Data().contractStars, 0);
      EXPECT_TRUE(Data().unlockedTechNodes.Contains(c.node));
    }
  }
}

TEST_F(ResearchTest, ResearchUnlocksItsBuildingAtOnceAndIsSaved) {
  Data().contractStars = 10;
  ASSERT_FALSE(TechTreeEffects::IsBuildingUnlocked(kConveyorT2));
  Done("research", {{"node", kFasterBelts}});
  EXPECT_TRUE(TechTreeEffects::IsBuildingUnlocked(kConveyorT2));
  Place(kConveyorT2, 30, 30, 1);  // the new belt goes down at once
  Restart();
  EXPECT_TRUE(DataHandler::Instance()->unlockedTechNodes.Contains(kFasterBelts));
  EXPECT_EQ(DataHandler::Instance()->contractStars, 7);
  EXPECT_TRUE(TechTreeEffects::IsBuildingUnlocked(kConveyorT2));
}

TEST_F(ResearchTest, NodeBackgroundsFollowResearchedStarsAndPrerequisites) {
  Data().contractStars = 5;
  Tree().Open();
  const struct {
    int node;
    const char* background;
  } cases[] = {
      {kFoundations, TechTreeUI::nodeUnlocked},
      {kFasterBelts, TechTreeUI::nodeCanUnlock},  // 3 stars, after Foundations
      {kBetterDrills, TechTreeUI::nodeCanUnlock},  // 5 stars: exactly enough
      {kExpressBelts, TechTreeUI::nodeLocked},     // 25 stars
  };
  for (const auto& c : cases) EXPECT_EQ(Background(c.node), c.background) << c.node;
  // Affordable, yet after a node not researched.
  Data().contractStars = 100;
  Tree().Open();
  EXPECT_EQ(Background(kExpressBelts), TechTreeUI::nodeLocked);
  EXPECT_EQ(Background(kFasterBelts), TechTreeUI::nodeCanUnlock) << "the backgrounds follow the stars on opening";
}

TEST_F(ResearchTest, APressedNodeLightsItsLinesAndTheNextOneTakesOver) {
  Tree().Open();
  Tree().NodePressed(*Tree().nodes.at(kFasterBelts));
  EXPECT_TRUE(Tree().unlockMenuOpen);
  EXPECT_EQ(LitLines(), (std::set<std::pair<int, int>>{{kFoundations, kFasterBelts},
                                                       {kFasterBelts, kExpressBelts},
                                                       {kFasterBelts, 27},
                                                       {kFasterBelts, 29}}));
  EXPECT_EQ(At("Main/TechTree/UnlockMenu/Title").GetText(), "Faster Belts");
  EXPECT_EQ(At("Main/TechTree/UnlockMenu/CostText").GetText(), "<sprite=0>3");
  Tree().NodePressed(*Tree().nodes.at(kBetterDrills));
  EXPECT_EQ(LitLines(), (std::set<std::pair<int, int>>{{kFoundations, kBetterDrills}, {kBetterDrills, 4}, {kBetterDrills, 5}}));
  Tree().CloseUnlockMenu();
  EXPECT_TRUE(LitLines().empty());
}

TEST_F(ResearchTest, TheUnlockButtonResearchesOrSaysWhyAndKeepsThePanel) {
  Tree().Open();
  Tree().NodePressed(*Tree().nodes.at(kFasterBelts));
  Data().contractStars = 2;
  EXPECT_TRUE(Press("Main/TechTree/UnlockMenu/UnlockButton"));
  EXPECT_EQ(At("Main/ErrorMenu/ErrorText").GetText(), "Not Enough<sprite=0>");
  EXPECT_TRUE(Tree().unlockMenuOpen);
  Data().contractStars = 3;
  EXPECT_TRUE(Press("Main/TechTree/UnlockMenu/UnlockButton"));
  EXPECT_TRUE(Data().unlockedTechNodes.Contains(kFasterBelts));
  EXPECT_EQ(Data().contractStars, 0);
  EXPECT_FALSE(Tree().unlockMenuOpen);
  EXPECT_EQ(Background(kFasterBelts), TechTreeUI::nodeUnlocked);
  // Pressed again, a researched node's button reads so and costs nothing.
  Data().contractStars = 50;
  Tree().NodePressed(*Tree().nodes.at(kFasterBelts));
  EXPECT_EQ(At("Main/TechTree/UnlockMenu/UnlockButton/Label").GetText(), "Unlocked");
  EXPECT_TRUE(Press("Main/TechTree/UnlockMenu/UnlockButton"));
  EXPECT_EQ(Data().contractStars, 50);
}

TEST_F(ResearchTest, NodesStandInTheirGridCellsOnTheContentArea) {
  // Foundations is the only root: column 0, row 0, its centre 175 points in.
  const engine::Node& foundations = *Tree().nodes.at(kFoundations);
  EXPECT_FLOAT_EQ(foundations.rect.offsetMinX, 175 - 75);
  EXPECT_FLOAT_EQ(foundations.rect.offsetMinY, 175 - 75);
  const engine::Node& fasterBelts = *Tree().nodes.at(kFasterBelts);
  EXPECT_FLOAT_EQ(fasterBelts.rect.offsetMinX, 175 + 275 - 75) << "one column on";
  // A same-row child's line is one piece from edge to edge: 275 - 150.
  const std::vector<engine::Node*>& line = Tree().lineDrawers.at(kFoundations).lineSegments.at(kFasterBelts);
  ASSERT_EQ(line.size(), 1u);
  EXPECT_FLOAT_EQ(line[0]->rect.offsetMaxX - line[0]->rect.offsetMinX, 125);
}

}  // namespace
}  // namespace game
