/*
 * Holds one build-menu category as plain data: its id, its record name and the ids of its
 * buildings, with the picture looked up on request.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace game {

// One page of the build menu.
class CategorySO {
 public:
  int GetId() const { return id; }
  const std::vector<int>& GetBuildingsInCategory() const { return buildingsInCategory; }
  const std::string& GetName() const { return recordName; }
  engine::SpriteRef GetSprite() const;

  std::string recordName;
  int id = -1;
  std::vector<int> buildingsInCategory;
};

}  // namespace game
