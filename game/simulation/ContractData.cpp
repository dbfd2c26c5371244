/*
 * Grows a contract's item list and its value together; an id without item info is still listed but
 * adds nothing to the value.
 */
#include "game/simulation/ContractData.h"

#include <cmath>

#include "game/content/ItemInfo.h"

namespace game {

void ContractData::AddToRequiredItems(int id, double amount) {
  const double whole = amount >= 1 ? std::floor(amount) : std::ceil(amount);
  requiredItems.emplace_back(id, whole);
  HandleValue(id, whole);
}

void ContractData::HandleValue(int id, double amount) {
  if (auto item = ItemInfo::GetItemInfo(id)) value += item->GetValue() * amount;
}

}  // namespace game
