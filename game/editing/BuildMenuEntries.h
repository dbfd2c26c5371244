#pragma once
#include <string>
#include <vector>

namespace game {

// One entry of a build-menu page: a building family (the buildings that
// share a base name) with its ids in ascending tier order. A building of
// tier 0 has no tiers and always stands alone in its entry.
struct FamilyEntry {
  std::string baseName;
  std::vector<int> ids;
};
using FamilyEntries = std::vector<FamilyEntry>;

// The entries of one category, from its building ids in menu order: a
// tiered building joins the first entry of its family, at its tier's
// place (equal tiers keep their menu order). Ids without a record are
// left out.
FamilyEntries MakeFamilyEntries(const std::vector<int>& buildingsInCategory);

// The first entry whose base name is `name`, or -1.
int GetTierIndex(const FamilyEntries& entries, const std::string& name);

// The tier an entry shows first: the last of the leading run of ids whose
// records are unlocked from the start (0 when that run is empty).
int GetHighestUnlockedTierIndex(const FamilyEntry& entry);

// The position after `tier` in the entry, back to 0 after the last.
int NextTierPosition(const FamilyEntry& entry, int tier);

// Where category number `index` (in ascending id order) sits on the
// category page: two categories a row.
struct CategorySlot {
  int row = 0;
  int half = 0;
};
inline CategorySlot SlotOfCategory(int index) { return {index / 2, index % 2}; }

}  // namespace game
