#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/content/CategorySO.h"
#include "game/content/ContentFault.h"

namespace game {

using CategoryRef = std::shared_ptr<const CategorySO>;

// The build-menu categories, in load order and in ascending id order.
class CategoryInfo {
 public:
  // Only ids taken from this catalogue are passed; an unknown id gives
  // null rather than a crash.
  static CategoryRef GetCategoryInfo(int id);
  static const std::vector<CategoryRef>& GetAllCategories();
  static const std::vector<CategoryRef>& GetSortedCategories();

  // Loading only.
  static void SetCategory(const CategoryRef& category);
  // Inserts before the first category with a greater id, so equal ids keep
  // their load order.
  static void AddToSorted(const CategoryRef& category);
  static const ContentFaults& GetLoadFaults();
};

struct CategoryCatalogue {
  bool loaded = false;
  std::unordered_map<int, CategoryRef> categories;
  std::vector<CategoryRef> allCategories;
  std::vector<CategoryRef> sortedCategories;
  ContentFaults faults;
};

}  // namespace game
