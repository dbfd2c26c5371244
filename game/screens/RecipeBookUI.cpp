// The recipe book inside the warehouse's item sub-menus: the miners of a
// raw item, then a section per crafter that makes it with its three tiers
// side by side where the book is wide enough (a window, a tablet on its
// side), one under the other on a phone held upright, where three rows of
// six slots cannot share the width at a finger's size. A tap on an item of a recipe moves the book and
// the sub-menu to that item; the back button walks the way back.
#include <array>
#include <string>

#include "game/content/BuildingSO.h"
#include "game/content/ItemInfo.h"
#include "game/content/ItemSO.h"
#include "game/content/RecipeSO.h"
#include "game/core/Session.h"
#include "game/screens/WarehouseUI.h"
#include "game/services/UiText.h"

namespace game {

namespace {

constexpr const char* kArrowSprite = "Icons/Glyphs/3";
constexpr const char* kNotAnItem = "-1";
constexpr float kSectionSpacing = 6;
// An item stands on a white plate; the arrow on none.
constexpr engine::Color kPlate{255, 255, 255, 255};
constexpr engine::Color kNoPlate{255, 255, 255, 0};
constexpr std::array<const char*, 3> kTierRows = {"RecipeSectionT1", "RecipeSectionT2", "RecipeSectionT3"};
// A tier row: its label, six slots of at least 46 points and their gaps.
constexpr float kTierRowWidth = 18 + 6 * 46 + 5 * 2 + 4;
// The three tier rows as the template stacks them, one under the other, or
// side by side in the first row's place, each a third of the width; the
// section loses the height of the rows it no longer stacks.
void ArrangeTiers(engine::Node& section, const engine::Node& templ, bool sideBySide) {
  const engine::Node* first = templ.FindChild(kTierRows.front());
  const engine::Node* last = templ.FindChild(kTierRows.back());
  if (first == nullptr || last == nullptr) return;
  for (std::size_t i = 0; i < kTierRows.size(); ++i) {
    engine::Node* row = section.FindChild(kTierRows[i]);
    const engine::Node* stacked = templ.FindChild(kTierRows[i]);
    if (row == nullptr || stacked == nullptr) continue;
    row->rect = stacked->rect;
    if (!sideBySide) continue;
    const float third = static_cast<float>(i) / 3;
    row->rect.anchorMinX = third;
    row->rect.anchorMaxX = third + 1.0f / 3;
    row->rect.offsetMinY = first->rect.offsetMinY;
    row->rect.offsetMaxY = first->rect.offsetMaxY;
  }
  const float height = templ.rect.offsetMaxY - templ.rect.offsetMinY -
                       (sideBySide ? last->rect.offsetMaxY - first->rect.offsetMaxY : 0);
  section.rect.offsetMaxY = section.rect.offsetMinY + height;
}

// A row's slots: under its first child's first child.
engine::Node* SlotsOf(engine::Node& row) {
  engine::Node* frame = row.Child(0);
  return frame ? frame->Child(0) : nullptr;
}

void ShowItemSlot(engine::Node& slot, int id, float amount) {
  const ItemSO* item = ItemInfo::GetItemInfo(id);
  UiText::SetActive(slot.FindChild("TimeBG"), false);
  UiText::ShowBox(slot.FindChild("AmountBG"), UiText::General(amount));
  UiText::ShowBox(slot.FindChild("NameBG"), item ? item->GetName() : std::string());
  UiText::SetPicture(slot.FindChild("BG"), item ? item->GetSprite() : nullptr);
  UiText::SetText(slot.FindChild("Id"), std::to_string(id));
  if (slot.image) slot.image->color = kPlate;
  slot.Show();
}

void ShowArrowSlot(engine::Node& slot, float seconds) {
  UiText::SetPicture(slot.FindChild("BG"), kArrowSprite);
  UiText::ShowBox(slot.FindChild("TimeBG"), UiText::General(seconds) + "s");
  UiText::SetActive(slot.FindChild("AmountBG"), false);
  UiText::SetActive(slot.FindChild("NameBG"), false);
  UiText::SetText(slot.FindChild("Id"), kNotAnItem);
  if (slot.image) slot.image->color = kNoPlate;
  slot.Show();
}

void HideAll(const std::vector<engine::Node*>& pool) {
  for (engine::Node* section : pool) section->Hide();
}

}  // namespace

void WarehouseUI::OpenRecipeBook(int id, bool back) {
  if (!back) {
    if (recipeBookStack.Items().empty()) {
      recipeBookStack.Open(id);
    } else {
      recipeBookStack.Follow(id);
    }
  }
  engine::Node* holder = inMainWarehouse ? secondaryRecipeBookHolder : recipeBookHolder;
  if (holder) CreateRecipeBookSections(*holder, id);
  ShowBackButtons();
}

void WarehouseUI::ShowBackButtons() {
  const bool back = recipeBookStack.CanGoBack();
  UiText::SetActive(recipeBookBackButton, back);
  UiText::SetActive(secondaryRecipeBookBackButton, back);
}

void WarehouseUI::NewItemSelected(const engine::Node& slot) {
  const int id = UiText::ReadId(slot.FindChild("Id"));
  if (id == -1 || id == selectedItem) return;
  OpenRecipeBook(id, false);
  UpdateMenuTexts(id);
}

void WarehouseUI::RecipeBookBackButton() {
  if (!recipeBookStack.CanGoBack()) return;
  const std::vector<int>& stack = recipeBookStack.Items();
  const int previous = stack[stack.size() - 2];
  OpenRecipeBook(previous, true);
  UpdateMenuTexts(previous);
  recipeBookStack.Back();
  ShowBackButtons();
}

void WarehouseUI::OnRecipeBookClose() {
  recipeBookStack.Clear();
  ShowBackButtons();
}

void WarehouseUI::UpdateMenuTexts(int id) {
  selectedItem = id;
  if (inMainWarehouse) {
    SetUpMWSubMenu(true);
  } else {
    SetupSubMenu(true);
  }
}

void WarehouseUI::CreateRecipeBookSections(engine::Node& holder, int id) {
  HideAll(currentSpawners);
  const ItemMakers makers = GetItemMakers(id);
  for (const BuildingSO* miner : makers.miners) SetUpSpawnerSection(*miner, holder);
  HideAll(currentSections);
  for (const RecipeSection& section : makers.sections) {
    SetUpSection(section.tiers[0], section.tiers[1], section.tiers[2], *section.building, holder);
  }
  StackSections(holder);
  if (holder.scroll) holder.scroll->scrollY = 0;
}

engine::Node* WarehouseUI::TakeSection(std::vector<engine::Node*>& pool, engine::Node* templ, bool& made) {
  made = false;
  for (engine::Node* section : pool) {
    if (!section->IsActiveSelf()) return section;
  }
  if (templ == nullptr || recipeBookHolder == nullptr) return nullptr;
  auto copy = templ->Clone();
  copy->SetName(templ->Name() + std::to_string(pool.size()));
  made = true;
  pool.push_back(recipeBookHolder->AddChild(std::move(copy)));
  return pool.back();
}

void WarehouseUI::SetUpSpawnerSection(const BuildingSO& building, engine::Node& holder) {
  bool made = false;
  engine::Node* section = TakeSection(currentSpawners, minerSectionTemplate, made);
  if (section == nullptr) return;
  UiText::SetPicture(section->FindChild("Icon"), building.GetEntireBuildingSprite());
  UiText::SetText(section->FindChild("Name"), building.GetBuildingName());
  section->SetParent(holder);  // last in the holder: the sections stand in the order they are set up
  section->Show();
}

void WarehouseUI::SetUpSection(const RecipeSO* t1, const RecipeSO* t2, const RecipeSO* t3, const BuildingSO& building,
                               engine::Node& holder) {
  bool made = false;
  engine::Node* section = TakeSection(currentSections, recipeSectionTemplate, made);
  if (section == nullptr) return;
  section->SetParent(holder);
  UiText::SetPicture(section->FindChild("Icon"), building.GetEntireBuildingSprite());
  UiText::SetText(section->FindChild("Name"), building.GetBuildingName());
  const std::array<const RecipeSO*, 3> tiers = {t1, t2, t3};
  for (std::size_t i = 0; i < tiers.size(); ++i) {
    if (engine::Node* row = section->FindChild(kTierRows[i])) SetUpRecipe(*row, tiers[i], made);
  }
  if (recipeSectionTemplate) ArrangeTiers(*section, *recipeSectionTemplate, session_.scene.RectOf(holder).w >= 3 * kTierRowWidth);
  section->Show();
}

void WarehouseUI::SetUpRecipe(engine::Node& row, const RecipeSO* recipe, bool first) {
  engine::Node* slots = SlotsOf(row);
  if (slots == nullptr) return;
  for (const auto& slot : slots->Children()) {
    slot->Hide();
    UiText::SetText(slot->FindChild("Id"), kNotAnItem);
    engine::Node* tapped = slot.get();
    if (first && slot->button) slot->button->onPress = [this, tapped] { NewItemSelected(*tapped); };
  }
  if (recipe == nullptr) return;  // a tier the content lacks leaves its row empty
  std::size_t next = 0;
  auto take = [&]() -> engine::Node* { return next < slots->ChildCount() ? slots->Child(next++) : nullptr; };
  const auto& inputs = recipe->GetInputItemIds();
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    engine::Node* slot = take();
    if (slot) ShowItemSlot(*slot, inputs[k], k < recipe->GetInputItemAmounts().size() ? recipe->GetInputItemAmounts()[k] : 0);
  }
  if (engine::Node* arrow = take()) ShowArrowSlot(*arrow, recipe->GetSeconds());
  const auto& outputs = recipe->GetOutputItemIds();
  for (std::size_t k = 0; k < outputs.size(); ++k) {
    engine::Node* slot = take();
    if (slot) ShowItemSlot(*slot, outputs[k], k < recipe->GetOutputItemAmounts().size() ? recipe->GetOutputItemAmounts()[k] : 0);
  }
}

void WarehouseUI::StackSections(engine::Node& holder) {
  // Sections differ in height, so they are placed one under the other by
  // their own heights rather than in a list of equal cells.
  float top = 0;
  for (const auto& child : holder.Children()) {
    if (!child->IsActiveSelf()) continue;
    engine::RectTransform& rect = child->rect;
    const float height = rect.offsetMaxY - rect.offsetMinY;
    rect.anchorMinY = rect.anchorMaxY = 0;
    rect.offsetMinY = top;
    rect.offsetMaxY = top + height;
    top += height + kSectionSpacing;
  }
}

}  // namespace game
