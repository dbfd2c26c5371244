/*
 * Sorts items into the warehouse's four groups and sizes the get-more offer. Button names and item
 * types share one lookup, which answers with a place in a list of four, so both lists must keep
 * the order of the WarehouseGroup constants.
 */
#include "game/screens/WarehouseGroups.h"

#include <array>
#include <utility>

#include "game/content/ItemInfo.h"
#include "game/simulation/BalanceVariables.h"
#include "game/simulation/DataHandler.h"

namespace game {

namespace {

int GroupOf(std::string_view name, const std::array<std::string_view, 4>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return WarehouseGroup::kNone;
}

}  // namespace

int GetActiveMenuNum(std::string_view buttonName) {
  return GroupOf(buttonName, {"Raw", "Refined", "Components", "Finished"});
}

int GetGroupOfItemType(std::string_view itemType) {
  // "Component" stands third here and gives 2, as "Components" does among the button names.
  return GroupOf(itemType, {ItemType::Raw, ItemType::Refined, ItemType::Component, ItemType::Final});
}

std::vector<const ItemSO*> GetItemsOfGroup(int group) {
  std::vector<const ItemSO*> items;
  // Items of an unlisted type also get kNone, so without this check they would all match.
  if (group == WarehouseGroup::kNone) return items;
  for (const ItemSO* item : ItemInfo::GetAllItems()) {
    if (GetGroupOfItemType(item->GetItemType()) == group) items.push_back(item);
  }
  return items;
}

double GetContractValue(const DataHandler& data) {
  double value = 0;
  for (const ContractData& contract : data.contractData) value += contract.GetValue();
  return value;
}

double GetGetMoreOffer(const DataHandler& data, const ItemSO& item) {
  return BalanceVariables::GetGetMoreRewardAmount(item.GetValue(), GetContractValue(data));
}

}  // namespace game
