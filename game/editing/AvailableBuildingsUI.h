#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "game/editing/BuildMenuEntries.h"

namespace game {

class BuildingSO;
class CategorySO;
class MainUIHandler;
class Session;

// The build menu: a page of the build-menu categories, two a row, and per
// category a page of its building families, two a row, each showing one
// tier at a time with a control that cycles through the tiers. A tier that
// research has not unlocked is covered by a "LOCKED" overlay, which keeps
// its button from being pressed. The rows are made once, at start; each
// half keeps what it shows in hidden texts ("Index", "Tier", the category
// id) that the press handlers read back.
class AvailableBuildingsUI {
 public:
  // Binds to the menu's layout (may be null: the game runs without it).
  AvailableBuildingsUI(Session& session, engine::Node* buildMenu, MainUIHandler* mainUIHandler);

  // What picking an unlocked building starts (the placing mode), with the
  // building's id.
  std::function<void(int buildingId)> startPlacingBuilding;

  void InitialSetUp();
  void OpenCategoryMenu();
  void SetUpUnlockedCategories();
  void HandleCategorySetup(bool top, int category, engine::Node& row);
  void OnCategoryButtonPress(engine::Node& half);
  void OpenMenu(int id);
  void SetUpMenu(int id);
  void ScanSection(engine::Node& half, int id);
  void HandleSectionSetup(bool top, int category, int building, engine::Node& row);
  void OnCycleTier(engine::Node& half);
  void OnMainSectionButtonPress(engine::Node& half);
  int GetTierIndex(const std::string& name, int category) const;
  int GetHighestUnlockedTierIndex(int category, int building) const;
  void CloseMenu();
  void CloseCategoryMenu();
  void CloseAndExitMenu();
  void BackToCategories();
  void CloseForEditing();

  // Whether either page is open.
  bool IsOpen() const;

  std::map<int, FamilyEntries> buildings;
  std::map<int, engine::Node*> buildingScrollers;
  std::vector<engine::Node*> categorySections;
  int selectedCategory = -1;
  std::vector<const BuildingSO*> allBuildings;
  std::vector<const CategorySO*> allCategories;
  MainUIHandler* mainUIHandler = nullptr;

  engine::Node* mainHolder = nullptr;  // the menu's controller (its triggers)
  engine::Node* categoryMenu = nullptr;
  engine::Node* categoryMenuScrollerPath = nullptr;
  engine::Node* menu = nullptr;
  engine::Node* menuTitle = nullptr;
  engine::Node* categoryRowTemplate = nullptr;
  engine::Node* buildingPageTemplate = nullptr;
  engine::Node* buildingRowTemplate = nullptr;

 private:
  // The building a half shows, from its "Index" and "Tier" texts and the
  // category, or null when they name no entry (the hidden half of a row).
  const BuildingSO* ShownBuilding(const engine::Node& half, int category) const;
  // Picture, tier, power and size of one tier on a half.
  void ShowTier(engine::Node& half, const BuildingSO& building, int tier);
  void ShowLock(engine::Node& half, int buildingId);
  void Fire(const char* trigger);

  Session& session_;
};

}  // namespace game
