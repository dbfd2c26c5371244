#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/content/CategorySO.h"
#include "game/content/ContentFault.h"
#include "game/content/RecordCatalogue.h"

namespace game {

// The build-menu categories, in load order and in ascending id order.
class CategoryInfo {
 public:
  // Only ids taken from this catalogue are passed; an unknown id gives
  // null rather than a crash.
  static const CategorySO* GetCategoryInfo(int id);
  static const std::vector<const CategorySO*>& GetAllCategories();
  static const std::vector<const CategorySO*>& GetSortedCategories();

  // Loading only: the catalogue takes the record and files it under its id.
  static void SetCategory(std::unique_ptr<const CategorySO> category);
  // Inserts before the first category with a greater id, so equal ids keep
  // their load order.
  static void AddToSorted(const CategorySO* category);
  static const ContentFaults& GetLoadFaults();
};

struct CategoryCatalogue : RecordCatalogue<CategorySO> {
  const std::unordered_map<int, const CategorySO*>& categories = Map();
  const std::vector<const CategorySO*>& allCategories = LoadOrder();
  std::vector<const CategorySO*> sortedCategories;
};

}  // namespace game
