#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class BuildingSO;
class RecipeSO;

// Recipes come in tiers: "Iron Plate 2" is tier 2 of "Iron Plate".
// The tier digit (1 to 3) is the name's last character; -1 when it is not
// one.
int GetRecipeTier(std::string_view recipeName);
// The name without the tier digit and the space before it; empty for a
// name of two characters or fewer.
std::string GetRecipeBaseName(std::string_view recipeName);

// The recipes laid out in triples, one triple per base name in the order
// their first tier appears, each recipe at 3 x triple + tier - 1. A tier
// the content does not give leaves its slot null; a recipe without a tier
// digit takes the first slot of its triple, and one whose slot is taken
// already starts a triple of its own.
std::vector<const RecipeSO*> SortRecipes(const std::vector<const RecipeSO*>& unsorted);

// One section of the book: a building and the three tiers it can run.
struct RecipeSection {
  const BuildingSO* building = nullptr;
  std::array<const RecipeSO*, 3> tiers{};  // tier 1, 2, 3; null for a gap
};

// A section for every crafter that offers a triple's recipes, triple by
// triple: for each recipe category holding the triple's first recipe,
// every crafter whose categories include it (a crafter may come once per
// category it shares).
std::vector<RecipeSection> GetRecipeSections(const std::vector<const RecipeSO*>& sorted);

// How an item is made: the miners that extract it (for a raw item) and the
// sections of every recipe that outputs it.
struct ItemMakers {
  std::vector<const BuildingSO*> miners;
  std::vector<RecipeSection> sections;
};
ItemMakers GetItemMakers(int item);

// The items visited since the sub-menu opened; the last one is shown.
class RecipeBookStack {
 public:
  // Opens the book on an item, as an entry of the warehouse does.
  void Open(int item);
  // Follows an item tapped in a recipe; true when the book moved. The
  // arrow (-1) and the item shown already do nothing.
  bool Follow(int item);
  // Whether the back button shows: two or more items on the stack.
  bool CanGoBack() const { return items_.size() >= 2; }
  // Goes back to the item before; false (and nothing changes) when there
  // is none.
  bool Back();
  // The item shown, -1 when the book is closed.
  int Current() const { return items_.empty() ? -1 : items_.back(); }
  void Clear() { items_.clear(); }
  const std::vector<int>& Items() const { return items_; }

 private:
  std::vector<int> items_;
};

}  // namespace game
