#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Sprite.h"

namespace game {

// The kind of a building, as GetBuildingType() reports it. The numbers are
// the building-type codes; None stands for a building id with no record.
enum class BuildingKind : int { None = -1, Conveyor = 0, Crafter = 1, Spawner = 2, Warehouse = 3, PowerPlant = 4 };

// The authored definition of one building. Read-only after loading; the
// building catalogue owns it and everyone else refers to it by id.
class BuildingSO {
 public:
  virtual ~BuildingSO() = default;
  virtual BuildingKind GetBuildingType() const = 0;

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
  bool IsSplitter() const { return GetBuildingType() == BuildingKind::Conveyor && baseName == "Splitter"; }

  // The record as its subtype, or null when it is of another kind.
  template <typename Subtype>
  const Subtype* As() const {
    return GetBuildingType() == Subtype::kKind ? static_cast<const Subtype*>(this) : nullptr;
  }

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
  static constexpr BuildingKind kKind = BuildingKind::Conveyor;
  BuildingKind GetBuildingType() const override { return kKind; }
  float GetItemsPerSecond() const { return itemsPerSecond; }
  float itemsPerSecond = 0;
};

class CrafterSO : public BuildingSO {
 public:
  static constexpr BuildingKind kKind = BuildingKind::Crafter;
  BuildingKind GetBuildingType() const override { return kKind; }
  const std::vector<int>& GetCategoryIds() const { return categoryIds; }
  std::vector<int> categoryIds;
};

class SpawnerSO : public BuildingSO {
 public:
  static constexpr BuildingKind kKind = BuildingKind::Spawner;
  BuildingKind GetBuildingType() const override { return kKind; }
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
  static constexpr BuildingKind kKind = BuildingKind::Warehouse;
  BuildingKind GetBuildingType() const override { return kKind; }
};

class PowerPlantSO : public BuildingSO {
 public:
  static constexpr BuildingKind kKind = BuildingKind::PowerPlant;
  BuildingKind GetBuildingType() const override { return kKind; }
  const std::vector<int>& GetRecipeIds() const { return recipeIds; }
  std::vector<int> recipeIds;
};

}  // namespace game
