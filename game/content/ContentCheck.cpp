/*
 * Cross-checks the loaded content catalogues against each other and gathers every contradiction as
 * a fault naming the file, the field and the reason. Each check appends to a fault list and
 * carries on, so one run reports many mistakes at once; the loop search in the research tree is
 * the exception and stops at its first find. The checks read the catalogues and change none of
 * their records. CheckContent is the widest entry: it runs CheckRules, which joins the load faults
 * with the record, research and recipe tier checks, and then adds the picture faults. Because
 * references are stored as plain ids, a missing target is reported once by an id check, and the
 * other steps skip it quietly.
 */
#include "game/content/ContentCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "game/content/BuildingInfo.h"
#include "game/content/CategoryInfo.h"
#include "game/content/ItemInfo.h"
#include "game/content/RecipeCategoryInfo.h"
#include "game/content/RecipeInfo.h"
#include "game/content/RecordFolder.h"
#include "game/content/TechNodeInfo.h"
#include "game/content/ResearchEffectTable.h"

namespace game {

namespace {

// Rebuilds the path from the record's name, which works because records are named after their
// files, without the extension.
std::string FileOf(const char* folder, const std::string& recordName) {
  return std::string(folder) + "/" + recordName + kRecordExtension;
}
// One overload per record type lets CheckUniqueIds call FileOf on whatever kind of record it is
// given.
std::string FileOf(const BuildingSO& b) { return FileOf(RecordFolders::Buildings, b.GetSpriteName()); }
std::string FileOf(const CategorySO& c) { return FileOf(RecordFolders::Categories, c.GetName()); }
std::string FileOf(const ItemSO& i) { return FileOf(RecordFolders::Items, i.GetName()); }
std::string FileOf(const RecipeSO& r) { return FileOf(RecordFolders::Recipes, r.GetName()); }
std::string FileOf(const RecipeCategorySO& c) { return FileOf(RecordFolders::RecipeCategories, c.GetCategoryName()); }
std::string FileOf(const TechSO& t) { return FileOf(RecordFolders::TechNodes, t.GetTechName()); }

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Ref is any pointer-like handle to a record with GetId() and a FileOf overload; nameOf supplies
// the name shown in the message.
template <typename Ref, typename NameOf>
void CheckUniqueIds(const std::vector<Ref>& records, const char* kind, NameOf nameOf, ContentFaults& faults) {
  std::map<int, std::string> firstName;
  for (const auto& r : records) {
    // emplace leaves an existing entry alone, so the map keeps the first holder of an id. Three
    // records with id 5 give two faults, on the second and the third, both naming the first.
    auto [it, fresh] = firstName.emplace(r->GetId(), nameOf(*r));
    if (!fresh) {
      faults.push_back({FileOf(*r), "id",
                        "id " + std::to_string(r->GetId()) + " is also used by " + Quote(it->second) + "; ids of " +
                            kind + " must be unique"});
    }
  }
}

// Each listed id must name a record; `what` says of what kind.
template <typename Lookup>
void CheckIds(const std::string& file, const char* field, const std::vector<int>& ids, Lookup lookup, const char* what,
              ContentFaults& faults) {
  // The index goes into the field name: ids {4, 99} with no record 99 give a fault on "recipes[1]"
  // when the field is "recipes". A bad id listed twice is reported at both places.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (!lookup(ids[i])) {
      faults.push_back({file, std::string(field) + "[" + std::to_string(i) + "]",
                        "no " + std::string(what) + " has id " + std::to_string(ids[i])});
    }
  }
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// How many belts a crafter of this many tiles takes in.
int MaxInputs(int tiles) { return 2 * static_cast<int>(std::ceil(std::sqrt(static_cast<float>(tiles)))); }

// Works in three steps: collect what the build menu offers, check each building by itself while
// sorting it into its family, then check each family's tiers once all members are known.
void CheckBuildings(ContentFaults& faults) {
  const auto& buildings = BuildingInfo::GetAllBuildings();
  CheckUniqueIds(buildings, "buildings", [](const BuildingSO& b) { return b.GetSpriteName(); }, faults);

  // Gathered up front so that the loop below can test each building without searching every
  // category again.
  std::set<int> inMenu;
  for (const auto& c : CategoryInfo::GetAllCategories()) {
    for (int id : c->GetBuildingsInCategory()) inMenu.insert(id);
  }
  // Both maps are ordered. The gap check further down depends on meeting the tiers in ascending
  // order.
  std::map<std::string, std::map<int, const BuildingSO*>> families;  // base name -> tier -> record
  for (const auto& b : buildings) {
    const std::string file = FileOf(*b);
    if (b->GetBuildingName() == "Splitter" && b->GetBuildingType() != BuildingKind::Conveyor) {
      faults.push_back({file, "baseName", "only a conveyor may be called \"Splitter\": the game would not treat it as one"});
    }
    if (!inMenu.count(b->GetId())) {
      faults.push_back({file, "id", "the building is in no build-menu category, so nobody can place it"});
    }
    // Buildings of tier 0 belong to no family and skip the tier rules.
    if (b->GetTierNum() > 0) {
      auto& tiers = families[b->GetBuildingName()];
      auto [it, fresh] = tiers.emplace(b->GetTierNum(), b);
      if (!fresh) {
        faults.push_back({file, "tier", "tier " + std::to_string(b->GetTierNum()) + " of " + Quote(b->GetBuildingName()) +
                                            " is also " + Quote(it->second->GetSpriteName())});
      } else if (it->second->GetBuildingType() != tiers.begin()->second->GetBuildingType()) {
        faults.push_back({file, "kind", "the tiers of " + Quote(b->GetBuildingName()) + " must all be the same kind of building"});
      }
    }
    // As() gives null unless the kind matches, so at most one branch runs. Conveyors and
    // warehouses hold no ids of other records and need no branch.
    if (auto* crafter = b->As<CrafterSO>()) {
      CheckIds(file, "categoryIds", crafter->GetCategoryIds(), RecipeCategoryInfo::GetRecipeCategoryInfo,
               "recipe category", faults);
    } else if (auto* spawner = b->As<SpawnerSO>()) {
      CheckIds(file, "itemIds", spawner->GetItemIds(), ItemInfo::GetItemInfo, "item", faults);
      // IsMiner() in the loop condition means other spawners may list items of any type.
      for (std::size_t i = 0; i < spawner->GetItemIds().size() && spawner->IsMiner(); ++i) {
        auto item = ItemInfo::GetItemInfo(spawner->GetItemIds()[i]);
        // A null item was already reported by CheckIds just above.
        if (item && item->GetItemType() != ItemType::Raw) {
          faults.push_back({file, "itemIds[" + std::to_string(i) + "]",
                            "a miner digs raw resources, but " + Quote(item->GetName()) + " is " + item->GetItemType()});
        }
      }
    } else if (auto* plant = b->As<PowerPlantSO>()) {
      CheckIds(file, "recipeIds", plant->GetRecipeIds(), RecipeInfo::GetRecipeInfo, "recipe", faults);
    }
  }
  // Tiers must start at 1 and rise by one. With tiers 1 and 3, tier 1 matches and expected becomes
  // 2; tier 3 then differs, so the fault lands on the tier 3 file and says tier 2 is missing.
  for (const auto& [name, tiers] : families) {
    int expected = 1;
    for (const auto& [tier, b] : tiers) {
      if (tier != expected) {
        faults.push_back({FileOf(*b), "tier", "the tiers of " + Quote(name) + " must run 1, 2, 3 without gaps; tier " +
                                                  std::to_string(expected) + " is missing"});
        // One fault per family. Going on with tiers 1, 3 and 4 would compare 4 with an expected 3
        // and call tier 3 missing although it exists.
        break;
      }
      ++expected;
    }
  }
}

// The counterpart of the menu test in CheckBuildings: there a building lacks a category, here a
// category lists a building that does not exist.
void CheckCategories(ContentFaults& faults) {
  CheckUniqueIds(CategoryInfo::GetAllCategories(), "build-menu categories", [](const CategorySO& c) { return c.GetName(); },
                 faults);
  for (const auto& c : CategoryInfo::GetAllCategories()) {
    CheckIds(FileOf(*c), "buildingsInCategory", c->GetBuildingsInCategory(), BuildingInfo::GetBuildingInfo, "building",
             faults);
  }
}

// Items and recipes are checked together with recipe categories, since a recipe reaches its
// crafters only through the categories that list it.
void CheckItemsAndRecipes(ContentFaults& faults) {
  CheckUniqueIds(ItemInfo::GetAllItems(), "items", [](const ItemSO& i) { return i.GetName(); }, faults);
  CheckUniqueIds(RecipeInfo::GetAllRecipes(), "recipes", [](const RecipeSO& r) { return r.GetName(); }, faults);
  CheckUniqueIds(RecipeCategoryInfo::GetAllRecipeCategories(), "recipe categories",
                 [](const RecipeCategorySO& c) { return c.GetCategoryName(); }, faults);

  for (const auto& r : RecipeInfo::GetAllRecipes()) {
    const std::string file = FileOf(*r);
    CheckIds(file, "inputItemIds", r->GetInputItemIds(), ItemInfo::GetItemInfo, "item", faults);
    CheckIds(file, "outputItemIds", r->GetOutputItemIds(), ItemInfo::GetItemInfo, "item", faults);
    auto categories = RecipeCategoryInfo::GetCategoriesForRecipe(r->GetId());
    if (categories.empty()) {
      faults.push_back({file, "id", "the recipe is in no recipe category, so no crafter can run it"});
    }
    // Every crafter that offers the recipe must take a belt per input.
    for (const auto& category : categories) {
      // Goes through every crafter of every category the recipe is in, because a player may pick
      // any of them. A crafter that offers two of the recipe's categories is therefore reported
      // twice.
      for (const auto& crafter : BuildingInfo::GetBuildingsThatContainCategory(category->GetId())) {
        // The limit is twice the rounded-up square root of the tile count: 1 tile gives 2, a 2 by
        // 3 building has 6 tiles, root 2.45, rounded up to 3, and gives 6, and a 3 by 3 building
        // also gives 6.
        const int most = MaxInputs(crafter->GetTileSize());
        if (static_cast<int>(r->GetInputItemIds().size()) > most) {
          faults.push_back({file, "inputItemIds",
                            "has " + std::to_string(r->GetInputItemIds().size()) + " inputs but " +
                                Quote(crafter->GetSpriteName()) + " takes at most " + std::to_string(most) + " belts"});
        }
      }
    }
  }
  // Covers the other direction: a category that lists a recipe which does not exist.
  for (const auto& c : RecipeCategoryInfo::GetAllRecipeCategories()) {
    CheckIds(FileOf(*c), "recipes", c->GetRecipes(), RecipeInfo::GetRecipeInfo, "recipe", faults);
  }
}

// The tree stores each link twice, as a dependor on the parent and a dependency on the child. This
// checks that both ends exist and agree, that there is a starting node, and that no path leads
// back to itself.
void CheckTechTree(ContentFaults& faults) {
  const auto& nodes = TechNodeInfo::GetAllNodes();
  CheckUniqueIds(nodes, "research nodes", [](const TechSO& t) { return t.GetTechName(); }, faults);
  bool anyRoot = false;
  for (const auto& t : nodes) {
    const std::string file = FileOf(*t);
    anyRoot = anyRoot || t->IsDefaultUnlocked();
    CheckIds(file, "dependors", t->GetDependors(), TechNodeInfo::GetTechNodeInfo, "research node", faults);
    CheckIds(file, "dependencies", t->GetDependencies(), TechNodeInfo::GetTechNodeInfo, "research node", faults);
    for (int child : t->GetDependors()) {
      auto other = TechNodeInfo::GetTechNodeInfo(child);
      // If node 3 lists 7 as a dependor, node 7 must list 3 as a dependency. The loop over
      // dependencies below tests the same link from the child's side, so an omission on either end
      // is found.
      if (other && !Contains(other->GetDependencies(), t->GetId())) {
        faults.push_back({file, "dependors", "lists node " + std::to_string(child) + " (" + Quote(other->GetTechName()) +
                                                 "), which does not list this node among its dependencies"});
      }
    }
    for (int parent : t->GetDependencies()) {
      auto other = TechNodeInfo::GetTechNodeInfo(parent);
      if (other && !Contains(other->GetDependors(), t->GetId())) {
        faults.push_back({file, "dependencies", "lists node " + std::to_string(parent) + " (" + Quote(other->GetTechName()) +
                                                    "), which does not list this node among its dependors"});
      }
    }
  }
  // An empty tree is let through, as a missing root means nothing there. The fault names the
  // folder because no single file is to blame.
  if (!nodes.empty() && !anyRoot) {
    faults.push_back({RecordFolders::TechNodes, "defaultUnlocked", "no research node is researched from the start"});
  }
  // Cycles: depth-first walk along dependors.
  std::map<int, int> mark;  // 1 on the walk, 2 done
  // Returns false once a loop is found, which unwinds the whole walk. It is a std::function so
  // that the lambda can call itself by name.
  std::function<bool(const TechSO&)> visit = [&](const TechSO& t) {
    mark[t.GetId()] = 1;
    for (int child : t.GetDependors()) {
      auto next = TechNodeInfo::GetTechNodeInfo(child);
      if (!next) continue;
      // Mark 1 means the child is on the path being walked, so this link closes a loop. With 1 to
      // 2 to 3 to 1, the fault is put on node 3 and names node 1. A child marked 2 was finished by
      // way of another parent, which is allowed.
      if (mark[child] == 1) {
        faults.push_back({FileOf(t), "dependors", "node " + std::to_string(child) + " leads back to this node: the tree has a loop"});
        return false;
      }
      // Reading mark[child] for a node not met before inserts 0, which stands for unvisited.
      if (mark[child] == 0 && !visit(*next)) return false;
    }
    mark[t.GetId()] = 2;
    return true;
  };
  for (const auto& t : nodes) {
    // The walk must end at the first loop: the nodes on its path keep mark 1, and a later walk
    // that reached them would report loops that are not there.
    if (mark[t->GetId()] == 0 && !visit(*t)) break;
  }
}

// Items a new player can make with what is unlocked from the start.
std::set<int> ItemsAvailableAtStart() {
  // Starts from what unlocked miners dig, then adds recipe outputs until nothing new turns up.
  std::set<int> have;
  std::set<int> categories;
  for (const auto& b : BuildingInfo::GetAllBuildings()) {
    if (!b->IsUnlocked()) continue;
    if (auto* s = b->As<SpawnerSO>(); s && s->IsMiner()) have.insert(s->GetItemIds().begin(), s->GetItemIds().end());
    if (auto* c = b->As<CrafterSO>()) {
      // A category counts only if an unlocked crafter offers it and it is itself unlocked by
      // default. Ids without a record are left out here, which is what lets the loop below use the
      // lookup's result without a null test.
      for (int id : c->GetCategoryIds()) {
        auto category = RecipeCategoryInfo::GetRecipeCategoryInfo(id);
        if (category && category->IsDefaultUnlocked()) categories.insert(id);
      }
    }
  }
  // Repeats until a full pass adds nothing, so the order of recipes does not matter. Holding item
  // 1, with a recipe 2 to 3 visited before a recipe 1 to 2, the first pass adds 2, the second adds
  // 3 and the third ends the loop. It must end, since the set only grows and the recipes have
  // finitely many outputs.
  for (bool grew = true; grew;) {
    grew = false;
    for (int id : categories) {
      for (int recipeId : RecipeCategoryInfo::GetRecipeCategoryInfo(id)->GetRecipes()) {
        auto recipe = RecipeInfo::GetRecipeInfo(recipeId);
        if (!recipe) continue;
        const auto& in = recipe->GetInputItemIds();
        // all_of is true for an empty list, so a recipe without inputs counts as available at
        // once.
        if (!std::all_of(in.begin(), in.end(), [&](int item) { return have.count(item) > 0; })) continue;
        // The insert has to stand left of ||. The other way round, once grew is true the remaining
        // outputs would never be inserted.
        for (int out : recipe->GetOutputItemIds()) grew = have.insert(out).second || grew;
      }
    }
  }
  return have;
}

void CheckEarlyItems(ContentFaults& faults) {
  auto have = ItemsAvailableAtStart();
  auto tutorial = ItemInfo::GetItemInfo(kTutorialItemId);
  if (!tutorial) {
    // The messages spell the item number out, so a change of kTutorialItemId needs these texts
    // changed too.
    faults.push_back({RecordFolders::Items, "id", "no item has id 2; the warehouse tutorial shows item 2"});
  } else if (!have.count(kTutorialItemId)) {
    faults.push_back({FileOf(*tutorial), "id", "item 2 is shown by the warehouse tutorial, so a new player must be able "
                                               "to make it with what is unlocked from the start"});
  }
  // The set can hold ids with no item record, because miner lists and recipe outputs enter it
  // untested; hence the null check.
  bool anyFinal = std::any_of(have.begin(), have.end(), [](int id) {
    auto item = ItemInfo::GetItemInfo(id);
    return item && item->GetItemType() == ItemType::Final;
  });
  if (!ItemInfo::GetAllItems().empty() && !anyFinal) {
    faults.push_back({RecordFolders::Items, "type", "no final product can be made from the start, so the first contracts would ask for nothing"});
  }
}

}  // namespace

// Runs no checks of its own: it joins the faults each catalogue kept from loading, in a fixed
// order.
ContentFaults CheckRecordFiles() {
  ContentFaults faults;
  for (const ContentFaults* part :
       {&BuildingInfo::GetLoadFaults(), &CategoryInfo::GetLoadFaults(), &ItemInfo::GetLoadFaults(),
        &RecipeInfo::GetLoadFaults(), &RecipeCategoryInfo::GetLoadFaults(), &TechNodeInfo::GetLoadFaults()}) {
    faults.insert(faults.end(), part->begin(), part->end());
  }
  return faults;
}

// The parts do not depend on each other; their order only sets the order of the faults.
ContentFaults CheckRecords() {
  ContentFaults faults;
  CheckBuildings(faults);
  CheckCategories(faults);
  CheckItemsAndRecipes(faults);
  CheckTechTree(faults);
  CheckEarlyItems(faults);
  return faults;
}

// Checks the research effect table against the records in both directions: first that each unlock
// names fitting content, then that all content is either unlocked by research or available from
// the start.
ContentFaults CheckResearchUnlocks() {
  ContentFaults faults;
  std::set<int> researchedBuildings, researchedCategories;
  // The upper bound is itself a node with unlocks, so it is included.
  for (int node = 0; node <= GetLastResearchNodeWithUnlocks(); ++node) {
    const auto& unlocks = GetResearchUnlocks(node);
    if (unlocks.empty()) continue;
    const std::string row = "research node " + std::to_string(node);
    if (!TechNodeInfo::GetTechNodeInfo(node)) {
      faults.push_back({RecordFolders::TechNodes, "id", "no research node has id " + std::to_string(node) + ", yet it unlocks content"});
    }
    // Carries the crafter from one unlock to the categories after it in the same row, so a row has
    // to list a crafter before its categories. It starts null for each row.
    const CrafterSO* lastCrafter = nullptr;
    // A row with one building follows the tier upgrade rules; any other row is treated as a
    // crafter arriving with its categories.
    const bool single = unlocks.size() == 1 && unlocks[0].kind == ResearchUnlock::Kind::Building;
    for (const auto& unlock : unlocks) {
      if (unlock.kind == ResearchUnlock::Kind::Building) {
        researchedBuildings.insert(unlock.id);
        auto b = BuildingInfo::GetBuildingInfo(unlock.id);
        if (!b) {
          faults.push_back({RecordFolders::Buildings, "id", "no building has id " + std::to_string(unlock.id) + ", which " + row + " unlocks"});
          // Cleared so that the categories that follow are not held against an earlier crafter of
          // the row.
          lastCrafter = nullptr;
          continue;
        }
        const std::string file = FileOf(*b);
        if (b->IsUnlocked()) {
          faults.push_back({file, "unlocked", row + " unlocks this building, so it must not be unlocked from the start"});
        }
        // Null for a building of another kind, which also turns off the category comparison for
        // the unlocks after it.
        lastCrafter = b->As<CrafterSO>();
        if (!single) {
          // Rows with several unlocks bring crafters with their categories.
          if (!lastCrafter) faults.push_back({file, "kind", row + " brings this building with recipe categories, so it must be a crafter"});
          continue;
        }
        // Single rows come in pairs: tier 2 of a family, then its tier 3.
        const int tier = b->GetTierNum();
        if (tier != 2 && tier != 3) {
          faults.push_back({file, "tier", row + " unlocks the next tier of a family, so this must be tier 2 or 3"});
          continue;
        }
        // Tier 2 on node 10 expects tier 3 on node 11, and tier 3 on node 11 looks back to node
        // 10. The partner can lie just outside the loop's range, for instance -1 for a tier 3 on
        // node 0, so GetResearchUnlocks has to accept such numbers.
        const int partnerNode = tier == 2 ? node + 1 : node - 1;
        const auto& partner = GetResearchUnlocks(partnerNode);
        auto other = partner.size() == 1 ? BuildingInfo::GetBuildingInfo(partner[0].id) : nullptr;
        // Each half of a pair tests the other, so two neighbouring rows with tiers 2 and 3 of
        // different families give two faults, one on each file.
        if (!other || other->GetBuildingName() != b->GetBuildingName() || other->GetTierNum() != (tier == 2 ? 3 : 2)) {
          faults.push_back({file, "tier", "research node " + std::to_string(partnerNode) + " must unlock tier " +
                                              std::to_string(tier == 2 ? 3 : 2) + " of " + Quote(b->GetBuildingName())});
        }
        // Research only brings tiers 2 and 3, so the family's tier 1 has to be there from the
        // start or the upgrade would have nothing to build on.
        bool hasFirstTier = false;
        for (const auto& candidate : BuildingInfo::GetAllBuildings()) {
          hasFirstTier = hasFirstTier || (candidate->GetBuildingName() == b->GetBuildingName() &&
                                          candidate->GetTierNum() == 1 && candidate->IsUnlocked());
        }
        if (!hasFirstTier) {
          faults.push_back({file, "baseName", Quote(b->GetBuildingName()) + " needs a tier 1 that is unlocked from the start"});
        }
      } else {
        researchedCategories.insert(unlock.id);
        auto c = RecipeCategoryInfo::GetRecipeCategoryInfo(unlock.id);
        if (!c) {
          faults.push_back({RecordFolders::RecipeCategories, "id",
                            "no recipe category has id " + std::to_string(unlock.id) + ", which " + row + " unlocks"});
          continue;
        }
        const std::string file = FileOf(*c);
        if (c->IsDefaultUnlocked()) {
          faults.push_back({file, "defaultUnlocked", row + " unlocks this category, so it must not be unlocked from the start"});
        }
        // Applies only when a crafter came earlier in this row; a category unlocked without one is
        // held only to the test below.
        if (lastCrafter && !Contains(lastCrafter->GetCategoryIds(), c->GetId())) {
          faults.push_back({FileOf(*lastCrafter), "categoryIds",
                            row + " brings this crafter with " + Quote(c->GetCategoryName()) + ", so it must offer it"});
        }
        // Wider than the test above: some crafter anywhere must offer the category.
        if (BuildingInfo::GetBuildingsThatContainCategory(c->GetId()).empty()) {
          faults.push_back({file, "id", "no crafter offers this category, so unlocking it gives nothing"});
        }
      }
    }
  }
  // The reverse direction, possible only now that every row has been read. Content that is neither
  // researched nor unlocked could never be obtained.
  for (const auto& b : BuildingInfo::GetAllBuildings()) {
    if (!researchedBuildings.count(b->GetId()) && !b->IsUnlocked()) {
      faults.push_back({FileOf(*b), "unlocked", "no research unlocks this building, so it must be unlocked from the start"});
    }
  }
  for (const auto& c : RecipeCategoryInfo::GetAllRecipeCategories()) {
    if (!researchedCategories.count(c->GetId()) && !c->IsDefaultUnlocked()) {
      faults.push_back({FileOf(*c), "defaultUnlocked", "no research unlocks this category, so it must be unlocked from the start"});
    }
  }
  return faults;
}

// Recipe tiers exist only in the names, so this splits each name into base and digit, compares the
// digit with the recipe's categories, and then checks each base for its three tiers.
ContentFaults CheckRecipeTiers() {
  ContentFaults faults;
  std::map<std::string, std::map<int, const RecipeSO*>> bases;  // base name -> tier -> recipe
  for (const auto& r : RecipeInfo::GetAllRecipes()) {
    const std::string& name = r->GetName();
    // back() must not be called on an empty string, so an empty name gets a character that fails
    // the digit test.
    const char digit = name.empty() ? '\0' : name.back();
    // The length test comes first because it guards the index size() - 2. The shortest name that
    // passes has one character before the space, such as "X 1".
    if (name.size() < 3 || name[name.size() - 2] != ' ' || digit < '1' || digit > '3') {
      faults.push_back({FileOf(*r), "", "a recipe is named \"<base> 1\", \"<base> 2\" or \"<base> 3\" by its tier"});
      continue;
    }
    const int tier = digit - '0';
    // Cuts off the space and the digit: "Gear 2" is filed under base "Gear" as tier 2.
    auto [it, fresh] = bases[name.substr(0, name.size() - 2)].emplace(tier, r);
    (void)it;
    (void)fresh;  // a second record of the same name cannot exist: names are file names
    for (const auto& c : RecipeCategoryInfo::GetCategoriesForRecipe(r->GetId())) {
      const std::string& cname = c->GetCategoryName();
      auto t = cname.rfind('T');
      // Matches only a T in the second to last place. In "Parts T2", 8 characters long, the T is
      // at index 6 and 6 + 2 is 8, so the last character must equal the recipe's digit. Other
      // category names are not compared. The npos test is needed because npos + 2 wraps round to 1
      // and would match a name of one character.
      if (t != std::string::npos && t + 2 == cname.size() && cname.back() != digit) {
        faults.push_back({FileOf(*r), "", "a tier " + std::to_string(tier) + " recipe belongs in a category ending in T" +
                                              std::to_string(tier) + ", not in " + Quote(cname)});
      }
    }
  }
  for (const auto& [base, tiers] : bases) {
    // The lowest tier present; a base enters the map together with a recipe, so there is always
    // one. It lends its file to faults about missing tiers and its outputs as the pattern for the
    // others.
    const RecipeSO* any = tiers.begin()->second;
    for (int tier = 1; tier <= 3; ++tier) {
      if (!tiers.count(tier)) {
        faults.push_back({FileOf(*any), "", "recipes come in three tiers; " + Quote(base + " " + std::to_string(tier)) + " is missing"});
      } else if (tiers.at(tier)->GetOutputItemIds() != any->GetOutputItemIds()) {
        // Compares the lists element by element, so the same items in another order also count as
        // different.
        faults.push_back({FileOf(*tiers.at(tier)), "outputItemIds", "the three tiers of " + Quote(base) + " must make the same items"});
      }
    }
  }
  return faults;
}

// Load faults come first, since a record that could not be read may turn up again further down as
// an unknown id.
ContentFaults CheckRules() {
  ContentFaults faults = CheckRecordFiles();
  // A new check with the same signature, no arguments and a ContentFaults result, can join the run
  // by being added to this list.
  for (auto part : {CheckRecords, CheckResearchUnlocks, CheckRecipeTiers}) {
    auto more = part();
    faults.insert(faults.end(), more.begin(), more.end());
  }
  return faults;
}

// Keeps the picture checks apart, so that CheckRules can be run on the records alone.
ContentFaults CheckContent() {
  ContentFaults faults = CheckRules();
  ContentFaults pictures = CheckPictures();
  faults.insert(faults.end(), pictures.begin(), pictures.end());
  return faults;
}

}  // namespace game
