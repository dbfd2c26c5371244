#pragma once
#include <string_view>
#include <vector>

namespace game {

class DataHandler;
class ItemSO;

// The warehouse's four item groups, in the order of its pages.
namespace WarehouseGroup {
inline constexpr int kNone = -1;
inline constexpr int kRaw = 0;
inline constexpr int kRefined = 1;
inline constexpr int kComponents = 2;
inline constexpr int kFinished = 3;
}  // namespace WarehouseGroup

// The group a group button opens, from the button's name: "Raw",
// "Refined", "Components", "Finished"; kNone for any other name. The
// buttons say "Components" and "Finished" where the items say "Component"
// and "Final".
int GetActiveMenuNum(std::string_view buttonName);
// The group an item is listed in, from its type: "Raw", "Refined",
// "Component", "Final"; kNone (not listed) for any other type.
int GetGroupOfItemType(std::string_view itemType);
// The items of a group, in the item catalogue's load order.
std::vector<const ItemSO*> GetItemsOfGroup(int group);

// The value of every current contract, completed ones included: what the
// get-more offer is sized by.
double GetContractValue(const DataHandler& data);
// How many of `item` the get-more advert offers: a share of the contracts'
// value in items of this value, rounded up.
double GetGetMoreOffer(const DataHandler& data, const ItemSO& item);

}  // namespace game
