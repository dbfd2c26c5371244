/*
 * Keeps the session's build-menu categories in two lists, one in load order and one by id. The
 * accessors go through Catalogue(), which reads the folder on first use and passes each parsed
 * record to FileCategory.
 */
#include "game/content/CategoryInfo.h"

#include <algorithm>

#include "game/content/LoadedCatalogue.h"
#include "game/content/RecordParsers.h"

namespace game {

namespace {

void FileCategory(CategoryCatalogue& catalogue, const CategorySO* category) {
  catalogue.File(category);
  CategoryInfo::AddToSorted(category);
}

CategoryCatalogue& Catalogue() {
  return LoadedCatalogue<CategoryCatalogue>(Session::Current(), RecordFolders::Categories, ParseCategory,
                                            FileCategory);
}

}  // namespace

const CategorySO* CategoryInfo::GetCategoryInfo(int id) { return Catalogue().Get(id); }

const std::vector<const CategorySO*>& CategoryInfo::GetAllCategories() { return Catalogue().allCategories; }
const std::vector<const CategorySO*>& CategoryInfo::GetSortedCategories() { return Catalogue().sortedCategories; }

void CategoryInfo::SetCategory(std::unique_ptr<const CategorySO> category) {
  Catalogue().Set(std::move(category));
}

// Takes the catalogue straight from the session and not through Catalogue(), because FileCategory
// calls this from inside the load that Catalogue() starts.
void CategoryInfo::AddToSorted(const CategorySO* category) {
  auto& sorted = Session::Current().Get<CategoryCatalogue>().sortedCategories;
  auto greater = std::find_if(sorted.begin(), sorted.end(),
                              [&](const CategorySO* other) { return other->GetId() > category->GetId(); });
  // With ids 1, 4 and 7, a 5 goes before the 7; a 9 finds no greater id and goes at the end.
  sorted.insert(greater, category);
}

const ContentFaults& CategoryInfo::GetLoadFaults() { return Catalogue().GetLoadFaults(); }

}  // namespace game
