#include "MonkeyGame.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/Options.h"
#include "game/animation/BeltWorld.h"
#include "game/animation/BuildingVisualData.h"
#include "game/animation/CappedInventory.h"
#include "game/animation/ItemTally.h"
#include "game/grid/GridData.h"
#include "game/grid/Tile.h"
#include "game/scene/MainScene.h"
#include "game/scene/ReplaceGameState.h"
#include "game/screens/SaveTransferCommands.h"
#include "game/services/CloudSaving.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/PowerBudget.h"
#include "game/simulation/PowerUse.h"
#include "game/simulation/UpdateData.h"
#include "support/FirstLaunch.h"
#include "support/GameFixture.h"

namespace monkey {

using nlohmann::json;

namespace {

// The screens that fill the phone: only one of them may be open at a time.
constexpr const char* kFullScreens[] = {"BuildMenu",   "ContractMenu", "FactoryMenu", "OptionsMenu",
                                        "TechTree",    "Warehouse",    "PowerMenu",   "TutorialMenu",
                                        "WelcomeMenu", "WelcomeBack", "Statistics"};
// Everything else that may stand in the main buttons' place while it shows.
constexpr const char* kPanels[] = {"Inspector",     "WiringScreen",  "CopyScreen",   "PlacingPanel",
                                   "RemovingPanel", "MovingPanel",   "RotatingPanel", "BlueprintPanel",
                                   "AdPopup",       "AdVideo",       "Tutorial"};

bool Shown(const engine::Node* node) { return node != nullptr && node->IsActiveInHierarchy(); }

// A screen's layout stays in the scene; it is open while any of its parts
// shows (its templates never do; the advert's small button is not a screen).
bool Open(const engine::Node* screen) {
  if (!Shown(screen)) return false;
  for (const auto& part : screen->Children()) {
    if (part->Name() == "Templates" || part->Name() == "PopupButton") continue;
    if (part->IsActiveSelf()) return true;
  }
  return false;
}

// The error pop-up's message lasts this long; a little more for the frame
// that ends it.
constexpr double kErrorSeconds = 5.5;

}  // namespace

MonkeyGame::MonkeyGame(std::uint64_t seed, Check extra) : extra_(std::move(extra)) {
  game::SessionOptions options = testing_support::TestOptions(dir_.Path());
  options.seed = seed;
  session_ = std::make_unique<game::Session>(options);
  const std::string fault = game::StartGame(*session_);
  if (!fault.empty()) throw std::runtime_error("the game did not start: " + fault);
  if (StartsWithLayout(seed)) {
    app::Options start;
    start.layout = kStarterLayout;
    const std::string refused = app::ApplyStartOptions(start);
    if (!refused.empty()) throw std::runtime_error("the layout was refused: " + refused);
  }
  driver_ = std::make_unique<app::HeadlessDriver>(*session_);
  Ask({{"cmd", "advance"}, {"seconds", kFirstMoment}});
  // A save brought in is another game, whose items are counted afresh:
  // whatever brings it (the import command, the options menu's Import
  // pressed by a tap or by the first finger of a pinch, a cloud copy).
  game::SaveTransfer& transfer = session_->Get<game::SaveTransfer>();
  transfer.replaceRunningGame = [this, replace = transfer.replaceRunningGame](const game::SavedData& saved) {
    replaced_ = true;
    if (replace) replace(saved);
  };
  game::CloudSaving::SetRunningGameReplacer(*session_, [this](const game::SavedData& saved) {
    replaced_ = true;
    game::ReplaceGameState(*session_, saved);
  });
  Rebase();
}

// Every item there is: on the belts, in the open factory's buildings, in
// every factory's own stock and in the main warehouse.
double MonkeyGame::ItemsEverywhere() {
  double sum = 0;
  if (game::BeltWorld* belts = game::BeltsOf(*session_)) sum += static_cast<double>(belts->MovingItems());
  for (game::Tile* tile : game::GridData::GetAllTiles()) {
    game::BuildingVisualData* record = tile->GetBuildingVisualData();
    const game::CappedInventory* held = record ? record->GetBuildingInventory() : nullptr;
    if (held == nullptr) continue;
    for (const game::CappedInventory::Entry& e : held->items) sum += e.amount;
  }
  game::DataHandler* data = game::DataHandler::Instance();
  if (data == nullptr) return sum;
  auto total = [&sum](const game::Inventory& inventory) { inventory.ForEach([&sum](int, double amount) { sum += amount; }); };
  total(data->warehouseInventory);
  for (const auto& [id, factory] : data->factories) total(factory.inventory);
  return sum;
}

void MonkeyGame::Rebase() {
  itemsAtStart_ = ItemsEverywhere();
  madeAtStart_ = game::ItemTally::Of(*session_).Made();
  game::DataHandler* data = game::DataHandler::Instance();
  contractsAtStart_ = data ? data->completedContracts : 0;
}

// Items are made by miners and crafters and used up by recipes; every other
// move only carries them. While the open factory is the only one running
// (the background factories' rate model deals in fractions) what exists
// now is what existed, plus what was made. A turned-in contract takes items
// out of the game, and an imported save brings another: the count starts
// again from there.
std::optional<std::string> MonkeyGame::CheckItems() {
  game::DataHandler* data = game::DataHandler::Instance();
  if (data == nullptr) return std::nullopt;
  int activeElsewhere = 0;
  for (int id : game::FactoryManager::GetAllActiveFactories()) {
    if (id != game::FactoryManager::GetActiveFactory()) ++activeElsewhere;
  }
  if (activeElsewhere > 0 || data->completedContracts != contractsAtStart_ || replaced_) {
    replaced_ = false;
    Rebase();
    return std::nullopt;
  }
  const double now = ItemsEverywhere();
  const double made = static_cast<double>(game::ItemTally::Of(*session_).Made() - madeAtStart_);
  if (std::abs(now - itemsAtStart_ - made) > 1e-6 * std::max(1.0, now)) {
    std::ostringstream out;
    out << "items appeared or vanished: " << now << " items now, " << itemsAtStart_ << " before and " << made
        << " made since";
    return out.str();
  }
  return std::nullopt;
}

MonkeyGame::~MonkeyGame() {
  // The driver and the session go before their folder.
  driver_.reset();
  session_.reset();
}

json MonkeyGame::Ask(const json& line) {
  bool quit = false;
  return json::parse(driver_->HandleLine(line.dump(), quit));
}

std::optional<Broken> MonkeyGame::Play(const Step& step, std::size_t index) {
  touched_ = false;
  for (const json& line : step) {
    if (line.value("cmd", "") != "advance") touched_ = true;
    const bool command = line.value("cmd", "") == "do";
    const std::string before = command ? Ask({{"cmd", "hash"}})["hash"].get<std::string>() : std::string();
    const json answer = Ask(line);
    if (auto text = answer.find("text"); command && text != answer.end() && text->is_string()) lastText_ = *text;
    if (command && answer.value("ok", false) == false) {
      const std::string after = Ask({{"cmd", "hash"}})["hash"];
      if (after != before) {
        return Broken{index, "a refused command changed the game",
                      line.dump() + " was refused (" + answer.value("error", std::string()) + ") yet the hash went from " +
                          before + " to " + after};
      }
    }
  }
  for (auto check : {&MonkeyGame::CheckPower, &MonkeyGame::CheckItems, &MonkeyGame::CheckScreens, &MonkeyGame::CheckErrorText}) {
    if (std::optional<std::string> fault = (this->*check)()) {
      const std::string name = fault->substr(0, fault->find(':'));
      return Broken{index, name, *fault};
    }
  }
  if (extra_) {
    if (std::optional<std::string> fault = extra_(*this)) return Broken{index, fault->substr(0, fault->find(':')), *fault};
  }
  return std::nullopt;
}

// Each factory's power figure is what its buildings and wires use, and the
// budget's use is the active factories' figures summed.
std::optional<std::string> MonkeyGame::CheckPower() {
  game::DataHandler* data = game::DataHandler::Instance();
  if (data == nullptr) return std::nullopt;
  for (const auto& [id, factory] : data->factories) {
    if (!factory.updateData) continue;
    const double counted = game::PowerUseOfGraph(*factory.updateData);
    if (std::abs(counted - factory.power) > 1e-6 * std::max(1.0, std::abs(counted))) {
      std::ostringstream out;
      out << "a factory's power is not its buildings': factory " << id << " shows " << factory.power
          << ", its buildings and wires use " << counted;
      return out.str();
    }
  }
  return std::nullopt;
}

// At most one full screen is open, and with nothing open the main buttons
// are back.
std::optional<std::string> MonkeyGame::CheckScreens() {
  engine::Node* main = session_->scene.Root().FindChild("Main");
  if (main == nullptr) return std::nullopt;
  std::vector<std::string> open;
  for (const char* name : kFullScreens) {
    if (Open(main->FindChild(name))) open.push_back(name);
  }
  if (open.size() > 1) {
    std::string list;
    for (const std::string& n : open) list += (list.empty() ? "" : ", ") + n;
    return "two full screens at once: " + list;
  }
  if (!open.empty()) return std::nullopt;
  for (const char* name : kPanels) {
    if (Open(main->FindChild(name))) return std::nullopt;
  }
  if (!Shown(main->FindPath("HUD/MainButtons"))) return std::string("the main buttons stay hidden: nothing is open");
  return std::nullopt;
}

// A refusal's text goes away after its few seconds.
std::optional<std::string> MonkeyGame::CheckErrorText() {
  engine::Node* menu = session_->scene.Root().FindPath("Main/ErrorMenu");
  engine::Node* text = session_->scene.Root().FindPath("Main/ErrorMenu/ErrorText");
  const double now = session_->clock.Now();
  if (!Shown(menu) || text == nullptr) {
    errorShown_.clear();
    return std::nullopt;
  }
  // A step that taps or posts may have brought the same refusal again,
  // with a timer of its own: only time left alone must see it go.
  if (text->GetText() != errorShown_ || touched_) {
    errorShown_ = text->GetText();
    errorSince_ = now;
    return std::nullopt;
  }
  if (now - errorSince_ > kErrorSeconds) {
    std::ostringstream out;
    out << "an error text stays: \"" << errorShown_ << "\" has shown for " << now - errorSince_ << " s";
    return out.str();
  }
  return std::nullopt;
}

}  // namespace monkey
