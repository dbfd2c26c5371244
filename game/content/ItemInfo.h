#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/content/ContentFault.h"
#include "game/content/ItemSO.h"

namespace game {

using ItemRef = std::shared_ptr<const ItemSO>;

class ItemInfo {
 public:
  static ItemRef GetItemInfo(int id);  // null if no record has the id
  static const std::vector<ItemRef>& GetAllItems();
  static void SetItem(const ItemRef& item);  // loading only
  static const ContentFaults& GetLoadFaults();
};

struct ItemCatalogue {
  bool loaded = false;
  std::unordered_map<int, ItemRef> allItems;
  std::vector<ItemRef> itemSOs;
  ContentFaults faults;
};

}  // namespace game
