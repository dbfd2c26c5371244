#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/Color.h"
#include "engine/Node.h"

namespace game {

class MainUIHandler;
class Session;

// The factory screen: the active and the inactive factories in two lists,
// the buy menu for another factory or another active slot, and a factory's
// sub-menu, which opens it on the grid or its warehouse, switches it on or
// off, renames it through a text field and gives it an icon from a picker.
// Every change is a command of the model; the screen posts it and shows
// the game state afterwards.
class FactorySelectionUI {
 public:
  FactorySelectionUI(Session& session, engine::Node* menu, MainUIHandler* mainUIHandler);

  // The entries of the factories there are and the icon picker, once.
  void InitialSetup();

  void Open();
  void Close();
  void ActiveFactoriesButton();
  void InactiveFactoriesButton();
  void OnSectionPressed(const engine::Node& entry);
  void ShowSubMenu(int id);
  void CloseSubMenu();
  void OpenMainWarehouseButton();
  void AddFactoryButton();
  void BuyFactoryButton();
  void BuyFactorySlotButton();
  void CloseBuyFactoryMenu();
  void EditNameButton();
  void ConfirmNameChange();
  void CloseNameChangeMenu();
  void EditIconButton();
  void SelectIcon(const engine::Node& iconEntry);
  void CloseEditIconMenu();
  void OpenFactoryButton();
  void OpenFactoryWarehouseButton();
  void ActivateFactoryButton();

  // Shows the entries of the factories whose active flag is `active` and
  // hides the others, making entries for factories that have none yet.
  void HandleFactories(bool active);
  void UpdateBuyFactoryButtonText();

  // Set by whoever builds the warehouse screen: the open factory's own
  // stock, and the main warehouse. Called only when set.
  std::function<void()> openWarehouse;
  std::function<void()> openMainWarehouse;

  engine::Node* menu = nullptr;  // the controller of the screen's triggers
  engine::Node* holder = nullptr;
  engine::Node* title = nullptr;
  engine::Node* activeTab = nullptr;
  engine::Node* inactiveTab = nullptr;
  engine::Node* factorySectionTemplate = nullptr;
  engine::Node* subMenuName = nullptr;
  engine::Node* subMenuIcon = nullptr;
  engine::Node* subMenuActivateButton = nullptr;
  engine::Node* subMenuStatusText = nullptr;
  engine::Node* subMenuPowerText = nullptr;
  engine::Node* buyFactoryButton = nullptr;
  engine::Node* buyFactorySlotButton = nullptr;
  engine::Node* nameInputField = nullptr;
  engine::Node* iconTemplate = nullptr;
  engine::Node* editIconScroller = nullptr;

  static constexpr engine::Color shownTab{63, 127, 196, 255};
  static constexpr engine::Color otherTab{36, 56, 77, 255};

  std::map<int, engine::Node*> factorySections;
  bool activeFactoriesOpen = true;
  int totalActiveFactories = 0;
  int maxActiveFactories = 1;
  int openedId = -1;

  // Which parts are up, for the state report.
  bool menuOpen = false;
  bool subMenuOpen = false;
  bool buyMenuOpen = false;
  bool renameMenuOpen = false;
  bool iconMenuOpen = false;

 private:
  void SetUpIconSections();
  engine::Node* CreateFactorySection(int id);
  // The title of the list shown, and its tab lit.
  void ShowTitle();
  // totalActiveFactories and maxActiveFactories as the game state has them.
  void CountFactories();
  // The entry and the sub-menu show the factory as the game state has it.
  void RefreshFactory(int id);
  void EndTyping();
  // Opens the factory of the sub-menu on the grid and closes the screen.
  bool OpenChosenFactory();
  // A part of the screen up or down by its trigger, and its flag with it.
  void Show(bool& shown, bool show, const char* trigger);
  void Fire(const char* trigger);

  Session& session_;
  MainUIHandler* mainUIHandler_ = nullptr;
};

}  // namespace game
