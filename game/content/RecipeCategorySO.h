#pragma once
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace game {

// A group of recipes that research unlocks together ("SmeltingT2").
class RecipeCategorySO {
 public:
  int GetId() const { return id; }
  const std::vector<int>& GetRecipes() const { return recipes; }
  const std::string& GetCategoryName() const { return recordName; }
  bool IsDefaultUnlocked() const { return defaultUnlocked; }
  engine::SpriteRef GetSprite() const;

  std::string recordName;
  int id = -1;
  std::vector<int> recipes;
  bool defaultUnlocked = false;
};

}  // namespace game
