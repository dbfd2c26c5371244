#include "game/content/ItemInfo.h"

#include "game/content/RecordFolder.h"
#include "game/content/RecordParsers.h"
#include "game/core/Session.h"

namespace game {

namespace {

ItemCatalogue& Catalogue() {
  auto& catalogue = Session::Current().Get<ItemCatalogue>();
  if (!catalogue.loaded) {
    catalogue.loaded = true;
    catalogue.faults = ReadRecordFolder(Session::Current().content, RecordFolders::Items,
                                        [&](const nlohmann::json& object, const std::string& name) {
                                          catalogue.itemSOs.push_back(ParseItem(object, name));
                                        });
    for (const auto& item : catalogue.itemSOs) ItemInfo::SetItem(item);
  }
  return catalogue;
}

}  // namespace

ItemRef ItemInfo::GetItemInfo(int id) {
  auto& map = Catalogue().allItems;
  auto it = map.find(id);
  return it == map.end() ? nullptr : it->second;
}

const std::vector<ItemRef>& ItemInfo::GetAllItems() { return Catalogue().itemSOs; }

void ItemInfo::SetItem(const ItemRef& item) { Session::Current().Get<ItemCatalogue>().allItems[item->GetId()] = item; }

const ContentFaults& ItemInfo::GetLoadFaults() { return Catalogue().faults; }

}  // namespace game
