#pragma once
#include <unordered_map>
#include <vector>

#include "game/content/ContentFault.h"
#include "game/content/RecordCatalogue.h"
#include "game/content/TechSO.h"

namespace game {

// The research nodes. Nodes researched from the start are applied by the
// research screen, not here.
class TechNodeInfo {
 public:
  static const TechSO* GetTechNodeInfo(int id);  // null if no record has the id
  static const std::vector<const TechSO*>& GetAllNodes();
  static const ContentFaults& GetLoadFaults();
};

struct TechNodeCatalogue : RecordCatalogue<TechSO> {
  const std::unordered_map<int, const TechSO*>& allTech = Map();
  const std::vector<const TechSO*>& techNodes = LoadOrder();
};

}  // namespace game
