#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/content/ContentFault.h"
#include "game/content/ItemSO.h"
#include "game/content/RecordCatalogue.h"

namespace game {

class ItemInfo {
 public:
  static const ItemSO* GetItemInfo(int id);  // null if no record has the id
  static const std::vector<const ItemSO*>& GetAllItems();
  // Loading only: the catalogue takes the record and files it under its id.
  static void SetItem(std::unique_ptr<const ItemSO> item);
  static const ContentFaults& GetLoadFaults();
};

struct ItemCatalogue : RecordCatalogue<ItemSO> {
  const std::unordered_map<int, const ItemSO*>& allItems = Map();
  const std::vector<const ItemSO*>& itemSOs = LoadOrder();
};

}  // namespace game
