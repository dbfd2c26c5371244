#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/content/BuildingSO.h"
#include "game/content/CategorySO.h"
#include "game/content/ItemSO.h"
#include "game/content/RecipeCategorySO.h"
#include "game/content/RecipeSO.h"
#include "game/content/TechSO.h"

namespace game {

// One record from its parsed JSON object and its record name. Each throws
// RecordError naming the field at fault; the checks here are the ones a
// single record can answer on its own (sizes, positive times, known item
// classes, parallel lists). Checks across records live in ContentCheck.
std::unique_ptr<BuildingSO> ParseBuilding(const nlohmann::json& object, const std::string& recordName);
std::unique_ptr<CategorySO> ParseCategory(const nlohmann::json& object, const std::string& recordName);
std::unique_ptr<ItemSO> ParseItem(const nlohmann::json& object, const std::string& recordName);
std::unique_ptr<RecipeSO> ParseRecipe(const nlohmann::json& object, const std::string& recordName);
std::unique_ptr<RecipeCategorySO> ParseRecipeCategory(const nlohmann::json& object, const std::string& recordName);
std::unique_ptr<TechSO> ParseTech(const nlohmann::json& object, const std::string& recordName);

// The "kind" values of building files.
inline constexpr const char* kBuildingKinds[] = {"Conveyor", "Crafter", "Spawner", "Warehouse", "PowerPlant"};

// A footprint larger than this many tiles a side cannot be placed sensibly.
inline constexpr int kMaxBuildingSide = 8;

}  // namespace game
