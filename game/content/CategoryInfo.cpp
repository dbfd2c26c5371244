#include "game/content/CategoryInfo.h"

#include <algorithm>

#include "game/content/RecordFolder.h"
#include "game/content/RecordParsers.h"
#include "game/core/Session.h"

namespace game {

namespace {

CategoryCatalogue& Catalogue() {
  auto& catalogue = Session::Current().Get<CategoryCatalogue>();
  if (!catalogue.loaded) {
    catalogue.loaded = true;
    catalogue.faults = ReadRecordFolder(Session::Current().content, RecordFolders::Categories,
                                        [&](const nlohmann::json& object, const std::string& name) {
                                          catalogue.allCategories.push_back(ParseCategory(object, name));
                                        });
    for (const auto& category : catalogue.allCategories) {
      CategoryInfo::SetCategory(category);
      CategoryInfo::AddToSorted(category);
    }
  }
  return catalogue;
}

}  // namespace

CategoryRef CategoryInfo::GetCategoryInfo(int id) {
  auto& map = Catalogue().categories;
  auto it = map.find(id);
  return it == map.end() ? nullptr : it->second;
}

const std::vector<CategoryRef>& CategoryInfo::GetAllCategories() { return Catalogue().allCategories; }
const std::vector<CategoryRef>& CategoryInfo::GetSortedCategories() { return Catalogue().sortedCategories; }

void CategoryInfo::SetCategory(const CategoryRef& category) {
  Session::Current().Get<CategoryCatalogue>().categories[category->GetId()] = category;
}

void CategoryInfo::AddToSorted(const CategoryRef& category) {
  auto& sorted = Session::Current().Get<CategoryCatalogue>().sortedCategories;
  auto greater = std::find_if(sorted.begin(), sorted.end(),
                              [&](const CategoryRef& other) { return other->GetId() > category->GetId(); });
  sorted.insert(greater, category);
}

const ContentFaults& CategoryInfo::GetLoadFaults() { return Catalogue().faults; }

}  // namespace game
