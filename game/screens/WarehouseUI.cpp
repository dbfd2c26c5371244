/*
 * Shows one of two inventories, the main warehouse's or the open factory's stock, through a single
 * set of item entries, and runs the sub-menus for a chosen item. inMainWarehouse picks the
 * inventory, selectedItem the item, and most handlers read both, so they must be set before a
 * sub-menu is built. Handlers change this state and then fire a trigger on the root node, which
 * drives the layout. Transfers are posted as commands, while an advert's reward goes straight into
 * the inventory.
 */
#include "game/screens/WarehouseUI.h"

#include <array>
#include <cmath>
#include <string>

#include "game/content/ItemInfo.h"
#include "game/content/ItemSO.h"
#include "game/core/Session.h"
#include "game/editing/EditPanel.h"
#include "game/screens/TransferCommand.h"
#include "game/screens/WarehouseGroups.h"
#include "game/services/MainUIHandler.h"
#include "game/services/NumberHandler.h"
#include "game/services/RewardedAds.h"
#include "game/services/UiText.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryData.h"
#include "game/simulation/FactoryManager.h"

namespace game {

namespace {

// The group buttons and their pages, in the order of the groups.
constexpr std::array<const char*, 4> kGroupNames = {"Raw", "Refined", "Components", "Finished"};
constexpr std::array<const char*, 4> kPageNames = {"RawPage", "RefinedPage", "ComponentsPage", "FinishedPage"};
constexpr engine::Color kGroupFace{74, 90, 106, 255};
constexpr engine::Color kChosenGroupFace{47, 143, 223, 255};

constexpr const char* kNoAd = "No ad available. You did not receive a reward.";

// A missing inventory counts as holding nothing, so the texts and the slider still work with no
// factory open.
double AmountIn(const Inventory* inventory, int item) { return inventory ? inventory->GetAmount(item) : 0; }

Inventory* MainWarehouse() {
  DataHandler* data = DataHandler::Instance();
  return data ? &data->warehouseInventory : nullptr;
}

// Looked up on each call and not kept, because another factory may be open by the next one.
Inventory* OpenFactoryStock() {
  FactoryData* factory = FactoryManager::GetOpenFactoryData();
  return factory ? &factory->inventory : nullptr;
}

void SetColour(engine::Node* node, engine::Color colour) {
  if (node && node->image) node->image->color = colour;
}

void SetTextColour(engine::Node* node, engine::Color colour) {
  if (node && node->text) node->text->color = colour;
}

std::string ItemName(int id) {
  const ItemSO* item = ItemInfo::GetItemInfo(id);
  return item ? item->GetName() : std::string();
}

}  // namespace

// Finds the layout's nodes once and keeps the pointers. A node the layout lacks stays null, which
// is why later code tests nodes before it reaches into them. The order at the end matters: the
// entries need the scrollers, and choosing the first group needs the buttons and pages.
WarehouseUI::WarehouseUI(Session& session, engine::Node* menu, MainUIHandler* mainUIHandler)
    : warehouseMenu(menu), session_(session), mainUIHandler_(mainUIHandler) {
  if (warehouseMenu == nullptr) return;
  background = warehouseMenu->FindChild("Menu");
  title = warehouseMenu->FindPath("Menu/Header/Title");
  for (std::size_t i = 0; i < kGroupNames.size(); ++i) {
    groupButtons.push_back(warehouseMenu->FindPath(std::string("Menu/Groups/") + kGroupNames[i]));
    engine::Node* page = warehouseMenu->FindPath(std::string("Menu/Pages/") + kPageNames[i]);
    groupPages.push_back(page);
    // A missing page still takes a place as null, so one index means the same group in
    // groupButtons, groupPages and scrollerBackgrounds.
    scrollerBackgrounds.push_back(page ? page->FindChild("Scroller") : nullptr);
  }
  itemTemplate = warehouseMenu->FindPath("Templates/ItemEntry");
  recipeSectionTemplate = warehouseMenu->FindPath("Templates/RecipeSection");
  minerSectionTemplate = warehouseMenu->FindPath("Templates/MinerSection");

  if (engine::Node* box = warehouseMenu->FindPath("SubMenu/Box")) {
    subMenuTitle = box->FindPath("Header/Title");
    subMenuIcon = box->FindPath("Header/Icon");
    subMenuSlider = box->FindChild("Slider");
    subMenuFactoryName = box->FindPath("Amounts/Factory/Name");
    subMenuFactoryAmount = box->FindPath("Amounts/Factory/Amount");
    subMenuFactoryAmountChange = box->FindPath("Amounts/Factory/Change");
    subMenuWarehouseAmount = box->FindPath("Amounts/Warehouse/Amount");
    subMenuWarehouseAmountChange = box->FindPath("Amounts/Warehouse/Change");
    recipeBookHolder = box->FindPath("BookArea/RecipeBook/Holder");
    recipeBookBackButton = box->FindPath("BookArea/RecipeBook/Header/BackButton");
  }
  if (engine::Node* box = warehouseMenu->FindPath("MWSubMenu/Box")) {
    mwTitle = box->FindPath("Header/Title");
    mwIcon = box->FindPath("Header/Icon");
    mwAmount = box->FindPath("Held/Amount");
    secondaryRecipeBookHolder = box->FindPath("BookArea/RecipeBook/Holder");
    secondaryRecipeBookBackButton = box->FindPath("BookArea/RecipeBook/Header/BackButton");
  }
  getMoreMenuText = warehouseMenu->FindPath("GetMoreMenu/Box/Text");
  getMoreClosureMenuText = warehouseMenu->FindPath("GetMoreClosureMenu/Box/Text");
  InitialSetup();
  RawMaterialsButton();
  ShowBackButtons();  // the book has no way back yet
}

// Makes one entry for each item that belongs to a group. The entries serve both inventories:
// opening the other one only rewrites the amounts kept in itemValues.
void WarehouseUI::InitialSetup() {
  if (itemTemplate == nullptr) return;
  for (const ItemSO* item : ItemInfo::GetAllItems()) {
    const int group = GetGroupOfItemType(item->GetItemType());
    // kNone is -1, which would become a huge index in the cast below.
    if (group == WarehouseGroup::kNone) continue;
    engine::Node* list = scrollerBackgrounds[static_cast<std::size_t>(group)];
    if (list == nullptr) continue;
    auto made = itemTemplate->Clone();
    made->SetName("Item" + std::to_string(item->GetId()));
    engine::Node* entry = list->AddChild(std::move(made));
    entry->Show();
    UiText::SetPicture(entry->FindChild("Icon"), item->GetSprite());
    UiText::SetText(entry->FindChild("Id"), std::to_string(item->GetId()));
    itemValues[item->GetId()] = entry->FindChild("AmountText");
    engine::Node* button = entry->FindChild("Button");
    // The press hands over the button itself; the handler finds the item through the "Id" text
    // beside it.
    if (button && button->button) button->button->onPress = [this, button] { ItemSectionButtonPressed(*button); };
  }
}

// The sub-menu is followed on every frame so that its figures keep up with the slider, while the
// list waits for kRefreshSeconds. With frames of 0.4 s the third brings the sum to 1.2, the list
// is refreshed and the sum starts again from 0, not from 0.2.
void WarehouseUI::Update(float dt) {
  if (subMenuOpen) UpdateSubMenu();
  if (!menuOpen) return;
  sinceRefresh_ += dt;
  if (sinceRefresh_ < kRefreshSeconds) return;
  sinceRefresh_ = 0;
  UpdateAllText();
}

Inventory* WarehouseUI::OpenInventory() const { return inMainWarehouse ? MainWarehouse() : OpenFactoryStock(); }

void WarehouseUI::Open() {
  inMainWarehouse = false;
  HandleOpen(false);
}

void WarehouseUI::OpenMainWarehouse() {
  inMainWarehouse = true;
  HandleOpen(true);
}

// Both ways of opening end here, after inMainWarehouse is set, because UpdateAllText reads the
// inventory through that flag. The group chosen last time stays chosen.
void WarehouseUI::HandleOpen(bool mainWarehouse) {
  if (mainUIHandler_) mainUIHandler_->HideMainButtons();
  ActivateActiveMenu();
  menuOpen = true;
  // The amounts are written below, so the next refresh is a full interval away.
  sinceRefresh_ = 0;
  const FactoryData* factory = FactoryManager::GetOpenFactoryData();
  UiText::SetText(title, mainWarehouse ? std::string("Main Warehouse") : factory ? factory->factoryName : std::string());
  SetTextColour(title, mainWarehouse ? black : white);
  const engine::Color tint = mainWarehouse ? mainWarehouseColor : factoryWarehouseColor;
  SetColour(background, tint);
  for (engine::Node* scroller : scrollerBackgrounds) SetColour(scroller, tint);
  UpdateAllText();
  Fire("Open");
}

// The sub-menu goes first, with the trigger that fits the kind that was open. The factory's stock
// then gives the main buttons back, while the main warehouse leaves through ToFactoryManagement.
void WarehouseUI::Close() {
  menuOpen = false;
  // A sub-menu left open over the screen goes with it.
  if (subMenuOpen) {
    subMenuOpen = false;
    OnRecipeBookClose();
    Fire(inMainWarehouse ? "MWForceClose" : "SMForceClose");
  }
  if (inMainWarehouse) {
    ToFactoryManagement();
    // ToFactoryManagement has already fired "ForceClose"; going on would fire "Close" as well and
    // bring the main buttons back over the factory screen.
    return;
  }
  if (mainUIHandler_) mainUIHandler_->ShowMainButtons();
  Fire("Close");
}

void WarehouseUI::ToFactoryManagement() {
  menuOpen = false;
  if (toFactoryManagement) {
    toFactoryManagement();
  } else if (mainUIHandler_) {
    mainUIHandler_->ShowMainButtons();
  }
  Fire("ForceClose");
}

void WarehouseUI::RawMaterialsButton() { SelectGroup(WarehouseGroup::kRaw); }
void WarehouseUI::RefinedMaterialsButton() { SelectGroup(WarehouseGroup::kRefined); }
void WarehouseUI::ComponentsButton() { SelectGroup(WarehouseGroup::kComponents); }
void WarehouseUI::FinishedProductsButton() { SelectGroup(WarehouseGroup::kFinished); }

// The place only finds the button, and the button's name decides the page: place 2 holds
// "Components", which gives group 2. A missing button gives kNone.
void WarehouseUI::SelectGroup(std::size_t button) {
  // The page comes from the button's name, as the layout spells it.
  const engine::Node* pressed = button < groupButtons.size() ? groupButtons[button] : nullptr;
  activeMenu = pressed ? GetActiveMenuNum(pressed->Name()) : WarehouseGroup::kNone;
  ActivateActiveMenu();
}

void WarehouseUI::ActivateActiveMenu() {
  for (std::size_t i = 0; i < groupPages.size(); ++i) {
    // With activeMenu at kNone no index matches, so all pages are hidden and no button is marked.
    const bool shown = static_cast<int>(i) == activeMenu;
    UiText::SetActive(groupPages[i], shown);
    SetColour(groupButtons[i] ? groupButtons[i]->FindChild("Face") : nullptr, shown ? kChosenGroupFace : kGroupFace);
  }
}

void WarehouseUI::UpdateAllText() {
  for (const auto& [id, text] : itemValues) UpdateSpecificText(id);
}

// The list rounds down to whole items, so 7.9 held is passed on as 7; the sub-menus pass the
// amount unrounded. An id without an entry is ignored.
void WarehouseUI::UpdateSpecificText(int id) {
  auto found = itemValues.find(id);
  if (found == itemValues.end()) return;
  UiText::SetText(found->second, NumberHandler::GetDisplay(std::floor(AmountIn(OpenInventory(), id)), 1));
}

void WarehouseUI::ItemSectionButtonPressed(const engine::Node& button) {
  const int id = UiText::ReadId(button.Parent() ? button.Parent()->FindChild("Id") : nullptr);
  // An id that names no item leaves the selection and any open sub-menu as they were.
  if (ItemInfo::GetItemInfo(id) == nullptr) return;
  selectedItem = id;
  subMenuOpen = true;
  // The book of the item before is closed before the new one opens; selectedItem is already set,
  // as the set-up below reads it.
  OnRecipeBookClose();
  OpenRecipeBook(id, false);
  if (inMainWarehouse) {
    SetUpMWSubMenu(true);
    Fire("MWOpen");
  } else {
    SetupSubMenu(true);
    Fire("SMOpen");
  }
}

// The title and picture change only with the item, so later calls pass false and renew just the
// amount.
void WarehouseUI::SetUpMWSubMenu(bool initial) {
  if (initial) {
    const ItemSO* item = ItemInfo::GetItemInfo(selectedItem);
    UiText::SetText(mwTitle, ItemName(selectedItem));
    UiText::SetPicture(mwIcon, item ? item->GetSprite() : nullptr);
  }
  UiText::SetText(mwAmount, NumberHandler::GetDisplay(AmountIn(MainWarehouse(), selectedItem), 1));
}

// Reads both sides again and starts the slider from the middle. It runs when the sub-menu opens,
// and with false after a transfer or a reward, when the item is the same but the amounts may not
// be.
void WarehouseUI::SetupSubMenu(bool initial) {
  if (initial) {
    const ItemSO* item = ItemInfo::GetItemInfo(selectedItem);
    UiText::SetText(subMenuTitle, ItemName(selectedItem));
    UiText::SetPicture(subMenuIcon, item ? item->GetSprite() : nullptr);
    UiText::SetText(subMenuFactoryName, "Factory: " + std::to_string(FactoryManager::GetActiveFactory()));
  }
  localAmountOnOpen = AmountIn(OpenFactoryStock(), selectedItem);
  warehouseAmountOnOpen = AmountIn(MainWarehouse(), selectedItem);
  if (subMenuSlider && subMenuSlider->slider) subMenuSlider->slider->value = 0;
  // Set together with the slider, so UpdateSubMenu sees no movement on the next frame and leaves
  // the zero texts alone.
  lastSliderValue = 0;
  change = 0;
  UiText::SetText(subMenuFactoryAmount, NumberHandler::GetDisplay(localAmountOnOpen, 1));
  SetChangeText(subMenuFactoryAmountChange, '+', 0, green);
  UiText::SetText(subMenuWarehouseAmount, NumberHandler::GetDisplay(warehouseAmountOnOpen, 1));
  SetChangeText(subMenuWarehouseAmountChange, '-', 0, red);
}

void WarehouseUI::SetChangeText(engine::Node* node, char sign, double amount, engine::Color colour) {
  UiText::SetText(node, sign + NumberHandler::GetDisplay(amount, 1));
  SetTextColour(node, colour);
}

void WarehouseUI::UpdateSubMenu() {
  if (subMenuSlider == nullptr || !subMenuSlider->slider) return;
  const float v = subMenuSlider->slider->value;
  // Texts are rebuilt only when the slider has moved since the last frame.
  if (v == lastSliderValue) return;
  lastSliderValue = v;
  // The figures shown are shares of the amounts read when the sub-menu
  // was built; the transfer itself reads them again when it is pressed.
  change = GetTransferAmount(v, localAmountOnOpen, warehouseAmountOnOpen);
  // The sign is written as a character, so the number itself must be positive. With 200 in the
  // main warehouse and 50 in the factory, a slider at 0.25 gives 50: a green +50 for the factory
  // and a red -50 for the warehouse. At -0.5 it gives -25, shown as a red -25 and a green +25.
  const double moved = std::fabs(change);
  const bool intoFactory = v >= 0;
  SetChangeText(subMenuFactoryAmountChange, intoFactory ? '+' : '-', moved, intoFactory ? green : red);
  SetChangeText(subMenuWarehouseAmountChange, intoFactory ? '-' : '+', moved, intoFactory ? red : green);
}

// Turns the slider's place into an amount and posts it as a command, so the command's own check
// has the last word. With nothing to move no command is posted, but the game is still saved.
void WarehouseUI::TransferButton() {
  // The share the slider stands at, of what each side holds now: the
  // source may hold less than when the sub-menu was built.
  const float v = subMenuSlider && subMenuSlider->slider ? subMenuSlider->slider->value : 0;
  const double amount = GetTransferAmount(v, AmountIn(OpenFactoryStock(), selectedItem),
                                          AmountIn(MainWarehouse(), selectedItem));
  if (amount != 0) {
    EditPanel::Post(session_, Transfer{selectedItem, amount});  // saves when done
  } else if (DataHandler* data = DataHandler::Instance()) {
    data->Save(false);
  }
  // Puts the slider back to zero, so pressing again without moving it transfers nothing.
  SetupSubMenu(false);
  // The entry in the list behind need not wait for the next timed refresh.
  UpdateSpecificText(selectedItem);
}

// Posts no transfer: a slider moved but not confirmed with the transfer button is simply dropped.
void WarehouseUI::ConfirmButton() {
  subMenuOpen = false;
  OnRecipeBookClose();
  Fire("SMClose");
}

void WarehouseUI::MWConfirmButton() {
  subMenuOpen = false;
  OnRecipeBookClose();
  Fire("MWClose");
}

void WarehouseUI::GetMoreButton() {
  OpenGetMoreMenu();
  Fire("GMOpen");
}

// Fixes the offer at this moment. AfterAdReward pays the stored number, so the player gets what
// the text promised even if the contracts change during the video. Without game data or a known
// item the offer is 0.
void WarehouseUI::OpenGetMoreMenu() {
  const DataHandler* data = DataHandler::Instance();
  const ItemSO* item = ItemInfo::GetItemInfo(selectedItem);
  getMoreRewardAmount = data && item ? GetGetMoreOffer(*data, *item) : 0;
  UiText::SetText(getMoreMenuText, "Would you like to watch an Ad to earn " +
                                       NumberHandler::GetDisplay(getMoreRewardAmount, 1) + " " +
                                       ItemName(selectedItem) + "?");
}

void WarehouseUI::AcceptGetMoreAd() {
  // A video watched to the end pays through AfterAdReward; without one
  // the player is told so at once.
  if (RewardedAdsButton::IsAdAvailable()) {
    RewardedAdsButton::ShowAd(RewardedAdsButton::kGetMore);
  } else {
    UiText::SetText(getMoreClosureMenuText, kNoAd);
    Fire("GMCOpen");
  }
  // The offer closes on both paths, whether a video starts or the closure menu opens with the
  // refusal.
  Fire("GMForceClose");
}

// Pays into the inventory that inMainWarehouse names at this moment, for the item still selected.
void WarehouseUI::AfterAdReward() {
  // The advert's payout, not a player's command: the advert's handler
  // calls this and saves.
  if (Inventory* inventory = OpenInventory()) inventory->AddToInventory(selectedItem, getMoreRewardAmount);
  UiText::SetText(getMoreClosureMenuText, "You received a reward of " +
                                              NumberHandler::GetDisplay(getMoreRewardAmount, 1) + " " +
                                              ItemName(selectedItem));
  // The sub-menu is built again with false: the item is the same, but its amounts have grown.
  if (inMainWarehouse) {
    SetUpMWSubMenu(false);
  } else {
    SetupSubMenu(false);
  }
  UpdateSpecificText(selectedItem);
  Fire("GMCOpen");
}

void WarehouseUI::CloseGetMoreMenu() { Fire("GMClose"); }

void WarehouseUI::CloseClosureMenu() { Fire("GMCClose"); }

// Stands in for a press on an item's button, so it sets selectedItem itself before the book and
// the sub-menu read it. It opens the factory's kind of sub-menu whichever inventory is shown.
void WarehouseUI::OpenSubMenuFromTutorial() {
  selectedItem = 2;  // the ore the warehouse tutorial shows
  subMenuOpen = true;
  OnRecipeBookClose();
  OpenRecipeBook(selectedItem, false);
  SetupSubMenu(true);
  Fire("SMOpen");
}

// All the screen's triggers go through here to the root node; without a layout nothing is fired.
void WarehouseUI::Fire(const char* trigger) {
  if (warehouseMenu) session_.scene.FireTrigger(*warehouseMenu, trigger);
}

}  // namespace game
