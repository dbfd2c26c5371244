#pragma once
#include <map>
#include <set>
#include <vector>

#include "game/content/TechSO.h"

namespace game {

// What a cell of the research tree's grid holds besides a node id.
constexpr int kEmptyCell = -1;
constexpr int kPassThroughCell = -2;  // a node's row runs through here to its deeper column

// Where the research nodes stand on the research screen: a grid of columns,
// one per depth (prerequisites on the left, what they open on the right),
// each a list of rows. Nothing about positions is authored; the grid is
// worked out once from the nodes' dependors and dependencies.
//
// The records are borrowed and must outlive the layout. Links to ids
// without a record are left out, and so is a link that would lead round a
// loop back to where it started, so a damaged tree still ends.
class TechTreeLayout {
 public:
  // The research nodes in catalogue load order.
  explicit TechTreeLayout(const std::vector<const TechSO*>& nodes);

  // Computes the grid from the start: depths, placement from the root
  // nodes down, then each parent pulled level with its first child.
  void ComputeLayout();

  // Reading a cell past the end of a column gives the empty marker.
  int GetCell(int column, int row) const;
  // The node's row in the column of its depth; -1 if it was not placed.
  int GetRow(int id) const;
  // The node's column (its depth); -1 if no root leads to it.
  int GetColumn(int id) const;
  int GetColumnCount() const { return static_cast<int>(layout.size()); }
  int GetLongestColumn() const;

  // The steps of ComputeLayout, open for the screen and for tests.
  void SetUpLayout(int depth, const TechSO& node);
  void OrganizeLayout(int depth, const TechSO& node, int row);
  int GetDependencyWeight(int id) const;
  void SpaceOutLayout(int depth, const TechSO& node, int row);
  // The node's children in the order they are placed: a child whose other
  // parents are already placed is moved towards the front.
  std::vector<int> OrderChildren(const TechSO& node) const;

  std::vector<std::vector<int>> layout;  // column by column, row by row
  std::map<int, int> deepestDepth;       // longest chain from a root to the node
  int overAllRow = 0;                    // first row no placed subtree uses yet
  std::set<int> resolved;                // nodes already placed
  std::set<int> spacedOut;               // nodes already aligned with their first child

 private:
  const TechSO* Find(int id) const;
  const std::vector<int>& Children(int id) const;
  bool RowTaken(int column, const TechSO& child, int row) const;
  const TechSO* FirstChildParent(const TechSO& node) const;
  int FindRow(int column, int id) const;
  void SetCell(int column, int row, int value);
  void PadColumn(int column, int row);
  void InsertEmptyCell(int column, int row);

  std::vector<const TechSO*> nodes_;         // load order, one record per id
  std::map<int, const TechSO*> byId_;
  std::vector<const TechSO*> roots_;         // in no node's dependors
  std::map<int, std::vector<int>> children_;  // dependors that are safe to walk
};

}  // namespace game
