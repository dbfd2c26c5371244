#pragma once
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace game {

// One research node of the tech tree.
class TechSO {
 public:
  int GetId() const { return id; }
  const std::string& GetTechName() const { return recordName; }
  const std::string& GetDescription() const { return description; }
  double GetCost() const { return cost; }
  bool IsDefaultUnlocked() const { return defaultUnlocked; }
  const std::vector<int>& GetDependors() const { return dependors; }
  const std::vector<int>& GetDependencies() const { return dependencies; }
  engine::SpriteRef GetSprite() const;

  std::string recordName;  // the node's title
  int id = -1;
  std::string description;
  double cost = 0;
  bool defaultUnlocked = false;
  std::vector<int> dependors;     // nodes that need this one
  std::vector<int> dependencies;  // nodes this one needs
};

}  // namespace game
