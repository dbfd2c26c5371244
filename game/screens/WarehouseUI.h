#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/Color.h"
#include "engine/Node.h"
#include "game/screens/RecipeBookModel.h"

namespace game {

class BuildingSO;
class Inventory;
class MainUIHandler;
class RecipeSO;
class Session;

// The warehouse screen: the main warehouse's stock or the open factory's
// own, item by item in four group pages. An item's sub-menu moves a share
// of it between the factory and the main warehouse with a slider (the
// `transfer` command), offers more of it for an advert, and holds the
// recipe book: who mines the item, and every recipe that makes it with
// the crafters that run it, tier by tier.
class WarehouseUI {
 public:
  WarehouseUI(Session& session, engine::Node* warehouseMenu, MainUIHandler* mainUIHandler);

  // Once a frame: amounts refresh every second while open, and the
  // sub-menu's change texts follow the slider.
  void Update(float dt);

  void Open();
  void OpenMainWarehouse();
  void Close();
  void RawMaterialsButton();
  void RefinedMaterialsButton();
  void ComponentsButton();
  void FinishedProductsButton();
  void ItemSectionButtonPressed(const engine::Node& button);
  void ConfirmButton();
  void MWConfirmButton();
  void TransferButton();
  void GetMoreButton();
  void AcceptGetMoreAd();
  void CloseGetMoreMenu();
  void CloseClosureMenu();
  // The advert paid out: the offer goes into the inventory shown. The
  // advert's handler saves afterwards.
  void AfterAdReward();
  void OpenSubMenuFromTutorial();
  // The screen gives way to the factory screen at once (the main
  // warehouse's Close, and the warehouse tutorial).
  void ToFactoryManagement();

  void HandleOpen(bool mainWarehouse);
  void ActivateActiveMenu();
  void UpdateAllText();
  void UpdateSpecificText(int id);
  void SetupSubMenu(bool initial);
  void SetUpMWSubMenu(bool initial);
  void UpdateSubMenu();

  // The recipe book (RecipeBookUI.cpp).
  void OpenRecipeBook(int id, bool back);
  void NewItemSelected(const engine::Node& slot);
  void RecipeBookBackButton();
  void OnRecipeBookClose();

  // The inventory shown: the main warehouse's, or the open factory's
  // stock; null before the game has started or with no factory open.
  Inventory* OpenInventory() const;

  static constexpr float kRefreshSeconds = 1;
  static constexpr engine::Color factoryWarehouseColor{13, 71, 161, 255};
  static constexpr engine::Color mainWarehouseColor{139, 154, 158, 255};
  static constexpr engine::Color green{0, 255, 0, 255};
  static constexpr engine::Color red{255, 0, 0, 255};
  static constexpr engine::Color white{255, 255, 255, 255};
  static constexpr engine::Color black{0, 0, 0, 255};

  // The main warehouse's Close goes back to the factory screen through
  // this; unset, the main buttons come back instead.
  std::function<void()> toFactoryManagement;

  std::map<int, engine::Node*> itemValues;
  bool inMainWarehouse = false;
  int activeMenu = -1;
  int selectedItem = -1;
  bool subMenuOpen = false;
  double localAmountOnOpen = 0;
  double warehouseAmountOnOpen = 0;
  float lastSliderValue = 0;
  double change = 0;
  bool menuOpen = false;
  double getMoreRewardAmount = 0;
  RecipeBookStack recipeBookStack;
  std::vector<engine::Node*> currentSections;
  std::vector<engine::Node*> currentSpawners;

  engine::Node* warehouseMenu = nullptr;
  engine::Node* background = nullptr;
  std::vector<engine::Node*> scrollerBackgrounds;
  engine::Node* title = nullptr;
  std::vector<engine::Node*> groupButtons;
  std::vector<engine::Node*> groupPages;
  engine::Node* itemTemplate = nullptr;
  engine::Node* subMenuTitle = nullptr;
  engine::Node* subMenuIcon = nullptr;
  engine::Node* subMenuSlider = nullptr;
  engine::Node* subMenuFactoryName = nullptr;
  engine::Node* subMenuFactoryAmount = nullptr;
  engine::Node* subMenuFactoryAmountChange = nullptr;
  engine::Node* subMenuWarehouseAmount = nullptr;
  engine::Node* subMenuWarehouseAmountChange = nullptr;
  engine::Node* mwIcon = nullptr;
  engine::Node* mwTitle = nullptr;
  engine::Node* mwAmount = nullptr;
  engine::Node* getMoreMenuText = nullptr;
  engine::Node* getMoreClosureMenuText = nullptr;
  engine::Node* recipeBookHolder = nullptr;
  engine::Node* recipeBookBackButton = nullptr;
  engine::Node* secondaryRecipeBookHolder = nullptr;
  engine::Node* secondaryRecipeBookBackButton = nullptr;
  engine::Node* recipeSectionTemplate = nullptr;
  engine::Node* minerSectionTemplate = nullptr;

 private:
  void InitialSetup();
  // Shows the page named by the group button at this place.
  void SelectGroup(std::size_t button);
  void OpenGetMoreMenu();
  void Fire(const char* trigger);
  static void SetChangeText(engine::Node* node, char sign, double amount, engine::Color colour);

  // The recipe book's inner steps (RecipeBookUI.cpp).
  void CreateRecipeBookSections(engine::Node& holder, int id);
  void SetUpSpawnerSection(const BuildingSO& building, engine::Node& holder);
  void SetUpSection(const RecipeSO* t1, const RecipeSO* t2, const RecipeSO* t3, const BuildingSO& building,
                    engine::Node& holder);
  void SetUpRecipe(engine::Node& row, const RecipeSO* recipe, bool first);
  void UpdateMenuTexts(int id);
  void ShowBackButtons();
  // Takes the first hidden section of a pool, or makes one from the
  // template; null when the layout has no template.
  engine::Node* TakeSection(std::vector<engine::Node*>& pool, engine::Node* templ, bool& made);
  // Stacks the shown sections of the holder top to bottom.
  static void StackSections(engine::Node& holder);

  Session& session_;
  MainUIHandler* mainUIHandler_ = nullptr;
  float sinceRefresh_ = 0;
};

}  // namespace game
