#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/ContentStore.h"
#include "game/content/ContentFault.h"

namespace game {

// Where each catalogue keeps its record files in the content store.
namespace RecordFolders {
inline constexpr const char* Buildings = "Buildings/BuildingSO";
inline constexpr const char* Categories = "Buildings/CategorySO";
inline constexpr const char* Items = "Items/ItemSO";
inline constexpr const char* Recipes = "Items/RecipeSO";
inline constexpr const char* RecipeCategories = "Items/RecipeCategorySO";
inline constexpr const char* TechNodes = "Research/TechTreeSO";
}  // namespace RecordFolders

inline constexpr const char* kRecordExtension = ".json";

// Reads every record file of a folder in name order and hands each parsed
// object with its record name (the file name) to `read`. A file that is not
// JSON, or for which `read` throws RecordError, becomes one fault naming
// the file and the field; the other files are still read.
ContentFaults ReadRecordFolder(const engine::ContentStore& store, std::string_view folder,
                               const std::function<void(const nlohmann::json&, const std::string&)>& read);

}  // namespace game
