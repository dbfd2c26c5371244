/*
 * Turns the session's OfflineReport into a filled box on screen. OpenIfWorthShowing decides
 * whether to open, then Fill writes the away time, clones one row per factory and lets FitBox size
 * the box to the row count. Two flags steer this: opened_ is never reset, so the rows are built at
 * most once, while shown_ follows the box being open and gates both Close and Report. Layout nodes
 * are looked up once, in the constructor.
 */
#include "game/screens/WelcomeBackPanel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/content/ItemInfo.h"
#include "game/core/Session.h"
#include "game/services/NumberHandler.h"
#include "game/services/UiText.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/OfflineReport.h"

namespace game {

namespace {

constexpr float kBoxWidth = 300;
constexpr float kBoxFrame = 108 + 76;  // header and time above the list, the button below
constexpr float kRowHeight = 72, kRowSpacing = 8;

std::string ItemName(int id) {
  const ItemSO* item = ItemInfo::GetItemInfo(id);
  // An id missing from the catalogue still gets a readable label, such as "Item 12".
  return item ? item->GetName() : "Item " + std::to_string(id);
}

// The factory's most valuable items with their amounts, two to a line,
// and how many more there are.
std::string ItemsText(const Inventory& made) {
  std::vector<Inventory::Entry> items = made.GetItems();
  if (items.empty()) return "Made nothing";
  const auto worth = [](const Inventory::Entry& e) {
    const ItemSO* item = ItemInfo::GetItemInfo(e.id);
    // Ranks by value times amount, so 100 items worth 1 come before one worth 50. An unknown item
    // counts as 0.
    return (item ? item->GetValue() : 0) * e.amount;
  };
  // Stable, so items of equal worth keep the order GetItems gave them.
  std::stable_sort(items.begin(), items.end(),
                   [&worth](const Inventory::Entry& a, const Inventory::Entry& b) { return worth(a) > worth(b); });
  const std::size_t listed = std::min<std::size_t>(items.size(), WelcomeBackPanel::kItemsPerRow);
  std::string text;
  for (std::size_t i = 0; i < listed; ++i) {
    // Items 0 and 1 share the first line and item 2 starts the second. Six items end with " +2
    // more".
    if (i > 0) text += i % 2 == 0 ? "\n" : "   ";
    text += ItemName(items[i].id) + " " + NumberHandler::GetDisplay(items[i].amount, 1);
  }
  if (items.size() > listed) text += " +" + std::to_string(items.size() - listed) + " more";
  return text;
}

std::string AwayText(const OfflineReport& report) {
  std::string text = "You were away for ";
  text += WelcomeBackPanel::DurationText(report.awaySeconds);
  // awaySeconds is the whole absence and seconds the part credited, so the second line appears
  // only when the cap applied.
  if (report.capped) {
    text += "\n";
    text += WelcomeBackPanel::DurationText(report.seconds);
    text += " counted (the 48-hour limit)";
  }
  return text;
}

}  // namespace

WelcomeBackPanel::WelcomeBackPanel(Session& session, engine::Node* root) : session_(session), root_(root) {
  if (root_ == nullptr) return;
  menu = root_->FindChild("Menu");
  box = root_->FindPath("Menu/Box");
  awayText = root_->FindPath("Menu/Box/AwayText");
  list = root_->FindPath("Menu/Box/List");
  rowTemplate = root_->FindPath("Templates/FactoryRow");
}

bool WelcomeBackPanel::IsWorthShowing(const OfflineReport& report) {
  // Tests the credited time, not the time away; exactly 60 seconds passes.
  return report.seconds >= kLeastSeconds && report.MadeAnything();
}

std::string WelcomeBackPanel::DurationText(double seconds) {
  // Zero or negative time becomes 0 and reads "0 s". Smaller units are dropped, not rounded: 119
  // gives "1 min" and 3661 gives "1 h 1 min".
  const long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
  const long long hours = whole / 3600, minutes = whole % 3600 / 60;
  if (hours > 0) return std::to_string(hours) + " h " + std::to_string(minutes) + " min";
  if (minutes > 0) return std::to_string(minutes) + " min";
  return std::to_string(whole) + " s";
}

void WelcomeBackPanel::OpenIfWorthShowing() {
  const OfflineReport* report = session_.Find<OfflineReport>();
  // A refusal here leaves opened_ false, so a later call can still open the panel once a report is
  // there.
  if (opened_ || root_ == nullptr || report == nullptr || !IsWorthShowing(*report)) return;
  opened_ = true;
  Fill(*report);
  root_->Show();
  session_.scene.FireTrigger(*root_, "Open");
  shown_ = true;
}

void WelcomeBackPanel::Close() {
  // shown_ is set only after root_ was found non-null, so this check also guards the use of root_
  // below.
  if (!shown_) return;
  shown_ = false;
  session_.scene.FireTrigger(*root_, "Close");
}

// Appends rows without removing earlier ones, so it relies on opened_ to run only once.
void WelcomeBackPanel::Fill(const OfflineReport& report) {
  UiText::SetText(awayText, AwayText(report));
  if (list == nullptr || rowTemplate == nullptr) return;
  const DataHandler* data = DataHandler::Instance();
  for (const OfflineReport::Factory& f : report.factories) {
    auto made = rowTemplate->Clone();
    made->SetName("Factory" + std::to_string(f.id));
    // The list takes ownership of the clone; row is only a pointer to it.
    engine::Node* row = list->AddChild(std::move(made));
    row->Show();
    UiText::SetText(row->FindChild("Id"), std::to_string(f.id));
    UiText::SetText(row->FindChild("Name"), f.name);
    UiText::SetText(row->FindChild("Value"), "Worth " + NumberHandler::GetDisplay(f.value, 1) + "<sprite=0>");
    UiText::SetText(row->FindChild("Items"), ItemsText(f.made));
    if (data) {
      // A factory no longer in the live data keeps its row, with the template's icon.
      if (auto it = data->factories.find(f.id); it != data->factories.end()) {
        UiText::SetPicture(row->FindChild("Icon"), it->second.GetIcon());
      }
    }
  }
  FitBox(report.factories.size());
}

void WelcomeBackPanel::FitBox(std::size_t rowCount) {
  // As tall as its rows, up to two and a half: a longer list scrolls, and
  // the box still fits a phone held sideways.
  if (box == nullptr) return;
  const float rowsShown = rowCount > kRowsInView ? kRowsInView + 0.5f : static_cast<float>(rowCount);
  // Gaps lie between rows, the half row included: three factories show 2.5 rows, 180 + 2 * 8 =
  // 196, so the box is 380 tall. The max keeps zero rows from giving a negative gap.
  const float listHeight = rowsShown * kRowHeight + std::max(0.0f, std::ceil(rowsShown) - 1) * kRowSpacing;
  const float height = kBoxFrame + listHeight;
  box->rect.offsetMinX = -kBoxWidth / 2;
  box->rect.offsetMaxX = kBoxWidth / 2;
  box->rect.offsetMinY = -height / 2;
  box->rect.offsetMaxY = height / 2;
}

nlohmann::json WelcomeBackPanel::Report() const {
  // Once closed, this yields JSON null even though the session still holds the report.
  const OfflineReport* report = shown_ ? session_.Find<OfflineReport>() : nullptr;
  if (report == nullptr) return nullptr;
  nlohmann::json factories = nlohmann::json::array();
  for (const OfflineReport::Factory& f : report->factories) {
    nlohmann::json items = nlohmann::json::array();
    // Lists every item, without the sorting or the limit of four that ItemsText applies.
    f.made.ForEach([&items](int id, double amount) { items.push_back({{"id", id}, {"amount", amount}}); });
    factories.push_back({{"id", f.id},
                         {"name", f.name},
                         {"items", std::move(items)},
                         {"value", f.value},
                         {"seconds", f.seconds},
                         {"capped", f.capped}});
  }
  return {{"factories", std::move(factories)},
          {"seconds", report->seconds},
          {"awaySeconds", report->awaySeconds},
          {"capped", report->capped}};
}

}  // namespace game
