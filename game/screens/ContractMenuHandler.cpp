/*
 * Runs the contract menu: it fills the slots, keeps the item counts current while open, and turns
 * button presses into commands and menu triggers. A press that changes contracts goes through
 * EditPanel::Post, and on success LoadContracts redraws the slots. The advert paths come in two
 * halves: one method starts the video, and an AfterAd method later pays and redraws. The contract
 * chosen in TurnInButton waits in contractIndex between those halves.
 */
#include "game/screens/ContractMenuHandler.h"

#include <cmath>
#include <string>

#include "game/content/ItemInfo.h"
#include "game/content/ItemSO.h"
#include "game/core/Session.h"
#include "game/editing/EditPanel.h"
#include "game/services/UiText.h"
#include "game/screens/ContractCommands.h"
#include "game/screens/ContractCompletion.h"
#include "game/screens/ContractSlots.h"
#include "game/services/MainUIHandler.h"
#include "game/services/GameSettings.h"
#include "game/services/RewardedAds.h"
#include "game/services/NumberHandler.h"
#include "game/simulation/DataHandler.h"

namespace game {

namespace {

std::string StarText(double amount) { return NumberHandler::GetDisplay(amount, 1) + "<sprite=0>"; }

}  // namespace

// Without a menu node the handler stays empty: no slots, no entries, and Fire does nothing. The
// slot pointers are borrowed from the node tree, which must keep those nodes alive.
ContractMenuHandler::ContractMenuHandler(Session& session, engine::Node* menu, MainUIHandler* mainUIHandler)
    : contractMenu(menu), session_(session), mainUIHandler_(mainUIHandler) {
  if (contractMenu == nullptr) return;
  if (engine::Node* slots = contractMenu->FindPath("Menu/Slots")) {
    for (const auto& slot : slots->Children()) contractSlots.push_back(slot.get());
  }
  itemTemplate = contractMenu->FindPath("Templates/ItemEntry");
  itemInfoPanel = contractMenu->FindChild("ItemInfoPanel");
  bonusText = contractMenu->FindPath("Menu/BonusText");
  bonusMenuText = contractMenu->FindPath("BonusMenu/Box/Text");
  bonusAdClosureText = contractMenu->FindPath("BonusAdClosureMenu/Box/Text");
  // The set holds as many contracts as the menu has slots.
  if (!contractSlots.empty()) ContractSlots::Of(session).count = static_cast<int>(contractSlots.size());
  // Comes last because it needs both the slots and the item template found above.
  SetUpContractSections();
}

// Makes a fixed stock of hidden entries for each slot once; LoadContracts then fills and shows as
// many as a contract needs, so no nodes are made when contracts change.
void ContractMenuHandler::SetUpContractSections() {
  // One list per slot, even when there is no template or holder: the other methods index this by
  // slot number without a check, and an empty list simply shows no items.
  contractItemSections.assign(contractSlots.size(), {});
  if (itemTemplate == nullptr) return;
  for (std::size_t i = 0; i < contractSlots.size(); ++i) {
    engine::Node* holder = contractSlots[i]->FindPath("Scroller/Content/Items");
    if (holder == nullptr) continue;
    for (int j = 0; j < kEntriesPerSlot; ++j) {
      auto made = itemTemplate->Clone();
      made->SetName("Item" + std::to_string(j));
      engine::Node* entry = holder->AddChild(std::move(made));
      entry->Hide();
      // The press reads the item and contract from the entry's own texts at that moment, so the
      // callback stays right when the entry is reused for another contract. It holds plain
      // pointers to this handler and the entry, so both must outlive it.
      if (entry->button) entry->button->onPress = [this, entry] { ItemPressed(*entry); };
      contractItemSections[i].push_back(entry);
    }
  }
}

void ContractMenuHandler::Update(float dt) {
  if (!menuOpen) return;
  sinceRefresh_ += dt;
  if (sinceRefresh_ < kRefreshSeconds) return;
  sinceRefresh_ = 0;
  UpdateContractValues();
}

void ContractMenuHandler::Open() {
  // Filled before the menu opens, so that it does not come up with an older set; the timer
  // restarts as the counts are fresh.
  LoadContracts();
  menuOpen = true;
  sinceRefresh_ = 0;
  if (mainUIHandler_) mainUIHandler_->HideMainButtons();
  Fire("Open");
}

void ContractMenuHandler::Close() {
  menuOpen = false;
  if (mainUIHandler_) mainUIHandler_->ShowMainButtons();
  Fire("Close");
}

void ContractMenuHandler::LoadContracts() {
  // Everything is hidden first, because a new contract may ask for fewer items than the one its
  // slot showed before: going from 4 items to 2 would otherwise leave two old rows standing.
  for (const auto& entries : contractItemSections) {
    for (engine::Node* entry : entries) entry->Hide();
  }
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return;
  for (std::size_t i = 0; i < contractSlots.size(); ++i) {
    engine::Node& slot = *contractSlots[i];
    const bool present = i < data->contractData.size();
    slot.SetActive(present);
    if (!present) continue;
    const ContractData& contract = data->contractData[i];
    const auto& items = contract.GetRequiredItems();
    // Items past the slot's stock of entries get no row, which keeps the index within the list.
    for (std::size_t j = 0; j < items.size() && j < contractItemSections[i].size(); ++j) {
      engine::Node& entry = *contractItemSections[i][j];
      const ItemSO* item = ItemInfo::GetItemInfo(items[j].first);
      UiText::SetPicture(entry.FindChild("Icon"), item ? item->GetSprite() : nullptr);
      // Id and Index are data as well as text: ItemPressed reads them back to know which item of
      // which contract was pressed.
      UiText::SetText(entry.FindChild("Id"), std::to_string(items[j].first));
      UiText::SetText(entry.FindChild("Index"), std::to_string(i));
      ShowProgress(entry, items[j].first, items[j].second, contract.IsCompleted());
      entry.Show();
    }
    UiText::SetText(slot.FindPath("RewardBG/Amount"), "<sprite=0>x" + NumberHandler::GetDisplay(contract.GetReward(), 1));
    // TurnInButton reads this to learn which contract its reward area belongs to.
    UiText::SetText(slot.FindPath("RewardBG/Index"), std::to_string(i));
    UiText::SetActive(slot.FindChild("CompletedMask"), contract.IsCompleted());
  }
  UiText::SetText(bonusText, "Bonus: " + StarText(data->allContractCompletionBonus));
}

// Shows held against required in one entry, as text and as a tick or cross. The held amount is
// floored for the text but compared unrounded: 9.6 of 10 shows 9 and counts as lacking, as it does
// in HasEnoughItems.
void ContractMenuHandler::ShowProgress(engine::Node& entry, int item, double required, bool completed) {
  const DataHandler* data = DataHandler::Instance();
  const double held = data ? data->warehouseInventory.GetAmount(item) : 0;
  engine::Node* text = entry.FindChild("Text");
  if (text == nullptr) return;
  text->SetText(NumberHandler::GetDisplay(std::floor(held), 1) + " / " + NumberHandler::GetDisplay(required, 1));
  const bool enough = held >= required;
  const bool highContrast = session_.Get<GameSettings>().highContrast;
  const engine::Color shown = enough ? (highContrast ? enoughHighContrast : green) : (highContrast ? lackingHighContrast : red);
  // A completed contract's count is black whatever the stock, since it no longer needs the items;
  // its badge is hidden below for the same reason.
  if (text->text) text->text->color = completed ? black : shown;
  engine::Node* badge = entry.FindChild("Mark");
  engine::Node* glyph = badge ? badge->FindChild("Glyph") : nullptr;
  if (glyph == nullptr || !glyph->image || !badge->image) return;
  UiText::SetActive(badge, !completed);
  glyph->image->sprite = enough ? kTickPicture : kCrossPicture;
  // A coloured tick on a dark disc, a dark cross on a coloured one: apart
  // even where the two colours are one grey.
  glyph->image->color = enough ? shown : kBadgeDark;
  badge->image->color = enough ? kBadgeDark : shown;
}

// Refreshes counts and marks alone, not icons, ids or which rows are visible. Those must already
// match the current set, so a change of contracts needs LoadContracts instead.
void ContractMenuHandler::UpdateContractValues() {
  const DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return;
  for (std::size_t i = 0; i < contractSlots.size() && i < data->contractData.size(); ++i) {
    const ContractData& contract = data->contractData[i];
    const auto& items = contract.GetRequiredItems();
    for (std::size_t j = 0; j < items.size() && j < contractItemSections[i].size(); ++j) {
      ShowProgress(*contractItemSections[i][j], items[j].first, items[j].second, contract.IsCompleted());
    }
  }
}

void ContractMenuHandler::ItemPressed(const engine::Node& entry) {
  SetUpItemInfoPanel(UiText::ReadId(entry.FindChild("Id")), UiText::ReadId(entry.FindChild("Index")));
  Fire("AIOpen");
}

void ContractMenuHandler::SetUpItemInfoPanel(int id, int index) {
  if (itemInfoPanel == nullptr) return;
  const ItemSO* item = ItemInfo::GetItemInfo(id);
  const DataHandler* data = DataHandler::Instance();
  // Stays 0 when the index fits no contract or the contract does not list the item; the panel then
  // shows the held amount against 0. For an item listed twice, the first entry's amount is taken.
  double required = 0;
  if (data && index >= 0 && index < static_cast<int>(data->contractData.size())) {
    for (const auto& [itemId, amount] : data->contractData[index].GetRequiredItems()) {
      if (itemId == id) {
        required = amount;
        break;
      }
    }
  }
  const double held = data ? data->warehouseInventory.GetAmount(id) : 0;
  engine::Node* box = itemInfoPanel->FindChild("Box");
  if (box == nullptr) return;
  UiText::SetText(box->FindChild("Title"), item ? item->GetName() : "");
  UiText::SetPicture(box->FindChild("Icon"), item ? item->GetSprite() : nullptr);
  UiText::SetText(box->FindChild("About"), "You have " + NumberHandler::GetDisplay(held, 1) + " / " +
                                                        NumberHandler::GetDisplay(required, 1));
}

void ContractMenuHandler::CloseItemInfoPanel() { Fire("AIClose"); }

void ContractMenuHandler::TurnInButton(const engine::Node& rewardArea) {
  contractIndex = UiText::ReadId(rewardArea.FindChild("Index"));
  // Short of items, an advert can stand in for them where one is there.
  const TurnIn turnIn{contractIndex};
  // Asks for the verdict without applying anything. The text must match the refusal in
  // CheckCommand for TurnIn letter for letter, or the advert is no longer offered. Other refusals,
  // and a shortage with no advert at hand, go on to Post.
  if (CheckCommand(session_, turnIn).reason == "Not Enough Items!" && RewardedAdsButton::IsAdAvailable()) {
    Fire("TIOpen");
    return;
  }
  if (!EditPanel::Post(session_, turnIn)) return;
  LoadContracts();
  OfferBonusWhenAllDone();
}

// Called after each completion, by items or by advert, to catch the one that finishes the set. It
// only shows the bonus; CloseBonusMenu collects it.
void ContractMenuHandler::OfferBonusWhenAllDone() {
  const DataHandler* data = DataHandler::Instance();
  if (data && AllContractsCompleted(*data)) {
    UiText::SetText(bonusMenuText, "Bonus: " + StarText(data->allContractCompletionBonus));
    Fire("BMOpen");
  }
}

void ContractMenuHandler::ConfirmTurnInMenuButton() {
  RewardedAdsButton::ShowAd(RewardedAdsButton::kTurnIn);
  Fire("TIForceClose");
}

void ContractMenuHandler::CloseTurnInMenu() { Fire("TIClose"); }

void ContractMenuHandler::AfterAdTurnIn() {
  // The contract is checked again now that the video is over; if it is already completed, nothing
  // is paid and the menu stays as it is.
  if (!CompleteContractByAdvert(session_, contractIndex)) return;
  LoadContracts();
  OfferBonusWhenAllDone();
}

// Closing this menu is what collects the bonus and brings the new set. The menu closes even if the
// command is refused.
void ContractMenuHandler::CloseBonusMenu() {
  if (EditPanel::Post(session_, CollectContractBonus{})) LoadContracts();
  Fire("BMClose");
}

void ContractMenuHandler::NewContractsButton() { Fire("NCOpen"); }

// With an advert available, the set is not replaced yet: the answer to that offer decides, through
// AcceptBonusAd or CloseBonusAd. Without one, the set is replaced at once and no bonus is paid.
void ContractMenuHandler::YesToGenerateNewContracts() {
  // Where an advert is there it may pay the bonus of the set that goes.
  if (RewardedAdsButton::IsAdAvailable()) {
    Fire("BAOpen");
    return;
  }
  NewContracts();
  Fire("NCClose");
}

// Leaves the contracts untouched; AfterAdNewContracts pays and replaces them once the video has
// earned its reward.
void ContractMenuHandler::AcceptBonusAd() {
  RewardedAdsButton::ShowAd(RewardedAdsButton::kNewContracts);
  Fire("BAForceClose");
  Fire("NCForceClose");
}

// Declining the video still replaces the set, as the player had already said yes to that, but
// without the bonus.
void ContractMenuHandler::CloseBonusAd() {
  Fire("BAClose");
  Fire("NCClose");
  NewContracts();
}

void ContractMenuHandler::AfterAdNewContracts() {
  const DataHandler* data = DataHandler::Instance();
  // Written before the payout, which replaces the bonus with the new set's: if the old bonus is 40
  // and the new one 55, the message must say 40.
  UiText::SetText(bonusAdClosureText, "Received bonus of " + StarText(data ? data->allContractCompletionBonus : 0));
  // Paid and replaced now, before the save after the reward, so that a page
  // ended while the message is up keeps the bonus and the new set.
  PayBonusAndReplaceContracts(session_);
  LoadContracts();
  Fire("BACOpen");
}

void ContractMenuHandler::CloseClosureMenu() { Fire("BACClose"); }

void ContractMenuHandler::NewContracts() {
  if (EditPanel::Post(session_, RefreshContracts{})) LoadContracts();
}

void ContractMenuHandler::CloseNewContractMenu() { Fire("NCClose"); }

void ContractMenuHandler::Fire(const char* trigger) {
  if (contractMenu) session_.scene.FireTrigger(*contractMenu, trigger);
}

}  // namespace game
