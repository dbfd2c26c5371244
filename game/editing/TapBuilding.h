#pragma once
#include <optional>
#include <vector>

#include "engine/Node.h"
#include "game/core/GridSize.h"
#include "game/grid/CameraView.h"
#include "game/editing/TapRecogniser.h"

namespace game {

class BuildingFunctionSaveData;
class BuildingSO;
class ChainTracker;
class MainUIHandler;
class RecipeSO;
class Session;
class Tile;

// The nodes of the three screens a tap on a building opens, each from its
// own layout file: the inspector (with its recipe and item menus), the
// wiring screen and the copy screen. Any may be null: the game then runs
// without that screen.
struct InspectorScreens {
  engine::Node* inspector = nullptr;
  engine::Node* wiring = nullptr;
  engine::Node* copy = nullptr;
};

// The building inspector: a tap on a building of the open factory, while
// no editing mode is open, shows what it is, what it holds and what it
// makes, with the menus that choose its recipe or item. From it the wiring
// screen wires its inputs and output to the belts it reaches, and the copy
// screen copies its settings onto buildings of the same kind. Every change
// is posted as a command; a refused one shows its reason and changes
// nothing.
class TapBuilding {
 public:
  TapBuilding(Session& session, MainUIHandler* mainUIHandler, const InspectorScreens& screens);

  // Once a frame: the taps on the map and the live inventory view.
  void Update(float dt);

  // The panel.
  void TileTapped(Tile& tile);
  void ConfirmButton();
  // Fills a recipe display's six slots: inputs, the arrow with the time,
  // outputs; the slots after them hidden.
  static void SetUpRecipeSection(engine::Node& display, const RecipeSO& recipe);

  // The recipe choice.
  void RecipeButton();
  bool SetUpBuildingCategories();
  void SetUpRecipeCategorySection(int id, int index);
  void SelectCategory(const engine::Node& entry);
  void SelectCategory(int id);
  void SetUpRecipeMenu(int id);
  // Fills the recipe menu with these recipes; an empty list leaves the
  // entries it showed before.
  void ShowRecipes(const std::vector<int>& recipes);
  void RecipePressed(const engine::Node& entry);
  void RecipeBackButton();
  void CloseRecipeMenu();
  void CloseRecipeCategoryMenu();

  // The item choice.
  void SpawnSectionButton();
  void SetUpItemMenu();
  void ItemPressed(const engine::Node& entry);
  void CloseItemMenu();

  // The live inventory view; kind 0 conveyor, 1 crafter, 2 spawner.
  void HandleInventorySection(int kind, TileKey tile);
  void InitialInventorySectionText(int kind, TileKey tile);
  void SetInventorySectionText(int kind, TileKey tile);

  // The wiring screen.
  void IOButton();
  void InputButton();
  void OutputButton();
  void IOTileTapped(Tile& tile);
  void ConfirmIOButton();
  void HighlightValidConveyors();
  void SetMaxIODisplayForInput();
  void SetMaxIODisplayForOutputs();

  // The copy screen.
  void CopyToButton();
  void IOCopy();
  void RecipeOrSelectedItemCopy();
  void BothCopy();
  void CloseWhatToCopyMenu();
  void HighLightSameBuilding();
  void OpenCopyingScreen();
  void CopyOnTilePressed(Tile& tile);
  void CloseCopyingScreen();

  // Whether the panel, one of its menus, the wiring or the copy screen is
  // open.
  bool IsOpen() const { return inAction || inIOScreen || copying; }
  // The wiring record and chain element of the inspected building, looked
  // up afresh (an edit may have made them anew); null when it is gone.
  BuildingFunctionSaveData* Data() const;
  ChainTracker* ChainElement() const;

  bool inAction = false;
  bool inIOScreen = false;
  bool copying = false;
  TapRecogniser tap;
  const BuildingSO* building = nullptr;
  TileKey centralTile = kNoTile;
  int maxInputs = 0;
  int maxOutputs = 0;
  bool updateInventory = false;
  int inventoryKind = 0;
  std::vector<int> itemIdsInBuilding;
  int lastSaveId = -1;
  // The wiring screen: inputs and an output both to choose, which of them.
  bool both = false;
  bool input = true;
  std::vector<TileKey> highlightedIOTiles;
  // The copy screen: 0 wiring and setting, 1 wiring, 2 setting; -1 before
  // the first choice.
  int selectedOption = -1;
  std::vector<TileKey> highlightedTiles;

  std::vector<engine::Node*> recipeSections, recipeCategorySections, itemSections;

  // Inspector.
  engine::Node* inspector = nullptr;
  engine::Node* title = nullptr;
  engine::Node* kindText = nullptr;
  engine::Node* icon = nullptr;
  engine::Node* recipeSection = nullptr;
  engine::Node* defaultRecipeSection = nullptr;
  engine::Node* description = nullptr;
  // Over the panel: what holds back the streams through this building.
  engine::Node* limitBox = nullptr;
  engine::Node* limitText = nullptr;
  engine::Node* spawnSection = nullptr;
  engine::Node* ioButton = nullptr;
  engine::Node* copyToButton = nullptr;
  engine::Node* inventorySection = nullptr;
  engine::Node* inventoryItems = nullptr;
  engine::Node* recipeCategoryContentHolder = nullptr;
  engine::Node* recipeSelectScroller = nullptr;
  engine::Node* itemSelectScoller = nullptr;
  engine::Node* categoryTemplate = nullptr;
  engine::Node* recipeTemplate = nullptr;
  engine::Node* itemTemplate = nullptr;
  // Wiring screen.
  engine::Node* ioScreen = nullptr;
  engine::Node* inputButton = nullptr;
  engine::Node* outputButton = nullptr;
  engine::Node* maxIODisplay = nullptr;
  engine::Node* ioTitle = nullptr;
  engine::Node* labelHolder = nullptr;
  engine::Node* labelTemplate = nullptr;
  // Copy screen.
  engine::Node* copyController = nullptr;
  engine::Node* copyRecipeSection = nullptr;
  engine::Node* copyItemSection = nullptr;
  engine::Node* bothCopyLabel = nullptr;
  engine::Node* copyScreen = nullptr;
  engine::Node* copyTitle = nullptr;

  static constexpr float kConveyorRefresh = 0.05f;
  static constexpr float kBuildingRefresh = 0.1f;

 private:
  void Fire(engine::Node* controller, const char* trigger);
  void ShowRecipeDisplay();
  void ShowSpawnSection();
  // Whether the inspected building still stands where it was tapped.
  bool StillStands() const;
  // Leaves whatever is open, as when the building went away.
  void CloseAll();
  // The power labels of the reachable belts, drawn over the map.
  void PlaceLabels();
  void ClearIOHighlights();
  // Slides the map so that the panel does not cover the building, and
  // back when the panel gives way.
  // The line over the panel that says what this building holds back, if anything.
  void ShowLimit();
  void KeepInView();
  void SlideBack();
  // Brings the building and the belts it reaches near, keeping the view
  // the player had to give back when the screen closes.
  void FocusOnBuilding();

  Session& session_;
  MainUIHandler* mainUIHandler_ = nullptr;
  float sinceRefresh_ = 0;
  std::optional<CameraView> savedView_;
  // The view before the panel slid the map, and the camera it slid to.
  struct SlidView {
    CameraView before;
    engine::WorldCamera slid;
  };
  std::optional<SlidView> panelView_;
};

}  // namespace game
