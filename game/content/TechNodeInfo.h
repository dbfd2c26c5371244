#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/content/ContentFault.h"
#include "game/content/TechSO.h"

namespace game {

using TechRef = std::shared_ptr<const TechSO>;

// The research nodes. Nodes researched from the start are applied by the
// research screen, not here.
class TechNodeInfo {
 public:
  static TechRef GetTechNodeInfo(int id);  // null if no record has the id
  static const std::vector<TechRef>& GetAllNodes();
  static const ContentFaults& GetLoadFaults();
};

struct TechNodeCatalogue {
  bool loaded = false;
  std::unordered_map<int, TechRef> allTech;
  std::vector<TechRef> techNodes;
  ContentFaults faults;
};

}  // namespace game
