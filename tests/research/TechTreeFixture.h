#pragma once
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/content/TechSO.h"
#include "game/research/TechTreeLayout.h"

namespace testing_support {

// One research node of a small tree written by name: the nodes it opens
// and, when the order matters, its prerequisites (otherwise they mirror
// the children, in load order).
struct TechLink {
  std::string name;
  std::vector<std::string> children;
  std::vector<std::string> parents = {};
};

// Research records made from names, in the order written; a child that has
// no line of its own is added as a leaf after them, in the order named.
// Ids are the positions in that order. A node named as a parent must have
// a line of its own.
class TechTree {
 public:
  explicit TechTree(const std::vector<TechLink>& links) {
    std::vector<TechLink> all = links;
    for (const auto& link : links) Name(link.name);
    for (const auto& link : links) {
      for (const auto& child : link.children) {
        if (ids_.count(child) == 0) all.push_back({child, {}});
        Name(child);
      }
    }
    records_.resize(all.size());
    for (const auto& link : all) {
      game::TechSO& record = records_[Id(link.name)];
      record.id = Id(link.name);
      record.recordName = link.name;
      for (const auto& child : link.children) record.dependors.push_back(Id(child));
      for (const auto& parent : link.parents) record.dependencies.push_back(Id(parent));
    }
    for (const auto& link : all) {
      for (const auto& child : link.children) {
        game::TechSO& record = records_[Id(child)];
        if (!Listed(all, child)) record.dependencies.push_back(Id(link.name));
      }
    }
  }

  std::vector<const game::TechSO*> Nodes() const {
    std::vector<const game::TechSO*> nodes;
    for (const auto& record : records_) nodes.push_back(&record);
    return nodes;
  }
  const game::TechSO& Node(const std::string& name) const { return records_.at(Id(name)); }
  int Id(const std::string& name) const { return ids_.at(name); }

  // Each column as its cells: node names, "." empty, "-" pass-through.
  std::vector<std::string> Columns(const game::TechTreeLayout& layout) const {
    std::vector<std::string> columns;
    for (const auto& cells : layout.layout) {
      std::ostringstream text;
      for (std::size_t row = 0; row < cells.size(); ++row) {
        if (row > 0) text << ' ';
        const int cell = cells[row];
        if (cell == game::kEmptyCell) text << '.';
        else if (cell == game::kPassThroughCell) text << '-';
        else text << records_.at(cell).recordName;
      }
      columns.push_back(text.str());
    }
    return columns;
  }

 private:
  void Name(const std::string& name) { ids_.try_emplace(name, static_cast<int>(ids_.size())); }
  static bool Listed(const std::vector<TechLink>& all, const std::string& name) {
    for (const auto& link : all) {
      if (link.name == name) return !link.parents.empty();
    }
    return false;
  }

  std::map<std::string, int> ids_;
  std::vector<game::TechSO> records_;
};

}  // namespace testing_support
