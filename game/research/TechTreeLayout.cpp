#include "game/research/TechTreeLayout.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace game {

TechTreeLayout::TechTreeLayout(const std::vector<const TechSO*>& nodes) {
  for (const TechSO* node : nodes) {
    if (node != nullptr && byId_.emplace(node->GetId(), node).second) nodes_.push_back(node);
  }
  std::set<int> opened;
  for (const TechSO* node : nodes_) opened.insert(node->GetDependors().begin(), node->GetDependors().end());
  for (const TechSO* node : nodes_) {
    if (opened.count(node->GetId()) == 0) roots_.push_back(node);
  }
  // Walk down from the roots once; a dependor that is still on the walk
  // would close a loop, so that link is not followed.
  std::set<int> onWalk;
  std::function<void(const TechSO&)> walk = [&](const TechSO& node) {
    onWalk.insert(node.GetId());
    std::vector<int>& children = children_[node.GetId()];
    for (int id : node.GetDependors()) {
      const TechSO* child = Find(id);
      if (child == nullptr || onWalk.count(id) > 0) continue;
      children.push_back(id);
      if (children_.count(id) == 0) walk(*child);
    }
    onWalk.erase(node.GetId());
  };
  for (const TechSO* root : roots_) {
    if (children_.count(root->GetId()) == 0) walk(*root);
  }
}

void TechTreeLayout::ComputeLayout() {
  layout.assign(1, {});
  deepestDepth.clear();
  resolved.clear();
  spacedOut.clear();

  for (const TechSO* root : roots_) SetUpLayout(0, *root);

  overAllRow = 0;
  for (const TechSO* root : roots_) {
    const int row = overAllRow;
    OrganizeLayout(0, *root, row);
    overAllRow = std::max(overAllRow, row + 1);
  }

  // Leaves from the top row down; a leaf no root leads to has no row.
  std::vector<std::pair<const TechSO*, int>> leaves;
  for (const TechSO* node : nodes_) {
    if (node->GetDependors().empty() && GetRow(node->GetId()) >= 0) leaves.emplace_back(node, GetRow(node->GetId()));
  }
  for (std::size_t i = 0; i + 1 < leaves.size(); ++i) {
    for (std::size_t j = i + 1; j < leaves.size(); ++j) {
      if (leaves[j].second < leaves[i].second) std::swap(leaves[i], leaves[j]);
    }
  }
  // Each leaf's row is read when its turn comes: earlier leaves may have
  // moved it.
  for (const auto& leaf : leaves) {
    SpaceOutLayout(GetColumn(leaf.first->GetId()), *leaf.first, GetRow(leaf.first->GetId()));
  }
}

int TechTreeLayout::GetCell(int column, int row) const {
  if (column < 0 || column >= GetColumnCount() || row < 0) return kEmptyCell;
  const std::vector<int>& cells = layout[column];
  return row < static_cast<int>(cells.size()) ? cells[row] : kEmptyCell;
}

int TechTreeLayout::GetColumn(int id) const {
  auto depth = deepestDepth.find(id);
  return depth == deepestDepth.end() ? -1 : depth->second;
}

int TechTreeLayout::GetRow(int id) const { return FindRow(GetColumn(id), id); }

int TechTreeLayout::GetLongestColumn() const {
  std::size_t longest = 0;
  for (const auto& cells : layout) longest = std::max(longest, cells.size());
  return static_cast<int>(longest);
}

void TechTreeLayout::SetUpLayout(int depth, const TechSO& node) {
  while (GetColumnCount() <= depth) layout.emplace_back();
  auto [known, first] = deepestDepth.try_emplace(node.GetId(), depth);
  // A node already this deep or deeper has had its chains walked from
  // there, and they can only have gone deeper than this walk would.
  if (!first && known->second >= depth) return;
  known->second = depth;
  for (int child : Children(node.GetId())) SetUpLayout(depth + 1, *Find(child));
}

void TechTreeLayout::OrganizeLayout(int depth, const TechSO& node, int row) {
  PadColumn(depth, row);
  const int id = node.GetId();
  if (resolved.insert(id).second) {
    const int deepest = std::max(GetColumn(id), depth);  // no depth yet: stays where reached
    if (deepest == depth) {
      SetCell(depth, row, id);
    } else {
      // Drawn in its deepest column, its row marked as crossed on the way.
      for (int column = depth; column < deepest; ++column) SetCell(column, row, kPassThroughCell);
      SetCell(deepest, row, id);
    }
  }
  // A node reached again through another parent walks its subtree again:
  // nothing is placed twice, but the search below may pad columns and
  // push overAllRow down.
  int skipped = 0;
  const std::vector<int> children = OrderChildren(node);
  for (std::size_t j = 0; j < children.size(); ++j) {
    const TechSO& child = *Find(children[j]);
    int childRow = row + static_cast<int>(j) + skipped;
    while (RowTaken(depth + 1, child, childRow)) {
      ++skipped;
      childRow = row + static_cast<int>(j) + skipped;
    }
    OrganizeLayout(depth + 1, child, childRow);
    overAllRow = std::max(overAllRow, childRow + 1);
  }
}

// A row is taken when the child's cell in the next column holds anything.
// A child drawn further right also writes the cells between, up to its own:
// a row where one of those holds another node is taken as well, or that
// node would be written over and vanish from the tree.
bool TechTreeLayout::RowTaken(int column, const TechSO& child, int row) const {
  if (GetCell(column, row) != kEmptyCell) return true;
  if (resolved.count(child.GetId()) > 0) return false;  // places nothing
  for (int further = column + 1; further <= GetColumn(child.GetId()); ++further) {
    if (GetCell(further, row) >= 0) return true;
  }
  return false;
}

int TechTreeLayout::GetDependencyWeight(int id) const {
  const TechSO* node = Find(id);
  if (node == nullptr || node->GetDependencies().size() < 2) return 1;
  int weight = 0;
  for (std::size_t i = 1; i < node->GetDependencies().size(); ++i) {
    weight += resolved.count(node->GetDependencies()[i]) > 0 ? 1 : -1;
  }
  return weight;
}

// The first child never moves. Each later child is swapped with the first
// child after the front that weighs less than it, and then the next one is
// looked at; this is no full sort, and the order it leaves is the order.
std::vector<int> TechTreeLayout::OrderChildren(const TechSO& node) const {
  std::vector<int> order = Children(node.GetId());
  if (order.size() < 2) return order;
  std::map<int, int> weights;
  for (int child : order) weights.try_emplace(child, GetDependencyWeight(child));
  for (std::size_t i = 1; i < order.size(); ++i) {
    for (std::size_t k = 1; k < order.size(); ++k) {
      if (weights[order[i]] > weights[order[k]]) {
        std::swap(order[i], order[k]);
        break;
      }
    }
  }
  return order;
}

void TechTreeLayout::SpaceOutLayout(int depth, const TechSO& node, int row) {
  const TechSO* child = &node;
  while (true) {
    spacedOut.insert(child->GetId());
    const TechSO* parent = FirstChildParent(*child);
    if (parent == nullptr || depth - 1 < 0 || spacedOut.count(parent->GetId()) > 0) return;
    const int parentColumn = depth - 1;
    const int parentRow = FindRow(parentColumn, parent->GetId());
    if (parentRow < 0) return;  // drawn further left, past a pass-through
    if (row > parentRow) {
      // The parent steps down to its child, opening a row under it in its
      // own column and every column to the left where the next cell is used.
      for (int step = 0; step < row - parentRow; ++step) {
        const int current = FindRow(parentColumn, parent->GetId());
        if (GetCell(parentColumn, current + 1) != kEmptyCell) {
          for (int column = 0; column <= parentColumn; ++column) InsertEmptyCell(column, current + 1);
        }
        SetCell(parentColumn, current, kEmptyCell);
        SetCell(parentColumn, current + 1, parent->GetId());
      }
    } else if (row < parentRow) {
      // The child steps down to its parent, pushing down its own column and
      // every column to the right where the next cell is used.
      for (int step = 0; step < parentRow - row; ++step) {
        const int current = FindRow(depth, child->GetId());
        if (current < 0) return;  // not in this column: nothing to move
        if (GetCell(depth, current + 1) == kEmptyCell) {
          SetCell(depth, current, kEmptyCell);
          SetCell(depth, current + 1, child->GetId());
        } else {
          for (int column = depth; column < GetColumnCount(); ++column) InsertEmptyCell(column, current);
        }
      }
    }
    depth = parentColumn;
    child = parent;
    row = FindRow(parentColumn, parent->GetId());
  }
}

const TechSO* TechTreeLayout::FirstChildParent(const TechSO& node) const {
  for (int id : node.GetDependencies()) {
    const TechSO* parent = Find(id);
    if (parent != nullptr && !parent->GetDependors().empty() && parent->GetDependors().front() == node.GetId()) {
      return parent;
    }
  }
  return nullptr;
}

const TechSO* TechTreeLayout::Find(int id) const {
  auto node = byId_.find(id);
  return node == byId_.end() ? nullptr : node->second;
}

const std::vector<int>& TechTreeLayout::Children(int id) const {
  static const std::vector<int> none;
  auto children = children_.find(id);
  return children == children_.end() ? none : children->second;
}

int TechTreeLayout::FindRow(int column, int id) const {
  if (column < 0 || column >= GetColumnCount()) return -1;
  const std::vector<int>& cells = layout[column];
  auto cell = std::find(cells.begin(), cells.end(), id);
  return cell == cells.end() ? -1 : static_cast<int>(cell - cells.begin());
}

void TechTreeLayout::PadColumn(int column, int row) {
  if (GetColumnCount() <= column) layout.resize(column + 1);
  std::vector<int>& cells = layout[column];
  if (static_cast<int>(cells.size()) <= row) cells.resize(row + 1, kEmptyCell);
}

void TechTreeLayout::SetCell(int column, int row, int value) {
  PadColumn(column, row);
  layout[column][row] = value;
}

// Everything from the row down moves one row lower; a column that ends
// above the row is first padded up to it.
void TechTreeLayout::InsertEmptyCell(int column, int row) {
  std::vector<int>& cells = layout[column];
  if (static_cast<int>(cells.size()) < row) cells.resize(row, kEmptyCell);
  cells.insert(cells.begin() + row, kEmptyCell);
}

}  // namespace game
