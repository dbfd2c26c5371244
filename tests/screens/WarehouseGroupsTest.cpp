/*
 * Checks how warehouse page buttons and item types map to shared group numbers, and what the
 * get-more offer is worth. The mapping tests pass plain strings and need no game. The content and
 * offer tests run on the game EditTest sets up, since they read the loaded items and the contracts
 * in DataHandler.
 */
#include <gtest/gtest.h>

#include "../editing/EditFixture.h"
#include "game/content/ItemInfo.h"
#include "game/screens/WarehouseGroups.h"

namespace game {
namespace {

// The buttons and the items spell two groups differently.
TEST(WarehouseGroups, ButtonNamesAndItemTypesMeetInTheSameGroup) {
  struct Case {
    const char* button;
    const char* itemType;
    int group;
  };
  const Case cases[] = {
      {"Raw", "Raw", WarehouseGroup::kRaw},
      {"Refined", "Refined", WarehouseGroup::kRefined},
      {"Components", "Component", WarehouseGroup::kComponents},
      {"Finished", "Final", WarehouseGroup::kFinished},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetActiveMenuNum(c.button), c.group) << c.button;
    EXPECT_EQ(GetGroupOfItemType(c.itemType), c.group) << c.itemType;
  }
}

// Both lookups match the whole string exactly: a different case, a trailing space or the other
// side's plural gives kNone, not a near match.
TEST(WarehouseGroups, TheOtherSpellingBelongsToNoGroup) {
  for (const char* name : {"Component", "Final", "raw", "", "Finished Products"}) {
    EXPECT_EQ(GetActiveMenuNum(name), WarehouseGroup::kNone) << name;
  }
  for (const char* type : {"Components", "Finished", "Refined ", "Other"}) {
    EXPECT_EQ(GetGroupOfItemType(type), WarehouseGroup::kNone) << type;
  }
}

class WarehouseContentTest : public EditTest {};

// Every item of the content is listed, once, on the page of its type.
TEST_F(WarehouseContentTest, EveryItemIsOnThePageOfItsType) {
  // The total catches what the type check in the loop cannot: an item whose type maps to no group
  // would be on no page and leave the sum short.
  std::size_t listed = 0;
  for (int group : {WarehouseGroup::kRaw, WarehouseGroup::kRefined, WarehouseGroup::kComponents,
                    WarehouseGroup::kFinished}) {
    const std::vector<const ItemSO*> items = GetItemsOfGroup(group);
    EXPECT_FALSE(items.empty()) << group;
    for (const ItemSO* item : items) EXPECT_EQ(GetGroupOfItemType(item->GetItemType()), group) << item->GetName();
    listed += items.size();
  }
  EXPECT_EQ(listed, ItemInfo::GetAllItems().size());
  EXPECT_TRUE(GetItemsOfGroup(WarehouseGroup::kNone).empty());
}

TEST_F(WarehouseContentTest, TheGetMoreValueCountsCompletedContractsToo) {
  DataHandler& data = *DataHandler::Instance();
  // Only the two contracts added below may count: 600 + 400 = 1000, with the 50 and 20 left out of
  // the sum.
  data.contractData.clear();
  data.contractData.emplace_back(std::vector<ContractData::RequiredItem>{}, 50, 600);
  data.contractData.emplace_back(std::vector<ContractData::RequiredItem>{}, 20, 400);
  data.contractData.back().SetCompleted();
  EXPECT_DOUBLE_EQ(GetContractValue(data), 1000);

  // 0.2 is a single-precision factor slightly above 0.2: 200.000003 / 10 rounds up.
  ItemSO item;
  item.value = 10;
  EXPECT_DOUBLE_EQ(GetGetMoreOffer(data, item), 21);

  data.contractData.clear();
  EXPECT_DOUBLE_EQ(GetContractValue(data), 0);
}

}  // namespace
}  // namespace game
