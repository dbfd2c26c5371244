#include "game/simulation/ContractData.h"

#include "game/content/ItemInfo.h"

namespace game {

void ContractData::HandleValue(int id, double amount) {
  if (auto item = ItemInfo::GetItemInfo(id)) value += item->GetValue() * amount;
}

}  // namespace game
