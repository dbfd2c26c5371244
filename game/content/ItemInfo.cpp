/*
 * Serves the current session's item records; each accessor goes through Catalogue(), which reads
 * the item folder on first use.
 */
#include "game/content/ItemInfo.h"

#include "game/content/LoadedCatalogue.h"
#include "game/content/RecordParsers.h"

namespace game {

namespace {

// Passes no step per record, so the default applies and items are simply filed.
ItemCatalogue& Catalogue() {
  return LoadedCatalogue<ItemCatalogue>(Session::Current(), RecordFolders::Items, ParseItem);
}

}  // namespace

const ItemSO* ItemInfo::GetItemInfo(int id) { return Catalogue().Get(id); }

const std::vector<const ItemSO*>& ItemInfo::GetAllItems() { return Catalogue().itemSOs; }

void ItemInfo::SetItem(std::unique_ptr<const ItemSO> item) {
  Catalogue().Set(std::move(item));
}

const ContentFaults& ItemInfo::GetLoadFaults() { return Catalogue().GetLoadFaults(); }

}  // namespace game
