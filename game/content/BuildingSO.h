#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Sprite.h"

namespace game {

// Building-type codes reported by GetBuildingType(); -1 stands for a
// building id that has no record.
namespace BuildingType {
inline constexpr int None = -1;
inline constexpr int Conveyor = 0;
inline constexpr int Crafter = 1;
inline constexpr int Spawner = 2;
inline constexpr int Warehouse = 3;
inline constexpr int PowerPlant = 4;
}  // namespace BuildingType

// The authored definition of one building. Read-only after loading; the
// building catalogue owns it and everyone else refers to it by id.
class BuildingSO {
 public:
  virtual ~BuildingSO() = default;
  virtual int GetBuildingType() const = 0;

  int GetId() const { return id; }
  const std::string& GetBuildingName() const { return baseName; }
  int GetTierNum() const { return tier; }
  bool IsRotatable() const { return rotatable; }
  bool IsUnlocked() const { return unlocked; }
  double GetPower() const { return power; }
  int GetTileWidth() const { return width; }
  int GetTileHeight() const { return height; }
  int GetTileSize() const { return width * height; }
  const std::string& GetSpriteName() const { return recordName; }
  bool HasNotWorkingSprite() const { return hasNotWorkingSprite; }
  bool HasWorkingSprite() const { return hasWorkingSprite; }
  bool HasLackingInputSprite() const { return hasLackingInputSprite; }
  bool HasNoOutputRoomSprite() const { return hasNoOutputRoomSprite; }
  bool HasAlternateConveyor() const { return hasAlternateConveyor; }

  // A splitter is a conveyor whose family is called exactly "Splitter".
  bool IsSplitter() const { return GetBuildingType() == BuildingType::Conveyor && baseName == "Splitter"; }

  // Pictures, through the sprite catalogue. State -1 is the plain picture.
  engine::SpriteRef GetSprite(int subId) const { return GetSprite(subId, -1); }
  engine::SpriteRef GetSprite(int subId, int state) const;
  engine::SpriteRef GetEntireBuildingSprite() const;

  std::string recordName;  // the file name the record was stored under
  int id = -1;
  std::string baseName;
  int tier = 0;
  bool unlocked = false;
  double power = 0;
  int width = 1;
  int height = 1;
  bool rotatable = false;
  bool hasAlternateConveyor = false;
  bool hasNotWorkingSprite = false;
  bool hasWorkingSprite = false;
  bool hasLackingInputSprite = false;
  bool hasNoOutputRoomSprite = false;
};

class ConveyorSO : public BuildingSO {
 public:
  int GetBuildingType() const override { return BuildingType::Conveyor; }
  float GetItemsPerSecond() const { return itemsPerSecond; }
  float itemsPerSecond = 0;
};

class CrafterSO : public BuildingSO {
 public:
  int GetBuildingType() const override { return BuildingType::Crafter; }
  const std::vector<int>& GetCategoryIds() const { return categoryIds; }
  std::vector<int> categoryIds;
};

class SpawnerSO : public BuildingSO {
 public:
  int GetBuildingType() const override { return BuildingType::Spawner; }
  const std::vector<int>& GetItemIds() const { return itemIds; }
  float GetAmountProduced() const { return amountProduced; }
  float GetSecondsToProduce() const { return secondsToProduce; }
  bool IsMiner() const { return isMiner; }
  // Every item of a spawner comes at the same amount and cycle length, so
  // the item id does not matter.
  std::pair<double, double> GetAmountAndSecondsToProduce(int /*itemId*/) const {
    return {static_cast<double>(amountProduced), static_cast<double>(secondsToProduce)};
  }
  std::vector<int> itemIds;
  float amountProduced = 0;
  float secondsToProduce = 0;
  bool isMiner = false;
};

class WarehouseSO : public BuildingSO {
 public:
  int GetBuildingType() const override { return BuildingType::Warehouse; }
};

class PowerPlantSO : public BuildingSO {
 public:
  int GetBuildingType() const override { return BuildingType::PowerPlant; }
  const std::vector<int>& GetRecipeIds() const { return recipeIds; }
  std::vector<int> recipeIds;
};

}  // namespace game
