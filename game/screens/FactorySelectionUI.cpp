/*
 * Drives the factory screen: two lists of factories, a sub-menu for one of them, and menus for
 * buying, renaming and picking an icon. A press that changes the game posts a command through
 * EditPanel::Post, and only when that returns true does the handler redraw from DataHandler. Two
 * fields steer the redraws: activeFactoriesOpen picks the list, and openedId picks the factory
 * that the sub-menu, the rename and the icon picker act on. Panels move by named triggers fired on
 * the root node. InitialSetup has to run before the first list is shown, because it takes the
 * counts and makes the icon entries.
 */
#include "game/screens/FactorySelectionUI.h"

#include <string>

#include "game/core/Session.h"
#include "game/editing/EditPanel.h"
#include "game/screens/FactoryCommands.h"
#include "game/services/MainUIHandler.h"
#include "game/services/NumberHandler.h"
#include "game/services/UiText.h"
#include "game/simulation/BalanceVariables.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"

namespace game {

namespace {

// The minus sign marks a cost, and <sprite=0> is the same star picture that kNotEnoughStars ends
// with.
std::string PriceText(double cost) { return "Buy:\n-" + NumberHandler::GetDisplay(cost, 1) + "<sprite=0>"; }

// The colour goes on the image of the button's Face child; a missing button, child or image leaves
// everything as it was.
void Tint(engine::Node* button, engine::Color color) {
  engine::Node* face = button ? button->FindChild("Face") : nullptr;
  if (face && face->image) face->image->color = color;
}

// Looks the factory up afresh on every call and gives null without a game state or for an unknown
// id. Don't keep the pointer across a change of game state, since it points into the map.
const FactoryData* FindFactory(int id) {
  const DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return nullptr;
  auto it = data->factories.find(id);
  return it == data->factories.end() ? nullptr : &it->second;
}

}  // namespace

FactorySelectionUI::FactorySelectionUI(Session& session, engine::Node* root, MainUIHandler* mainUIHandler)
    : menu(root), session_(session), mainUIHandler_(mainUIHandler) {
  // Without a root every node pointer stays null, and Fire sends no trigger.
  if (menu == nullptr) return;
  holder = menu->FindPath("Menu/List");
  title = menu->FindPath("Menu/Header/Title");
  activeTab = menu->FindPath("Menu/ActiveButton");
  inactiveTab = menu->FindPath("Menu/InactiveButton");
  factorySectionTemplate = menu->FindPath("Templates/FactoryEntry");
  subMenuName = menu->FindPath("SubMenu/Box/Header/Title");
  subMenuIcon = menu->FindPath("SubMenu/Box/Icon");
  subMenuActivateButton = menu->FindPath("SubMenu/Box/ActivateButton");
  subMenuStatusText = menu->FindPath("SubMenu/Box/StatusText");
  subMenuPowerText = menu->FindPath("SubMenu/Box/PowerText");
  buyFactoryButton = menu->FindPath("BuyMenu/Box/BuyFactoryButton");
  buyFactorySlotButton = menu->FindPath("BuyMenu/Box/BuyFactorySlotButton");
  nameInputField = menu->FindPath("RenameMenu/Box/NameField/NameInput");
  iconTemplate = menu->FindPath("Templates/IconEntry");
  editIconScroller = menu->FindPath("IconMenu/Box/Icons");
}

void FactorySelectionUI::InitialSetup() {
  // ActiveFactoriesButton prints the counts without taking them, so they must be ready before the
  // first title.
  CountFactories();
  if (const DataHandler* data = DataHandler::Instance()) {
    for (const auto& [id, factory] : data->factories) {
      CreateFactorySection(id);
      RefreshFactory(id);
    }
  }
  SetUpIconSections();
}

// Adds one entry per path without clearing earlier ones, so a second run would show each icon
// twice.
void FactorySelectionUI::SetUpIconSections() {
  if (iconTemplate == nullptr || editIconScroller == nullptr) return;
  int index = 0;
  for (const std::string& path : GetFactoryIconPaths(session_)) {
    auto made = iconTemplate->Clone();
    made->SetName("Icon" + std::to_string(index++));
    engine::Node* entry = editIconScroller->AddChild(std::move(made));
    UiText::SetPicture(entry->FindChild("Image"), path);
    // The entry carries its path as text, because SelectIcon reads it back from this child to fill
    // the command.
    UiText::SetText(entry->FindChild("Path"), path);
    if (entry->button) entry->button->onPress = [this, entry] { SelectIcon(*entry); };
    entry->Show();
  }
}

// Makes the list entry for one factory, or returns null when the template or the list node is
// missing. Factory 7 gets an entry named Factory7 with the Id text "7"; OnSectionPressed reads
// that text back and opens the sub-menu of 7.
engine::Node* FactorySelectionUI::CreateFactorySection(int id) {
  if (factorySectionTemplate == nullptr || holder == nullptr) return nullptr;
  auto made = factorySectionTemplate->Clone();
  made->SetName("Factory" + std::to_string(id));
  engine::Node* entry = holder->AddChild(std::move(made));
  // Hidden until HandleFactories decides whether the factory belongs to the list shown.
  entry->Hide();
  if (entry->button) entry->button->onPress = [this, entry] { OnSectionPressed(*entry); };
  UiText::SetText(entry->FindChild("Id"), std::to_string(id));
  factorySections[id] = entry;
  return entry;
}

// Leaves activeFactoriesOpen alone: the two tab handlers set it, while the other callers pass it
// in to redraw the same list.
void FactorySelectionUI::HandleFactories(bool active) {
  const DataHandler* data = DataHandler::Instance();
  // Entries of factories a replaced game state no longer holds stay hidden.
  for (auto& [id, entry] : factorySections) entry->Hide();
  if (data == nullptr) return;
  for (const auto& [id, factory] : data->factories) {
    // A factory bought since the last run has no entry yet and gets it here.
    engine::Node* entry = factorySections.count(id) ? factorySections[id] : CreateFactorySection(id);
    if (entry == nullptr) continue;
    entry->SetActive(factory.isActiveFactory == active);
    RefreshFactory(id);
  }
}

void FactorySelectionUI::RefreshFactory(int id) {
  const FactoryData* factory = FindFactory(id);
  if (factory == nullptr) return;
  if (auto it = factorySections.find(id); it != factorySections.end()) {
    UiText::SetPicture(it->second->FindChild("Icon"), factory->GetIcon());
    UiText::SetText(it->second->FindChild("Name"), factory->factoryName);
  }
  // Only the opened factory fills the sub-menu. With openedId 3, a pass over factories 1 to 4
  // updates four entries but writes the sub-menu once.
  if (id != openedId) return;
  UiText::SetText(subMenuName, factory->factoryName);
  UiText::SetPicture(subMenuIcon, factory->GetIcon());
  UiText::SetText(subMenuPowerText, "<sprite=1>" + NumberHandler::GetDisplay(factory->power, 1));
  UiText::SetText(subMenuStatusText, factory->isActiveFactory ? "(Active)" : "(Inactive)");
  // The button names what a press will do, the status text above what holds now.
  UiText::SetText(subMenuActivateButton ? subMenuActivateButton->FindChild("Text") : nullptr,
                  factory->isActiveFactory ? "Set Inactive" : "Set Active");
}

void FactorySelectionUI::CountFactories() {
  totalActiveFactories = static_cast<int>(FactoryManager::GetAllActiveFactories().size());
  const DataHandler* data = DataHandler::Instance();
  maxActiveFactories = data ? GetActiveSlots(*data) : 1;
}

// Prints the counts as CountFactories last left them, such as "2/6", so a change to factories or
// slots needs a recount first.
void FactorySelectionUI::ShowTitle() {
  if (activeFactoriesOpen) {
    UiText::SetText(title, "Active Factories\n" + std::to_string(totalActiveFactories) + "/" +
                               std::to_string(maxActiveFactories));
  } else {
    UiText::SetText(title, "Inactive Factories");
  }
  Tint(activeTab, activeFactoriesOpen ? shownTab : otherTab);
  Tint(inactiveTab, activeFactoriesOpen ? otherTab : shownTab);
}

void FactorySelectionUI::ActiveFactoriesButton() {
  HandleFactories(true);
  // Must be set before ShowTitle, which reads it for the title and both tab colours.
  activeFactoriesOpen = true;
  ShowTitle();
}

void FactorySelectionUI::InactiveFactoriesButton() {
  HandleFactories(false);
  activeFactoriesOpen = false;
  ShowTitle();
}

void FactorySelectionUI::Open() {
  if (mainUIHandler_) mainUIHandler_->HideMainButtons();
  // The state may have changed while the screen was down, so counts and entries are renewed; the
  // list shown last comes back.
  CountFactories();
  if (activeFactoriesOpen) {
    ActiveFactoriesButton();
  } else {
    InactiveFactoriesButton();
  }
  Show(menuOpen, true, "Open");
}

void FactorySelectionUI::Close() {
  if (mainUIHandler_) mainUIHandler_->ShowMainButtons();
  Show(menuOpen, false, "Close");
}

void FactorySelectionUI::OnSectionPressed(const engine::Node& entry) { ShowSubMenu(UiText::ReadId(entry.FindChild("Id"))); }

void FactorySelectionUI::ShowSubMenu(int id) {
  if (FindFactory(id) == nullptr) return;  // an entry left from a replaced game state
  // Must come before RefreshFactory, which skips the sub-menu for any id but openedId.
  openedId = id;
  RefreshFactory(id);
  Show(subMenuOpen, true, "SMOpen");
}

void FactorySelectionUI::CloseSubMenu() {
  Show(subMenuOpen, false, "SMClose");
}

// Does not go through Close, which would bring the main buttons back even when openMainWarehouse
// is set. The flag is therefore cleared by hand and a trigger of its own is fired.
void FactorySelectionUI::OpenMainWarehouseButton() {
  menuOpen = false;
  if (openMainWarehouse) {
    openMainWarehouse();
  } else if (mainUIHandler_) {
    mainUIHandler_->ShowMainButtons();  // no warehouse screen takes over
  }
  Fire("ForceClose");
}

void FactorySelectionUI::AddFactoryButton() {
  UpdateBuyFactoryButtonText();
  Show(buyMenuOpen, true, "BFOpen");
}

void FactorySelectionUI::UpdateBuyFactoryButtonText() {
  const DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return;
  // The slot label compares maxActiveFactories with the cap, so the count is renewed first; at the
  // cap it reads "Max Bought" instead of a price.
  CountFactories();
  UiText::SetText(buyFactoryButton ? buyFactoryButton->FindChild("Text") : nullptr,
                  PriceText(BalanceVariables::GetNextFactoryCost(data->factoriesBought)));
  UiText::SetText(buyFactorySlotButton ? buyFactorySlotButton->FindChild("Text") : nullptr,
                  maxActiveFactories < BalanceVariables::GetMaxActiveFactories()
                      ? PriceText(BalanceVariables::GetNextActiveSlotCost(data->activeSlotsBought))
                      : std::string("Max\nBought"));
}

void FactorySelectionUI::BuyFactoryButton() {
  if (!EditPanel::Post(session_, BuyFactory{})) return;
  // The new factory starts inactive, so its entry is made here but shows at once only when the
  // inactive list is open.
  HandleFactories(activeFactoriesOpen);
  UpdateBuyFactoryButtonText();
}

void FactorySelectionUI::BuyFactorySlotButton() {
  if (!EditPanel::Post(session_, BuySlot{})) return;
  UpdateBuyFactoryButtonText();
  // Comes after the button update, which recounts the slots; only then can a title of "2/6" become
  // "2/7".
  ShowTitle();
}

void FactorySelectionUI::CloseBuyFactoryMenu() {
  Show(buyMenuOpen, false, "BFClose");
}

void FactorySelectionUI::EditNameButton() {
  Show(renameMenuOpen, true, "ETOpen");
}

void FactorySelectionUI::ConfirmNameChange() {
  if (nameInputField == nullptr) return;
  RenameFactory rename;
  rename.factory = openedId;
  rename.name = nameInputField->GetText();
  // A refused name stays in the field for the player to mend.
  if (!EditPanel::Post(session_, rename)) return;
  RefreshFactory(openedId);
  // The HUD shows the name of the factory on the grid, so renaming another one must not touch it.
  if (openedId == FactoryManager::GetActiveFactory()) MainUIHandler::SetFactoryName(rename.name);
  // Closing ends the typing first, so the field is emptied only when it no longer has the focus.
  CloseNameChangeMenu();
  nameInputField->SetText("");
}

void FactorySelectionUI::CloseNameChangeMenu() {
  EndTyping();
  Show(renameMenuOpen, false, "ETClose");
}

void FactorySelectionUI::EndTyping() {
  // Typing must not go on into a field that is no longer shown.
  if (nameInputField != nullptr && session_.uiTouch.Focused() == nameInputField) session_.uiTouch.EndEditing();
}

void FactorySelectionUI::EditIconButton() {
  Show(iconMenuOpen, true, "ISOpen");
}

void FactorySelectionUI::SelectIcon(const engine::Node& iconEntry) {
  const engine::Node* path = iconEntry.FindChild("Path");
  SetFactoryIcon icon;
  icon.factory = openedId;
  icon.icon = path ? path->GetText() : std::string();
  if (!EditPanel::Post(session_, icon)) return;
  RefreshFactory(openedId);
  CloseEditIconMenu();
}

void FactorySelectionUI::CloseEditIconMenu() {
  Show(iconMenuOpen, false, "ISClose");
}

// Posts first: a refusal leaves the list and the sub-menu up and returns false, which also keeps
// OpenFactoryWarehouseButton from opening the warehouse.
bool FactorySelectionUI::OpenChosenFactory() {
  if (!EditPanel::Post(session_, OpenFactoryCommand{openedId})) return false;
  Close();
  CloseSubMenu();
  return true;
}

void FactorySelectionUI::OpenFactoryButton() { OpenChosenFactory(); }

void FactorySelectionUI::OpenFactoryWarehouseButton() {
  // The warehouse comes last, because Close shows the main buttons again and would otherwise do so
  // after the warehouse had opened.
  if (OpenChosenFactory() && openWarehouse) openWarehouse();
}

void FactorySelectionUI::ActivateFactoryButton() {
  const FactoryData* factory = FindFactory(openedId);
  if (factory == nullptr) return;
  // The present state picks the direction, so one button serves both ways.
  const bool done = factory->isActiveFactory ? EditPanel::Post(session_, DeactivateFactory{openedId})
                                             : EditPanel::Post(session_, ActivateFactory{openedId});
  if (!done) return;
  // HandleFactories also refreshes the sub-menu through openedId, while the title needs this
  // recount.
  CountFactories();
  // The entry moves to the other list.
  HandleFactories(activeFactoriesOpen);
  ShowTitle();
}

// Keeps flag and trigger in step; a trigger sent through Fire alone leaves the flag to its caller.
void FactorySelectionUI::Show(bool& shown, bool show, const char* trigger) {
  shown = show;
  Fire(trigger);
}

void FactorySelectionUI::Fire(const char* trigger) {
  if (menu) session_.scene.FireTrigger(*menu, trigger);
}

}  // namespace game
